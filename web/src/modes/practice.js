// Practising a case of a program's rule (mode=practice): an exercise made
// from a seed (instances.js), predicted as any run is, with the questions of
// the case practised marked. Each exercise counts towards mastery once: one
// with every question of its case right adds to the row, one with any wrong
// resets it; three in a row master the case. The records and the case last
// chosen are kept (store.js).

import { $ } from "../base/dom.js";
import { keep, kept } from "../base/store.js";
import { PROGRAMS, ofCase } from "../programs/programs.js";
import { finished } from "../base/exercise.js";
import { addView } from "../views/stepper.js";
import { SHEET } from "./worksheet.js";
import { addressOf, modeShown, practiceAddress, practising, state, worksheetAddress } from "../base/state.js";
import { t } from "../base/i18n.js";

export const IN_A_ROW = 3;
const SEEDS_KEPT = 200; // the latest instances counted, by seed, for each case

// A case's record, { row, mastered, seeds }: the exercises in a row with
// every question of the case right, whether that ever reached three, and the
// seeds of the exercises counted. Anything else kept under its key is not
// the page's, and is replaced by a new record.
export const wellFormed = (record) => typeof record === "object" && record !== null && Number.isInteger(record.row)
  && record.row >= 0 && typeof record.mastered === "boolean" && (record.mastered || record.row < IN_A_ROW)
  && Array.isArray(record.seeds) && record.seeds.every(Number.isInteger);
export function recordOf(name, practised) {
  const key = `practice ${name} ${practised}`;
  const record = kept(key);
  // A record kept before seeds were counted keeps its row.
  if (wellFormed({ seeds: [], ...record })) return { seeds: [], ...record };
  const fresh = { row: 0, mastered: false, seeds: [] };
  if (record !== null) keep(key, fresh);
  return fresh;
}

// A case's record as a course kept it, given back: its row and mastery, and
// the seeds it counted added to those kept here, so that no exercise counts
// twice.
export function restoreRecord(name, practised, record) {
  const here = recordOf(name, practised);
  keep(`practice ${name} ${practised}`, { row: record.row, mastered: here.mastered || record.mastered,
    seeds: [...new Set([...here.seeds, ...record.seeds])].slice(-SEEDS_KEPT) });
}

// The case last practised of a program, or its first.
export function chosenCase(name) {
  const { cases } = PROGRAMS[name].practice;
  const chosen = kept(`practice case ${name}`);
  return cases.includes(chosen) ? chosen : cases[0];
}

// An exercise counts towards mastery once, whatever way it is left or opened
// again: at its first wrong answer at a step of the case, which resets the
// row, or once done with every such answer right.
function countOnce({ run, blocks }) {
  const { predict, practice } = state;
  const record = recordOf(state.name, practice.case);
  if (record.seeds.includes(practice.seed)) return;
  const wrong = [...predict.shifts, ...predict.tables]
    .some(([k, answer]) => !answer.right && ofCase(run, blocks, k, practice.case));
  if (!wrong && !finished()) return;
  const row = wrong ? 0 : record.row + 1;
  keep(`practice ${state.name} ${practice.case}`, { row, mastered: record.mastered || row >= IN_A_ROW,
    seeds: [...record.seeds, practice.seed].slice(-SEEDS_KEPT) });
}

// The choice of a program's case to practise, each case marked once
// mastered, with `practised` chosen; hidden for none. Shown as an opening
// begins, so that nothing moves when its exercise arrives.
export function showCases(name, practised) {
  const { practice: program } = PROGRAMS[name];
  $("practice-box").hidden = !program || practised === null;
  if ($("practice-box").hidden) return;
  $("practice-case").replaceChildren(...program.cases.map((id) => {
    const option = Object.assign(document.createElement("option"), { value: id,
      textContent: t("practice.option", { case: t(`case.${name}.${id}`),
        mastered: recordOf(name, id).mastered }) });
    option.selected = id === practised;
    return option;
  }));
}

// The exercise last practised. Its run watched (every shift shown) counts it
// as done, earning nothing: answered after, it adds nothing to the row.
let lastExercise = null;
function countWatched() {
  const exercise = lastExercise;
  if (exercise?.name !== state.name || JSON.stringify(exercise.input) !== JSON.stringify(state.input)) return;
  const record = recordOf(exercise.name, exercise.case);
  if (!record.seeds.includes(exercise.seed)) {
    keep(`practice ${exercise.name} ${exercise.case}`, { ...record, seeds: [...record.seeds, exercise.seed].slice(-SEEDS_KEPT) });
  }
}

function showPractice({ k, run, blocks, block }) {
  $("practice").disabled = !PROGRAMS[state.name].practice;
  $("practice").setAttribute("aria-pressed", String(practising()));
  $("practice-progress").hidden = !practising();
  $("practice-mark").hidden = !(practising() && block !== null && ofCase(run, blocks, k, state.practice.case));
  if (!practising()) {
    if (modeShown() === "") countWatched();
    showCases(state.name, null);
    return;
  }
  lastExercise = { name: state.name, input: state.input, case: state.practice.case, seed: state.practice.seed };
  keep(`practice case ${state.name}`, state.practice.case);
  countOnce({ run, blocks });
  showCases(state.name, state.practice.case);
  const { row, mastered, seeds } = recordOf(state.name, state.practice.case);
  $("practice-progress").textContent = t("practice.progress", { row: Math.min(row, IN_A_ROW), of: IN_A_ROW, mastered,
    counted: seeds.includes(state.practice.seed) });
}

addView({ show: showPractice });
$("practice").addEventListener("click", () => {
  location.hash = practising() ? addressOf(state.name, Math.max(state.k, 1), state.input)
    : practiceAddress(state.name, 1, { case: chosenCase(state.name) });
});
$("practice-case").addEventListener("change", () => {
  location.hash = practiceAddress(state.name, 1, { case: $("practice-case").value });
});
$("worksheet").addEventListener("click", () => {
  location.hash = worksheetAddress(state.name, state.practice.case, crypto.getRandomValues(new Uint32Array(1))[0],
    SHEET.count);
});
$("new-exercise").addEventListener("click", () => {
  location.hash = practiceAddress(state.name, 1, { case: state.practice.case });
});
