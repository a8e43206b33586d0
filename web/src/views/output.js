// The program's whole output, below the stage. While viewing it is the run's
// output as printed; in a mode that asks (predicting, practising, building,
// the tour) it is what the program has printed up to the step shown, so that
// no block, report line or occurrence past that step is in the page before
// its question is answered: the block's lines, and the lines printed after it
// once the step shows them.

import { $ } from "../base/dom.js";
import { addView } from "./stepper.js";
import { modeShown } from "../base/state.js";
import { t } from "../base/i18n.js";

// Where each block of a run ends in its output: after its four lines, and
// after the lines printed right after it. Worked out once a run.
const ends = new WeakMap();
function endsOf(run, blocks) {
  if (!ends.has(run)) {
    const length = (lines) => lines.reduce((sum, line) => sum + line.length + 1, 0);
    // Whatever was printed before the first block comes before it.
    let at =
      run.output.length -
      blocks.reduce((sum, { lines, after }) => sum + length(lines) + 1 + length(after), 0);
    ends.set(
      run,
      blocks.map(({ lines, after }) => {
        const block = at + length(lines) + 1; // the empty line that ends a block
        at = block + length(after);
        return { block, after: at };
      }),
    );
  }
  return ends.get(run);
}

// Its heading, and its name, say which: the whole output or what was printed
// so far (a message id, kept in data-m so that another language takes it).
function name(heading) {
  const summary = $("output-box").querySelector("summary");
  if (summary.dataset.m === heading) return;
  summary.dataset.m = heading;
  summary.textContent = t(heading);
  $("output").dataset.mLabel = heading;
  $("output").setAttribute("aria-label", t(heading));
}

let shown = null; // the text last put in the box
addView({
  show({ k, run, blocks, block, open, asking }) {
    const whole = modeShown() === "" || block === null;
    const printed = whole
      ? run.output
      : run.output.slice(0, endsOf(run, blocks)[k - 1][open && !asking ? "after" : "block"]);
    if (printed !== shown) $("output").textContent = printed;
    shown = printed;
    name(whole ? "output.summary" : "output.sofar");
  },
});
