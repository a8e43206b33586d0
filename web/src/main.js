// The page's first bundle: everything its first comparison needs. The
// programs of the list come first (page-programs, made by the build); the step
// views it holds register themselves as they are imported: the memo's table,
// the output printed so far, the questions of an exercise, its score, the
// table to build, practice and the tour's panel, present mode and the
// course's reports, in that order; the code's box is
// placed from the first paint, for the later bundle to fill; "?" lists the
// keys. Once the page's words are in its language, it finds its course, if
// it is in one, opens what its address names, and joins the course.
//
// What it exports is the page's one interface, which the bundle names
// `demos`: the later bundle's views reach the page through it alone, and so
// may a test. `state` is read, never written, from outside; `show(k)` and
// `pause()` open a step; `addView(view)` registers a step view; `runOn` and
// `runEntry` run a program, each module loaded once for the page; `addressOf`
// makes an address; `makeExercisesWith(maker)` registers the maker of
// exercises to practise a case; `catalogInUse()` gives the page's words, and
// `english` English's, in which a course package is written; `inputProblem`
// what the page would refuse in an input, which the package builder names.

import "page-programs";
import "./views/memo.js";
import "./views/output.js";
import "./modes/predict.js";
import "./modes/score.js";
import "./modes/build.js";
import "./base/code-box.js";
import "./base/keys.js";
import "./modes/practice.js";
import "./modes/tour/panel.js";
import "./modes/present.js";
import { findCourse, joinCourse } from "./course/course.js";
import { start } from "./open.js";
import { speak } from "./base/language.js";
import english from "page-catalog";

export { state, addressOf } from "./base/state.js";
export { show, pause, addView } from "./views/stepper.js";
export { runOn, runEntry } from "./base/run.js";
export { makeExercisesWith } from "./open.js";
export { catalogInUse } from "./base/i18n.js";
export { inputProblem } from "./views/input.js";
export { english };

speak(english).then(() => {
  findCourse();
  start();
  joinCourse();
});
