// Predicting the shifts: the run shown as an exercise (mode=predict). The
// learner answers each step's questions (exercise.js), graded by the
// program's own move, or for a kept table's question by the entry as it
// stood when the step's block was printed; after the last step, the score
// (score.js).

import { $, focusHere } from "../base/dom.js";
import { LEAD } from "../base/blocks.js";
import { explain, explainFound, largestShift, tableQuestion } from "../programs/programs.js";
import { shiftSlipsOf, slipElements, tableSlipsOf } from "./slips.js";
import { asksShift, asksTable, pendingShift, pendingTable, revealed } from "../base/exercise.js";
import { addView, show } from "../views/stepper.js";
import { ruler } from "../views/block-view.js";
import {
  addressOf,
  answerShiftAt,
  answerTableAt,
  modeShown,
  predicting,
  state,
} from "../base/state.js";
import { code, copy, sentenceGap, t, words } from "../base/i18n.js";
import { wholeNumber } from "../base/number.js";

// The first problem with a typed shift, or null when it is a shift from 0 to
// n, the largest the program's moves may give on the run's text.
function shiftProblem(value, run) {
  const n = largestShift(run);
  const shift = wholeNumber(value);
  if (value === "") return words("shift.empty", { n });
  if (shift === null) return words("shift.notNumber", { value: code(`"${value}"`), n });
  if (shift < 0) return words("shift.negative", { value: code(String(shift)) });
  if (shift > n)
    return words("shift.tooLarge", { value: code(String(shift)), n, past: n > run.text.length });
  return null;
}

// Where the pattern starts after step k of a run: at the next block's
// shift, or, when none follows, where the program's rule moves it, past the
// text's end.
export function shiftAfter(run, blocks, k) {
  const next = blocks[k];
  const why = next ? null : (explain(run, blocks, k) ?? explainFound(run, blocks, k));
  return next ? next.s : blocks[k - 1].s + why.shift;
}
export const nextShift = (k) => shiftAfter(state.run, state.blocks, k);

// A shift `guess` for step k of a run, graded against where the program
// moves the pattern, with the slips a wrong one matches.
export function gradeShiftOn(run, blocks, k, guess) {
  const right = guess === shiftAfter(run, blocks, k);
  return { guess, right, slips: right ? [] : shiftSlipsOf(run, blocks[k - 1], guess) };
}
export const gradeShift = (k, guess) => gradeShiftOn(state.run, state.blocks, k, guess);

// A table answer for step k, graded by what entry j held when the step's
// block was printed.
export function gradeTable(k, yes) {
  const { j, tableBefore } = state.blocks[k - 1];
  const right = yes === tableBefore[j] >= 0;
  return { yes, right, slips: right ? [] : tableSlipsOf(state.run, state.blocks, k) };
}

// Answers the step shown's shift question with a typed value.
function answerShift(value) {
  const k = state.k;
  if (!pendingShift(k) || pendingTable(k)) return;
  const problem = shiftProblem(value.trim(), state.run);
  if (problem) {
    $("feedback").replaceChildren(...problem);
    return;
  }
  answerShiftAt(k, gradeShift(k, wholeNumber(value)));
  show(k);
  focusHere($(state.tour ? "tour-next" : "next"));
}

function answerTable(yes) {
  const k = state.k;
  if (!pendingTable(k)) return;
  answerTableAt(k, gradeTable(k, yes));
  show(k);
  focusHere($("guess"));
}

// A wrong shift, drawn dotted under the caret, which a phone leaves unsaid;
// after the last comparison, where no block shows it, the rule's move.
function notRight(guess, s, last) {
  const drawn = Object.assign(document.createElement("span"), {
    className: "wide-only",
    textContent: t("feedback.drawn"),
  });
  return words("feedback.notRight", {
    guess: code(`s = ${guess}`),
    drawn,
    s: code(`s = ${s}`),
    last,
  });
}

// What step k's answers earned, with the program's own reasons: the
// verdicts, each followed by the slips a wrong answer matched, then the
// explanation.
function feedbackOf(k) {
  const block = state.blocks[k - 1];
  const { run } = state;
  const parts = [];
  const table = state.predict.tables.get(k);
  const shift = state.predict.shifts.get(k);
  if (table) {
    // Once the shift is answered too, the explanation says what each call did.
    const held = block.tableBefore[block.j];
    // Its slips were named with its own feedback; the shift's take the room after.
    parts.push(
      ...(shift
        ? [words("feedback.tableAfter", { right: table.right, j: block.j, held })]
        : [
            words("feedback.table", { right: table.right, j: block.j, held, answered: held >= 0 }),
            ...slipElements(run, "table", table.slips, { j: block.j }),
          ]),
    );
  }
  if (shift) {
    const [s, last] = [nextShift(k), k === state.blocks.length];
    // An answer shown on the tour ("Show me") was given no guess.
    parts.unshift(
      shift.shown
        ? words("feedback.shown", { s: code(`s = ${s}`), last })
        : !shift.right
          ? notRight(shift.guess, s, last)
          : words("feedback.right", { s: code(`s = ${s}`), last }),
      ...slipElements(run, "shift", shift.slips, { j: block.j, c: block.textChar }),
    );
    const why = explain(run, state.blocks, k) ?? explainFound(run, state.blocks, k);
    if (why) parts.push(copy(why.text));
  } else if (table) {
    parts.push(words("feedback.now"));
  }
  return parts.flatMap((part, i) => (i ? [sentenceGap(), ...[part].flat()] : [part].flat()));
}

// The question panel and the ruler's columns to pick a shift at, as they
// stand at step k; what follows the stage waits while predicting.
function showQuestion({ k, picking }) {
  const asking = predicting() && (asksShift(k) || asksTable(k));
  $("question").hidden = !asking;
  // The explanation comes with the feedback: its room is not kept. The page
  // says so from its first paint, when its address names an exercise.
  document.documentElement.classList.toggle("predicting", predicting());
  for (const id of ["growth", "output-box"]) $(id).hidden = predicting();
  $("side-box").hidden = modeShown() !== ""; // empty in every mode that asks (side.js)
  $("predict").setAttribute("aria-pressed", String(modeShown() === "predict"));
  // A run with no comparison has nothing to predict; while predicting, the button leaves.
  $("predict").disabled = state.blocks.length === 0 && !predicting();
  pickOnRuler(picking);
  if (!asking) {
    $("feedback").replaceChildren();
    return;
  }
  $("table-question").hidden = !pendingTable(k);
  $("table-question-text").replaceChildren(
    ...(pendingTable(k) ? tableQuestion(state.run, state.blocks[k - 1]) : []),
  );
  // Each question shows until it is answered; the feedback then says what
  // the learner answered.
  $("shift-question").hidden = !picking;
  for (const control of [$("guess"), $("check")]) control.disabled = !picking;
  $("guess").value = "";
  markChosen(null);
  $("feedback").replaceChildren(
    ...(revealed(k) || state.predict.tables.has(k) ? feedbackOf(k) : []),
  );
}

// Lets the learner pick a shift at a column of the ruler, with one tab stop
// and the arrow keys between columns; made once for a text, and kept while
// the ruler shows it. The columns read as the plain digits they replace. The
// map's index row offers the same columns (map.js).
function pickOnRuler(on) {
  const { text } = state.run;
  const made = $("ruler").querySelector(".column") !== null;
  if (!on && made) $("ruler").textContent = $("ruler").textContent;
  if (on && !made) {
    const columns = Array.from(text, (_, i) => {
      const column = document.createElement("button");
      Object.assign(column, {
        type: "button",
        className: "column",
        textContent: String(i % 10),
        tabIndex: i ? -1 : 0,
      });
      column.dataset.column = String(i);
      column.setAttribute("aria-label", t("ruler.shift", { i }));
      return column;
    });
    const [tens] = ruler(text.length).split("\n");
    $("ruler").replaceChildren(
      ...(text.length > 10 ? [`${tens}\n`] : []),
      " ".repeat(LEAD),
      ...columns,
    );
  }
  $("ruler").toggleAttribute("aria-hidden", !on);
}

// A shift picked at a column of the ruler or the map's index row: by click,
// Enter or Space; the arrow keys move between the columns of one row. A
// tap, on columns narrower than a finger, only chooses the shift, which
// Check then answers with.
function pickColumn(event) {
  const column = event.target.closest(".column[data-column]");
  if (!column) return;
  const i = Number(column.dataset.column);
  if (event.type === "click" && ["touch", "pen"].includes(event.pointerType)) {
    choose(i);
  } else if (event.type === "click" || event.key === "Enter" || event.key === " ") {
    event.preventDefault();
    answerShift(String(i));
  } else if (event.key === "ArrowLeft" || event.key === "ArrowRight") {
    event.preventDefault();
    event.stopPropagation();
    const row = [...column.parentElement.querySelectorAll("[data-column]")];
    const other = row[i + (event.key === "ArrowRight" ? 1 : -1)];
    if (other) {
      column.tabIndex = -1;
      other.tabIndex = 0;
      focusHere(other);
    }
  }
}

// A shift chosen by a tap: in the field, its columns marked, for Check.
function choose(i) {
  $("guess").value = String(i);
  markChosen(i);
  $("feedback").replaceChildren(...words("feedback.chose", { s: code(`s = ${i}`) }));
}

const markChosen = (i) => {
  for (const column of /** @type {NodeListOf<HTMLElement>} */ (
    document.querySelectorAll("#ruler .column, #map-head .column")
  )) {
    const chosen = Number(column.dataset.column) === i;
    column.classList.toggle("chosen", chosen);
    if (chosen) column.setAttribute("aria-pressed", "true");
    else column.removeAttribute("aria-pressed");
  }
};

addView({ show: showQuestion });
for (const box of [$("ruler"), $("map-head")]) {
  box.addEventListener("click", pickColumn);
  box.addEventListener("keydown", pickColumn);
}
$("shift-question").addEventListener("submit", (event) => {
  event.preventDefault();
  answerShift($("guess").value);
});
$("table-yes").addEventListener("click", () => answerTable(true));
$("table-no").addEventListener("click", () => answerTable(false));
// Predict leaves predicting, or predicts the run shown: while practising, its
// exercise's text and pattern.
$("predict").addEventListener("click", () => {
  const leaving = modeShown() === "predict";
  location.hash = addressOf(
    state.name,
    leaving ? Math.max(state.k, 1) : 1,
    state.input,
    leaving ? "" : "predict",
  );
});
