// The guided tour (mode=tour): the five programs in the page's order, each a
// stage on its own demonstration. A stage's steps: its intro, then the
// mismatches that lead to a new shift (at most eight), the first asked as a
// probe and each later one worked or asked, then its table to build, then a
// summary. Worked steps fade by the learner's answers: a right probe asks
// every later mismatch; a wrong one works them, until two figures in a row
// are explained right; a wrong asked answer works the next again. Every
// figure comes from the programs, through their descriptions. The stage's
// progress is kept (store.js).

import { NAMES, PROGRAMS } from "../programs/programs.js";
import { newExercise, newTable } from "../base/state.js";
import { forget, keep, kept } from "../base/store.js";

const MISMATCHES = 8; // asked or worked, a stage at most

// The steps a stage asks or works: its mismatches after which the pattern
// moves to a new shift, or past the text's end.
const mismatchesOf = (blocks) => blocks.map((block, i) => [block, i + 1])
  .filter(([block, k]) => !block.match && blocks[k]?.s !== block.s).map(([, k]) => k).slice(0, MISMATCHES);

// A new stage of program `name` at its intro: `steps` grows as the learner
// goes, each { kind, k }; `mode`, the kind of the next mismatch; `row`, the
// figures explained right in a row; the exercise of its asked shifts, the
// figures explained by step, its table; whether it was skipped; and the
// programs whose stages the tour has finished, each by reaching its summary
// without skipping.
function newStage(name, blocks, finished = []) {
  return { name, stage: NAMES.indexOf(name), mismatches: mismatchesOf(blocks), steps: [{ kind: "intro", k: 1 }],
    at: 0, mode: "worked", row: 0, exercise: newExercise(), explained: new Map(), table: newTable(),
    skipped: false, finished, counts: null, asked: new Set(), reach: 1 };
}

export const stepOf = (tour) => tour.steps[tour.at];

// The figure a worked step asks for, from the program's description, or
// null where its rule consults none.
export const figureOf = (tour, run, blocks, k) => PROGRAMS[tour.name].tour.figure(run, blocks[k - 1], blocks, k);

// The step count: the intro, one a mismatch, the table and the summary; a
// skipped stage's steps end at its summary.
export function stepCount(tour) {
  if (tour.skipped) return tour.steps.length;
  return 2 + tour.mismatches.length + (PROGRAMS[tour.name].table ? 1 : 0);
}

// Skips the rest of the stage, to its summary, which says so.
export function skipStage(tour, blocks) {
  tour.skipped = true;
  tour.steps.push({ kind: "summary", k: blocks.length });
  tour.at = tour.steps.length - 1;
}

// Fading, once a step is done: a probe decides; a wrong asked answer, or one
// shown, works the next mismatch; two figures in a row explained right ask it.
function fade(tour, { kind, k }) {
  if (kind === "probe" || kind === "asked") {
    const right = tour.exercise.shifts.get(k)?.right === true;
    if (kind === "probe" || !right) tour.mode = right ? "asked" : "worked";
    tour.row = 0;
  } else if (kind === "worked" && tour.explained.has(k)) {
    tour.row = tour.explained.get(k).right ? tour.row + 1 : 0;
    if (tour.row >= 2) [tour.mode, tour.row] = ["asked", 0];
  }
}

// The step after the one shown, appended to the stage's steps; null after
// the stage's summary.
export function nextStep(tour, blocks) {
  const step = stepOf(tour);
  fade(tour, step);
  const done = tour.steps.filter((one) => one.kind !== "intro").length;
  let next;
  if (step.kind === "summary") return null;
  if (step.kind === "table" || tour.skipped) next = { kind: "summary", k: blocks.length };
  else if (done < tour.mismatches.length) {
    next = { kind: done === 0 ? "probe" : tour.mode, k: tour.mismatches[done] };
  } else next = { kind: PROGRAMS[tour.name].table ? "table" : "summary", k: blocks.length };
  tour.steps.push(next);
  tour.at = tour.steps.length - 1;
  return next;
}

// Whether the step shown is done, so that Continue may go on: a shift
// answered (or shown), a figure explained, every entry of the table graded.
export function stepDone(tour, run, blocks) {
  const { kind, k } = stepOf(tour);
  if (kind === "probe" || kind === "asked") return tour.exercise.shifts.has(k);
  if (kind === "worked") return figureOf(tour, run, blocks, k) === null || tour.explained.has(k);
  if (kind === "table") return tour.table.entries !== null && tour.table.graded.size === tour.table.entries.size;
  return true;
}

// What the learner may see and is asked at the step shown.
export function placeStep(tour) {
  const { kind, k } = stepOf(tour);
  if (kind === "probe" || kind === "asked") tour.asked.add(k);
  if (kind === "summary" && !tour.skipped && !tour.finished.includes(tour.name)) tour.finished.push(tour.name);
  tour.reach = kind === "table" || kind === "summary" ? Infinity : k;
}

// The stage kept (store.js), and read back: a new stage at its intro for
// anything that is not a stage of the page's own for this run.
const KEY = "tour";
const KINDS = ["intro", "probe", "worked", "asked", "table", "summary"];
export const stageRecord = (tour) => ({ name: tour.name, steps: tour.steps, at: tour.at, mode: tour.mode,
  row: tour.row, shifts: [...tour.exercise.shifts], explained: [...tour.explained], graded: [...tour.table.graded],
  skipped: tour.skipped, finished: tour.finished });
export const keepRecord = (record) => keep(KEY, record);
export const keepStage = (tour) => keepRecord(stageRecord(tour));

// The tour done: the next one starts at its first stage.
export const forgetTour = () => forget(KEY);

// Whether a kept answer is one the page gave: a shift (a guess, or none when
// shown), a figure's choice, a table's entry.
const isAnswer = ([, { right, guess = null, choice = "", given = "", slips = [] }]) => typeof right === "boolean"
  && (guess === null || Number.isInteger(guess)) && typeof choice === "string" && typeof given === "string"
  && Array.isArray(slips) && slips.every((slip) => typeof slip?.id === "string");

export function keptStage(name, blocks) {
  const stage = kept(KEY);
  const finished = Array.isArray(stage?.finished) ? NAMES.filter((one) => stage.finished.includes(one)) : [];
  const tour = newStage(name, blocks, finished);
  if (stage?.name !== name) return tour;
  try {
    const { steps, at, mode, row, shifts, explained, graded, skipped } = stage;
    const answers = [shifts, explained, graded];
    if (!steps.every((step) => KINDS.includes(step.kind) && Number.isInteger(step.k) && step.k >= 1
      && step.k <= blocks.length) || !(Number.isInteger(at) && at >= 0 && at < steps.length)
      || !answers.every((some) => some.every(isAnswer))) return tour;
    Object.assign(tour, { steps, at, mode: mode === "asked" ? "asked" : "worked", row: Number(row) || 0,
      skipped: skipped === true });
    answers.forEach((some, i) => some.forEach(([key, answer]) => [tour.exercise.shifts, tour.explained,
      tour.table.graded][i].set(key, answer)));
    steps.filter((step) => step.kind === "probe" || step.kind === "asked").forEach(({ k }) => tour.asked.add(k));
  } catch {
    return newStage(name, blocks, finished); // not the page's own record
  }
  return tour;
}

// The stage of the tour kept, to resume from the tour's button: its program,
// or the first.
export const stageToResume = () => (NAMES.includes(kept(KEY)?.name) ? kept(KEY).name : NAMES[0]);
