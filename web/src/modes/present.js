// Present mode (present=1): the step alone and large, for a projector,
// stepped by a slide clicker's keys: PageDown, →, Space and Enter on (as a
// tap on the stage), PageUp and ← back, Home and End to the first and the
// last comparison; b or . blanks the screen and the same key brings the step
// back; c shows the code beside the block; t switches light and dark, for a
// lit hall or a dark one, whatever the computer's scheme; Esc alone leaves,
// at the step shown.
// With mode=predict the class is asked each shift that predict mode asks: a
// press shows it, with its explanation and the pattern drawn where the rule
// moves it, and the press after moves on. The run is viewed: nothing is
// graded, kept or reported.

import { $ } from "../base/dom.js";
import { heldForClass } from "../base/exercise.js";
import { addView, show } from "../views/stepper.js";
import {
  addressOf,
  chooseTheme,
  predicting,
  presentedAddress,
  showShift,
  state,
} from "../base/state.js";

const html = document.documentElement;

function showPresent({ block }) {
  html.classList.toggle("present", state.present !== null);
  $("present").setAttribute("aria-pressed", String(state.present !== null));
  if (!state.present) {
    blankedBy = null;
    html.classList.remove("present-code", "blank");
  }
  // The block's characters are sized by its longest line, the text's.
  if (block) $("block-box").style.setProperty("--columns", String(block.lines[0].length));
}

const leave = () => {
  location.hash = addressOf(state.name, Math.max(state.k, 1), state.input);
};

// The next press: shows the shift the class was asked, else the next step.
function next() {
  if (!heldForClass(state.k)) {
    show(state.k + 1);
    return;
  }
  showShift(state.k);
  show(state.k);
}

// The key that blanked the screen, which alone brings it back (keydown below).
let blankedBy = null;
const blank = (key) => () => {
  blankedBy = blankedBy === null ? key : null;
  html.classList.toggle("blank", blankedBy !== null);
};

// The scheme shown: the one chosen, else the computer's.
const dark = () =>
  (html.dataset.theme ??
    (matchMedia("(prefers-color-scheme: dark)").matches ? "dark" : "light")) === "dark";

// Enter steps too, rather than pressing the Present button that keeps focus.
const KEYS = {
  PageDown: next,
  ArrowRight: next,
  " ": next,
  Enter: next,
  PageUp: () => show(state.k - 1),
  ArrowLeft: () => show(state.k - 1),
  Home: () => show(1),
  End: () => show(state.blocks.length),
  b: blank("b"),
  ".": blank("."),
  Escape: leave,
  t: () => chooseTheme(dark() ? "light" : "dark"),
  c: () => {
    $("source-box").open = true;
    html.classList.toggle("present-code");
    show(state.k); // the code, hidden until now, brings the step's lit lines into view
  },
};

addView({ show: showPresent });
// Before the stepper's keys, which present mode answers in its own way.
window.addEventListener(
  "keydown",
  (event) => {
    const key = event.key.length === 1 ? event.key.toLowerCase() : event.key;
    if (
      !state.present ||
      !KEYS[key] ||
      event.defaultPrevented ||
      event.altKey ||
      event.ctrlKey ||
      event.metaKey ||
      $("keys-list").open ||
      state.loading !== null ||
      (blankedBy !== null && key !== blankedBy)
    )
      return;
    event.preventDefault();
    event.stopPropagation();
    KEYS[key]();
  },
  true,
);
// A tap or click on the stage, as on a slide, is the next press.
$("stage").addEventListener("click", (event) => {
  if (
    state.present &&
    !(/** @type {Element} */ (event.target).closest("button, a, input, select, summary"))
  )
    next();
});
$("present").addEventListener("click", () => {
  if (state.present) leave();
  else location.hash = presentedAddress(Math.max(state.k, 1), predicting());
});
