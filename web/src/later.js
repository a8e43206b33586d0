// The page's later bundle, which the HTML holds as text, run once the first
// comparison is painted (or once an exercise is to be made): its own copy
// of the programs of the list (page-programs, made by the build), the step
// views that can wait, each registering itself with the first bundle as it
// is imported and opened in this order: the programs side by side, how
// their work grows, the map of the whole run, and the program's own code;
// and the maker of exercises to practise a case.

import "page-programs";
import "./views/side.js";
import "./views/growth.js";
import "./views/map.js";
import "./views/source.js";
import "./views/instances.js";
