// Where the program's code sits (source.js, in the later bundle, fills it):
// beside the stage on a wide screen, always open; under it on a narrow one,
// in a disclosure closed at first, as the learner last left it. Placed from
// the first paint, so that nothing moves when the code arrives.

import { $ } from "./dom.js";
import { keep, kept } from "./store.js";

const wideCode = matchMedia("(min-width: 75rem)");
const placeSource = () => {
  $("source-box").open = wideCode.matches || kept("source-open") === true;
};
wideCode.addEventListener("change", placeSource);
$("source-box").addEventListener(
  "toggle",
  () => wideCode.matches || keep("source-open", $("source-box").open),
);
placeSource();
