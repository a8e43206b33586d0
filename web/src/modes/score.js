// The score of an exercise, after its last step: how many predictions were
// right, a link to each step answered wrongly and the slips met; a step
// opened from there is shown in the finished exercise, with a way back.

import { $, focusHere } from "../base/dom.js";
import { slipName } from "./slips.js";
import { finished } from "../base/exercise.js";
import { addView, show } from "../views/stepper.js";
import { addressAt, assigned, followAddress, restartExercise, state } from "../base/state.js";
import { code, showWords, t, words } from "../base/i18n.js";

// After the last step: how many predictions were right, and a link to each
// step answered wrongly, which opens it in the finished exercise (a history
// entry of its own, so that Back returns to the score); while a step of the
// finished exercise is shown, a way back to the score.
function showScore() {
  const { blocks, predict, run } = state;
  const done = finished() && state.k === blocks.length;
  $("score").hidden = !done;
  $("review").hidden = !finished() || done;
  if (!done) return;
  showSummary(predict, run);
  const wrong = [...blocks.keys()]
    .map((at) => at + 1)
    .filter(
      (k) => predict.shifts.get(k)?.right === false || predict.tables.get(k)?.right === false,
    );
  showWrong(wrong, predict);
  showSlips(wrong, predict);
}

// How many questions were right. Each is scored by its first answer: trying
// again earns nothing more.
function showSummary({ first }, run) {
  const count = (answers) => [...answers.values()].filter((answer) => answer.right).length;
  showWords($("score-text"), "score.summary", {
    right: count(first.shifts),
    count: first.shifts.size,
    memo: run.table !== null,
    tablesRight: count(first.tables),
    tables: first.tables.size,
  });
}

// A link to each step answered wrongly, with the shift guessed there.
function showWrong(wrong, predict) {
  $("wrong").replaceChildren(
    ...wrong.map((k) => {
      const shift = predict.shifts.get(k);
      return itemTo(
        k,
        shift?.right === false
          ? words("score.wrongShift", { k, s: code(`s = ${shift.guess}`) })
          : words("score.wrongTable", { k }),
      );
    }),
  );
  $("wrong-heading").hidden = wrong.length === 0;
}

// The slips met at the steps answered wrongly, by how often, each linking to
// the first step it was met at.
function showSlips(wrong, predict) {
  const met = new Map(); // "kind id" -> { kind, id, count, k }
  for (const k of wrong) {
    for (const [kind, answer] of [
      ["table", predict.tables.get(k)],
      ["shift", predict.shifts.get(k)],
    ]) {
      for (const { id } of answer?.slips ?? []) {
        const seen = met.get(`${kind} ${id}`) ?? { kind, id, count: 0, k };
        met.set(`${kind} ${id}`, { ...seen, count: seen.count + 1 });
      }
    }
  }
  $("slips").replaceChildren(
    ...[...met.values()].map(({ kind, id, count, k }) => {
      const item = itemTo(k, [t("score.slip", { name: slipName(kind, id), count, k })]);
      item.dataset.slip = id;
      return item;
    }),
  );
  $("slips-heading").hidden = met.size === 0;
}

// An item of the score that links to step k; the last step is the score's
// own, whose feedback stands above it, and a link to it would open nothing
// and leave no history entry for Back to return from. In a course, whose
// assignment was finished, none links.
function itemTo(k, content) {
  const item = document.createElement("li");
  const link = document.createElement(k === state.blocks.length || assigned() ? "span" : "a");
  if (link instanceof HTMLAnchorElement) link.href = addressAt(k);
  link.append(...content);
  item.append(link);
  return item;
}

addView({ show: showScore });
// Back to the score from a step of the finished exercise, as a history entry
// of its own; focus goes to the link to that step, or to the first.
$("to-score").addEventListener("click", () => {
  const from = addressAt(state.k);
  history.pushState(null, "", addressAt(state.blocks.length));
  followAddress();
  show(state.blocks.length);
  const links = [...$("score").querySelectorAll("a")];
  focusHere(links.find((link) => link.hash === from) ?? links[0] ?? $("again"));
});
$("again").addEventListener("click", () => {
  restartExercise();
  show(1);
  focusHere($("next"));
});
$("another").addEventListener("click", () => {
  focusHere($("text"), { center: true });
});
