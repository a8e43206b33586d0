// The tour's record (store.js): the stage shown, its levels, answers and
// results, kept at every step so that a reload, or an instance's opening,
// returns to it; read back only when it is the page's own.

import { NAMES, PROGRAMS, ofCase } from "../../programs/programs.js";
import { newExercise } from "../../base/state.js";
import { keep, kept } from "../../base/store.js";
import { FOUND, LAST, PLAN_KINDS, instanceOf, kindAt, newStage, onRun, stepOf } from "./tour.js";

// The stage kept (store.js), and read back: a new stage at its intro for
// anything that is not a stage of the page's own for this run. Once the
// tour is finished its results are kept, for the next tour to start anew.
const KEY = "tour";
const KINDS = ["intro", ...PLAN_KINDS, "instance", ...LAST];
export const stageRecord = (tour) => ({
  name: tour.name,
  plan: tour.plan,
  steps: tour.steps,
  at: tour.at,
  levels: tour.levels,
  shown: tour.shown,
  answers: [...tour.answers].map(([key, { exercise, cases, borders }]) => [
    key,
    { shifts: [...exercise.shifts], cases: [...cases], borders: [...borders] },
  ]),
  graded: [...tour.table.graded],
  skipped: tour.skipped,
  finished: tour.finished,
  results: tour.results,
  last: tour.last,
  done: stepOf(tour).kind === "end",
});
export const keepRecord = (record) => keep(KEY, record);
export const keepStage = (tour) => keepRecord(stageRecord(tour));

// Whether a kept answer is one the page gave: a shift (a guess, or none when
// shown), a case's choice, a border or an entry given.
const isAnswer = ([, { right, guess = null, choice = "", given = "", slips = [] }]) =>
  typeof right === "boolean" &&
  (guess === null || Number.isInteger(guess)) &&
  typeof choice === "string" &&
  typeof given === "string" &&
  Array.isArray(slips) &&
  slips.every((slip) => typeof slip?.id === "string");
export const isStep = (step) =>
  KINDS.includes(step.kind) &&
  Number.isInteger(step.k) &&
  step.k >= 0 &&
  (step.case === undefined || typeof step.case === "string") &&
  (step.seed === undefined || (Number.isInteger(step.seed) && step.seed > 0));
const isRunAnswers = ([key, { shifts, cases, borders }]) =>
  typeof key === "string" && [shifts, cases, borders].every((some) => some.every(isAnswer));

// The first step of a run that asks a question of case `caseId` (1 for none).
export function firstOfCase(name, run, blocks, caseId) {
  const { caseOf } = PROGRAMS[name].tour;
  return Math.max(
    1,
    blocks.findIndex((block, i) =>
      caseId === FOUND
        ? ofCase(run, blocks, i + 1, FOUND)
        : !block.match && caseOf(run, block, blocks, i + 1) === caseId,
    ) + 1,
  );
}

// The instance the kept stage of `name` is at, if it is at one.
export function keptInstance(name) {
  const stage = kept(KEY);
  const step = stage?.name === name && !stage.done ? stage.steps?.[stage.at] : null;
  return step && isStep(step) && step.seed !== undefined ? instanceOf(step) : null;
}

// The kept stage of `name`, on the run shown: the demonstration, or the
// instance it is at (its step's k, the first of its case there, found once
// it is opened; a seed passed over by the generator kept as the one shown).
export function keptStage(name, run, blocks, instance = null) {
  const stage = kept(KEY);
  const acrossStages = keptAcrossStages(stage);
  const tour = newStage(name, run, blocks, acrossStages);
  if (stage?.name !== name || stage.done) return tour;
  try {
    if (!isStageRecord(stage)) return tour;
    restoreStage(tour, stage);
    const onThisRun = (step) => step.seed !== undefined || step.k <= blocks.length || instance;
    if (!stage.steps.every(onThisRun)) return tour;
    placeKeptStep(tour, run, blocks, instance);
  } catch {
    return newStage(name, run, blocks, acrossStages); // not the page's own record
  }
  return onRun(tour, instance);
}

// What the record keeps across stages: the stages finished and their
// results, or once the tour is done, its results as the last tour's.
function keptAcrossStages(stage) {
  const isResults = (some) => typeof some === "object" && some !== null && !Array.isArray(some);
  const finished =
    Array.isArray(stage?.finished) && !stage.done
      ? NAMES.filter((stageName) => stage.finished.includes(stageName))
      : [];
  const results = isResults(stage?.results) && !stage.done ? stage.results : {};
  if (stage?.done && isResults(stage.results)) return { finished, results, last: stage.results };
  return { finished, results, last: isResults(stage?.last) ? stage.last : null };
}

// Whether a stage's record is of the form the page keeps.
function isStageRecord({ plan, steps, at, levels, shown, answers, graded }) {
  const isPlanned = (planned) => Number.isInteger(planned.k) && typeof planned.case === "string";
  return (
    steps.every(isStep) &&
    plan.every(isPlanned) &&
    Number.isInteger(at) &&
    at >= 0 &&
    at < steps.length &&
    answers.every(isRunAnswers) &&
    graded.every(isAnswer) &&
    shown.every((caseId) => typeof caseId === "string") &&
    Object.values(levels).every((level) => ["worked", "completed", "asked"].includes(level))
  );
}

// The stage's steps up to the one shown, its levels and its answers, by
// run, put back into a new stage.
function restoreStage(tour, { plan, steps, at, levels, shown, answers, graded, skipped }) {
  Object.assign(tour, {
    plan,
    steps: steps.slice(0, at + 1),
    at,
    levels: { ...levels },
    shown: [...shown],
    skipped: skipped === true,
  });
  for (const [key, some] of answers) {
    const exercise = newExercise();
    for (const [k, answer] of some.shifts) {
      exercise.shifts.set(k, answer);
      exercise.first.shifts.set(k, answer);
    }
    tour.answers.set(key, {
      exercise,
      cases: new Map(some.cases),
      borders: new Map(some.borders),
    });
  }
  graded.forEach(([key, answer]) => tour.table.graded.set(key, answer));
}

// The step shown, placed on the run opened: past an instance that could not
// be made, on to the table; on an instance, at the first step of its case
// there, with its seed; the end of a stage at its run's last comparison.
function placeKeptStep(tour, run, blocks, instance) {
  const { name } = tour;
  let step = stepOf(tour);
  if (!instance && step.seed !== undefined) {
    step = { kind: PROGRAMS[name].table ? "table" : "summary", k: blocks.length };
    tour.steps[tour.at] = step;
  } else if (instance) {
    const k = firstOfCase(name, run, blocks, step.case);
    if (step.kind === "instance")
      Object.assign(step, { kind: kindAt(tour, step.case, k, blocks.length), k });
    step.seed = instance.seed;
  }
  if (step.k === 0 || LAST.includes(step.kind)) step.k = blocks.length;
}

// The stage of the tour kept, to resume from the tour's button: its program,
// or the first once the tour was finished. Whether it was.
export const stageToResume = () =>
  NAMES.includes(kept(KEY)?.name) && !kept(KEY).done ? kept(KEY).name : NAMES[0];
export const tourFinished = () => kept(KEY)?.done === true;
