// The questions of an exercise, while predicting the shifts. On each step
// after which the pattern moves, the learner says where it starts next; the
// program's own next block is the answer. For a program that keeps its table
// across calls, the learner also says, before the shift, whether the table
// answers the step's call (its description's `table.question`). Until a step
// is answered nothing of what comes after it is shown. A run with no
// comparison asks nothing.

import { predicting, state } from "./state.js";
import { code } from "./i18n.js";

// The pattern moves after step k of a run when its next block stands at
// another shift, or when it is a mismatch after which no block follows:
// such a step asks where the pattern starts next.
export function movesAfter(blocks, k) {
  const [block, next] = [blocks[k - 1], blocks[k]];
  return block !== undefined && (next ? next.s !== block.s : !block.match);
}
export const asksShift = (k) =>
  (!state.tour || state.tour.asked.has(k)) && // the tour asks at its own steps alone
  movesAfter(state.blocks, k);

// A mismatch after a matched character, in a run whose blocks carry the
// program's table as each began, asks whether that table answers the step.
export const asksTableAt = (block) =>
  block !== undefined && block.tableBefore !== null && !block.match && block.j > 0;
export const asksTable = (k) => asksTableAt(state.blocks[k - 1]) && !state.tour;

// On the tour, what the step shown asks stays hidden until it is answered:
// { k, move } while step k's explanation waits (and its move, where `move`),
// else null.
export const heldByTour = (k) => (state.tour?.heldStep?.k === k ? state.tour.heldStep : null);
// Presented with the class asked, step k's move is held until a press shows it.
export const heldForClass = (k) =>
  state.present?.ask && asksShift(k) && !state.present.shown.has(k) ? { k, move: true } : null;

export const pendingTable = (k) => predicting() && asksTable(k) && !state.predict.tables.has(k);
export const pendingShift = (k) => predicting() && asksShift(k) && !state.predict.shifts.has(k);
// Whether what follows step k may be shown: always while viewing.
export const revealed = (k) => !pendingTable(k) && !pendingShift(k);

// The last step the learner may see: the first one not yet answered, and on
// the tour no further than its step.
export function lastVisibleStep() {
  const last = Math.min(state.tour?.lastVisible ?? Infinity, state.blocks.length);
  if (!predicting()) return last;
  let k = 1;
  while (k < last && revealed(k)) k++;
  return Math.min(k, last);
}

// Whether the exercise is done: every step's questions answered. The tour's
// questions are its steps', not an exercise's.
export const finished = () =>
  predicting() &&
  !state.tour &&
  state.blocks.length > 0 &&
  lastVisibleStep() === state.blocks.length &&
  revealed(state.blocks.length);

// The pair of a comparison and whether it matched, as a status says it: its
// figures and characters are code.
export function pairOf({ s, j, textChar, patternChar, match }) {
  return {
    s: code(`s = ${s}`),
    j: code(`j = ${j}`),
    patternChar: code(`pattern[${j}] "${patternChar}"`),
    textChar: code(`text[${s + j}] "${textChar}"`),
    match,
  };
}
