// Practising a case of a program's rule (mode=practice): an exercise made
// from a seed (instances.js), predicted as any run is, with the questions of
// the case practised marked. Each exercise counts towards mastery once: one
// with every question of its case right adds to the row, one with any wrong
// resets it; three in a row master the case. The records, with the answers
// of the exercises that make the row (or mastered the case), and the case
// last chosen are kept (store.js).

import { $ } from "../base/dom.js";
import { keep, kept } from "../base/store.js";
import { PROGRAMS, ofCase } from "../programs/programs.js";
import { asksTableAt, finished, movesAfter } from "../base/exercise.js";
import { gradeShiftOn } from "./predict.js";
import { addView } from "../views/stepper.js";
import { addressOf, modeShown, practiceAddress, practising, state } from "../base/state.js";
import { code, list, t, words } from "../base/i18n.js";

export const IN_A_ROW = 3;
const SEEDS_KEPT = 200; // the latest instances counted, by seed, for each case

// The answers of exercises as counted, each [seed, shifts, tables]: its
// seed, one of its own, and each answer by step, [k, guess] for a shift and
// [k, yes] for a kept table's question.
const isPairs = (list, isValue) =>
  Array.isArray(list) &&
  list.every(
    (pair) =>
      Array.isArray(pair) &&
      pair.length === 2 &&
      Number.isInteger(pair[0]) &&
      pair[0] >= 1 &&
      isValue(pair[1]),
  );
export const isProof = (proof) =>
  Array.isArray(proof) &&
  proof.length <= IN_A_ROW &&
  new Set(proof.map((answers) => answers?.[0])).size === proof.length &&
  proof.every(
    (answers) =>
      Array.isArray(answers) &&
      answers.length === 3 &&
      Number.isInteger(answers[0]) &&
      answers[0] >= 0 &&
      isPairs(answers[1], (guess) => Number.isInteger(guess) && guess >= 0) &&
      isPairs(answers[2], (yes) => typeof yes === "boolean"),
  );

// A case's record, { row, mastered, seeds, proof }: the exercises in a row
// with every question of the case right, whether that ever reached three,
// the seeds of the exercises counted, and the answers of the exercises of
// the row, or once mastered of the three that mastered it. Anything else
// kept under its key is not the page's, and is replaced by a new record.
const wellFormed = (record) =>
  typeof record === "object" &&
  record !== null &&
  Number.isInteger(record.row) &&
  record.row >= 0 &&
  typeof record.mastered === "boolean" &&
  (record.mastered || record.row < IN_A_ROW) &&
  Array.isArray(record.seeds) &&
  record.seeds.every(Number.isInteger) &&
  isProof(record.proof);
export function recordOf(name, practised) {
  const key = `practice ${name} ${practised}`;
  const record = kept(key);
  // A record kept before seeds and answers were counted keeps its row.
  if (wellFormed({ seeds: [], proof: [], ...record })) return { seeds: [], proof: [], ...record };
  const fresh = { row: 0, mastered: false, seeds: [], proof: [] };
  if (record !== null) keep(key, fresh);
  return fresh;
}

// Whether an exercise's answers earn it a place in the row: every question
// of its run answered, and each at a step of the case right, graded by the
// program's run as predict mode grades them.
export function earns(run, blocks, practised, shifts, tables) {
  return blocks.every((block, i) => {
    const k = i + 1;
    const [moves, asks] = [movesAfter(blocks, k), asksTableAt(block)];
    if ((moves && !shifts.has(k)) || (asks && !tables.has(k))) return false;
    return (
      !ofCase(run, blocks, k, practised) ||
      ((!moves || gradeShiftOn(run, blocks, k, shifts.get(k)).right) &&
        (!asks || tables.get(k) === block.tableBefore[block.j] >= 0))
    );
  });
}

// A case's record as a course kept it, given back: the answers of its row
// (`proof`), each exercise's `earned` as its run grades it again, so that a
// row or mastery is never taken on a state's word; and the seeds it counted
// added to those kept here, so that no exercise counts twice.
export function restoreRecord(name, practised, { proof, seeds }, earned) {
  const here = recordOf(name, practised);
  const row = earned.every(Boolean) ? proof.length : 0;
  keep(`practice ${name} ${practised}`, {
    row,
    mastered: here.mastered || row >= IN_A_ROW,
    seeds: [...new Set([...here.seeds, ...seeds, ...proof.map(([seed]) => seed)])].slice(
      -SEEDS_KEPT,
    ),
    proof: row ? proof : here.proof,
  });
}

const MAX_SEED = 2 ** 32 - 1;

// What is wrong with an exercise's case or seed as the address gives them, or
// null for nothing; the address's words are quoted, never shown as markup.
export function exerciseProblem(name, { case: practised, seed }, mode) {
  // The tour also shows an instance with an occurrence, where its stage's demonstration has none,
  // and of the move of a rule with no cases to practise (by one).
  const cases = [
    ...(PROGRAMS[name].practice?.cases ?? []),
    ...(mode === "tour" ? ["found"] : []),
    ...(mode === "tour" && !PROGRAMS[name].practice ? ["one"] : []),
  ];
  const quoted = (value) => code(`"${value.length > 30 ? `${value.slice(0, 30)}…` : value}"`);
  // Made only for a problem: the language's list format costs a slow phone
  // tens of milliseconds the first time, which an exercise would wait for.
  const values = () => ({ name: code(name), cases: list(cases.map(code)) });
  if (!cases.includes(practised))
    return words("open.noCase", { asked: quoted(practised), ...values() });
  if (seed !== null && !(/^\d{1,10}$/.test(seed) && Number(seed) <= MAX_SEED)) {
    return words("open.badSeed", { asked: quoted(seed), max: MAX_SEED, ...values() });
  }
  return null;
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
  const wrong = [...predict.shifts, ...predict.tables].some(
    ([k, answer]) => !answer.right && ofCase(run, blocks, k, practice.case),
  );
  if (!wrong && !finished()) return;
  const row = wrong ? 0 : record.row + 1;
  const answers = [
    practice.seed,
    [...predict.shifts].map(([k, { guess }]) => [k, guess]),
    [...predict.tables].map(([k, { yes }]) => [k, yes]),
  ];
  keep(`practice ${state.name} ${practice.case}`, {
    row,
    mastered: record.mastered || row >= IN_A_ROW,
    seeds: [...record.seeds, practice.seed].slice(-SEEDS_KEPT),
    proof: record.mastered ? record.proof : wrong ? [] : [...record.proof, answers],
  });
}

// The choice of a program's case to practise, each case marked once
// mastered, with `practised` chosen; hidden for none. Shown as an opening
// begins, so that nothing moves when its exercise arrives.
export function showCases(name, practised) {
  const { practice: program } = PROGRAMS[name];
  $("practice-box").hidden = !program || practised === null;
  if ($("practice-box").hidden) return;
  $("practice-case").replaceChildren(
    ...program.cases.map((id) => {
      const option = Object.assign(document.createElement("option"), {
        value: id,
        textContent: t("practice.option", {
          case: t(`case.${name}.${id}`),
          mastered: recordOf(name, id).mastered,
        }),
      });
      option.selected = id === practised;
      return option;
    }),
  );
}

// The exercise last practised. Its run watched (every shift shown) counts it
// as done, earning nothing: answered after, it adds nothing to the row.
let lastExercise = null;
function countWatched() {
  const exercise = lastExercise;
  if (
    exercise?.name !== state.name ||
    JSON.stringify(exercise.input) !== JSON.stringify(state.input)
  )
    return;
  const record = recordOf(exercise.name, exercise.case);
  if (!record.seeds.includes(exercise.seed)) {
    keep(`practice ${exercise.name} ${exercise.case}`, {
      ...record,
      seeds: [...record.seeds, exercise.seed].slice(-SEEDS_KEPT),
    });
  }
}

function showPractice({ k, run, blocks, block }) {
  $("practice").disabled = !PROGRAMS[state.name].practice;
  $("practice").setAttribute("aria-pressed", String(practising()));
  $("practice-progress").hidden = !practising();
  $("practice-mark").hidden = !(
    practising() &&
    block !== null &&
    ofCase(run, blocks, k, state.practice.case)
  );
  if (!practising()) {
    if (modeShown() === "") countWatched();
    showCases(state.name, null);
    return;
  }
  lastExercise = {
    name: state.name,
    input: state.input,
    case: state.practice.case,
    seed: state.practice.seed,
  };
  keep(`practice case ${state.name}`, state.practice.case);
  countOnce({ run, blocks });
  showCases(state.name, state.practice.case);
  const { row, mastered, seeds } = recordOf(state.name, state.practice.case);
  $("practice-progress").textContent = t("practice.progress", {
    row: Math.min(row, IN_A_ROW),
    of: IN_A_ROW,
    mastered,
    counted: seeds.includes(state.practice.seed),
  });
}

addView({ show: showPractice });
$("practice").addEventListener("click", () => {
  location.hash = practising()
    ? addressOf(state.name, Math.max(state.k, 1), state.input)
    : practiceAddress(state.name, 1, { case: chosenCase(state.name) });
});
$("practice-case").addEventListener("change", () => {
  location.hash = practiceAddress(state.name, 1, { case: $("practice-case").value });
});
// A new exercise is one picked now: an address without a seed would draw, in
// a course, the learner's own again.
$("new-exercise").addEventListener("click", () => {
  location.hash = practiceAddress(state.name, 1, {
    case: state.practice.case,
    seed: crypto.getRandomValues(new Uint32Array(1))[0],
  });
});
