// The guided tour (mode=tour): the five programs in the page's order, each a
// stage on its own demonstration. A stage's steps: its intro; then its
// mismatches in order, at most two of one case in a row, and its first
// occurrence, each shown at the level its case has reached; then its table
// to build and a summary; after the last stage, the tour's end.
//
// Each case of a rule fades backward, by the learner's own answers: at
// `worked` the move is shown and why it moved is asked, by the rule's cases;
// at `completed` the rule's figure is shown and the shift asked; at `asked`
// the shift is asked with nothing shown. A right answer raises the case a
// level, a wrong one or Show me lowers it one; a case with no figure to show
// skips `completed`. The first mismatch is a probe: answered right, every
// case starts at `asked`. On the memo's stage, whose moves the stage before
// asked, `completed` shows the case and asks the border the step uses, and
// `asked` (the probe too) asks the case and the border. A stage goes on to
// its table once every case it meets was answered right at `asked`; its
// steps of a case already answered so are passed over. Every figure comes
// from the programs, through their descriptions. The tour's place is kept
// (store.js).

import { NAMES, PROGRAMS } from "../programs/programs.js";
import { occurrences } from "../base/blocks.js";
import { newExercise, newTable } from "../base/state.js";
import { keep, kept } from "../base/store.js";

export const FOUND = "found"; // the move after an occurrence, a case of every rule
const MEMO = NAMES.at(-1);
const NO_FIGURE = ["one", FOUND, "whole"]; // cases whose step has no figure to show
const PLAN_KINDS = ["probe", "worked", "completed", "asked"];

// The steps a stage may show: its mismatches with their cases, at most two
// of one case in a row, and its first occurrence; the first stage's are its
// first two mismatches and its first occurrence.
function planOf(name, run, blocks) {
  const { caseOf } = PROGRAMS[name].tour;
  const found = blocks.findIndex((block) => occurrences([block], run.pattern).length > 0) + 1;
  const plan = [];
  blocks.forEach((block, i) => {
    const k = i + 1;
    const one = k === found ? FOUND : block.match ? null : caseOf(run, block, blocks, k);
    if (one && (one === FOUND || plan.at(-1)?.case !== one || plan.at(-2)?.case !== one)) plan.push({ k, case: one });
  });
  if (name !== NAMES[0]) return plan;
  return plan.filter((step) => step.case !== FOUND).slice(0, 2).concat(plan.filter((step) => step.case === FOUND));
}

// A new stage of program `name` at its intro: its plan; the steps shown so
// far, each { kind, k, case }; each case's level and the cases answered
// right at `asked`; the answers given (the shifts as an exercise, the cases
// and the memo's borders by step), its table; whether it was skipped; and
// kept from stage to stage, the programs whose stages the tour finished,
// each finished stage's result, and the results of the last tour finished.
function newStage(name, run, blocks, { finished = [], results = {}, last = null } = {}) {
  return { name, stage: NAMES.indexOf(name), plan: planOf(name, run, blocks), steps: [{ kind: "intro", k: 1 }], at: 0,
    levels: {}, shown: [], exercise: newExercise(), cases: new Map(), borders: new Map(), table: newTable(),
    skipped: false, finished, results, last, counts: null, asked: new Set(), reach: 1, holding: null,
    hidesTable: false };
}

export const stepOf = (tour) => tour.steps[tour.at];
export const isMemo = (tour) => tour.name === MEMO;
export const levelOf = (tour, one) => tour.levels[one] ?? "worked";
// The cases a worked step offers: every case of the rule, and the move after
// an occurrence.
export const choicesOf = (tour) => [...PROGRAMS[tour.name].tour.cases, FOUND];
// Whether the step asks the border (the memo's, where a border is used).
export const asksBorder = (tour, { kind, case: one }) => isMemo(tour) && ["probe", "completed", "asked"].includes(kind)
  && !NO_FIGURE.includes(one);
// Whether the step asks its case: a worked step, and the memo's asked ones.
export const asksCase = (tour, { kind }) => choicesOf(tour).length > 1 && (kind === "worked"
  || (isMemo(tour) && (kind === "asked" || kind === "probe")));
const asksShiftAt = (tour, { kind }) => ["probe", "asked", "completed"].includes(kind) && !isMemo(tour);

// The step count: the intro, the plan's steps, the table and the summary (a
// stage that ends early has fewer); a skipped stage's steps end at its
// summary; the last stage's end is a step of its own.
export function stepCount(tour) {
  const end = tour.stage === NAMES.length - 1 ? 1 : 0;
  if (tour.skipped || ["summary", "end"].includes(stepOf(tour).kind)) return tour.steps.length + end;
  return 2 + tour.plan.length + (PROGRAMS[tour.name].table ? 1 : 0) + end;
}

// Whether the step's questions are answered right: null where it asks none.
function answeredRight(tour, step) {
  const answers = [];
  if (asksShiftAt(tour, step)) answers.push(tour.exercise.shifts.get(step.k));
  if (asksCase(tour, step)) answers.push(tour.cases.get(step.k));
  if (asksBorder(tour, step)) answers.push(tour.borders.get(step.k));
  return answers.length === 0 ? null : answers.every((answer) => answer?.right === true);
}

// Fading, once a step is done: its case raised a level by a right answer,
// lowered by a wrong one; a right probe starts every case at `asked`.
const raise = { worked: "completed", completed: "asked", asked: "asked" };
const lower = { worked: "worked", completed: "worked", asked: "completed" };
function fade(tour, step) {
  const right = PLAN_KINDS.includes(step.kind) ? answeredRight(tour, step) : null;
  if (right === null) return;
  const one = step.case;
  if (right && (step.kind === "probe" || step.kind === "asked") && !tour.shown.includes(one)) tour.shown.push(one);
  if (step.kind === "probe") {
    if (right) for (const each of [...PROGRAMS[tour.name].tour.cases, FOUND, "one"]) tour.levels[each] = "asked";
    return;
  }
  let level = (right ? raise : lower)[levelOf(tour, one)];
  if (level === "completed" && NO_FIGURE.includes(one)) level = right ? "asked" : "worked";
  tour.levels[one] = level;
}

// The step after the one shown, appended to the stage's steps; null after
// the stage's summary (the last stage's end).
export function nextStep(tour, blocks) {
  const step = stepOf(tour);
  fade(tour, step);
  let next;
  if (step.kind === "end" || (step.kind === "summary" && tour.stage < NAMES.length - 1)) return null;
  if (step.kind === "summary") next = { kind: "end", k: blocks.length };
  else if (step.kind === "table" || tour.skipped) next = { kind: "summary", k: blocks.length };
  else {
    const taken = tour.steps.filter((one) => PLAN_KINDS.includes(one.kind)).length;
    const first = tour.stage === 0;
    const left = tour.plan.slice(taken > 0 ? tour.plan.indexOf(tour.plan.find((one) => one.k === step.k)) + 1 : 0)
      .filter((one) => first || !tour.shown.includes(one.case));
    const met = new Set(tour.plan.map((one) => one.case));
    const done = !first && taken > 0 && [...met].every((one) => tour.shown.includes(one));
    if (left.length > 0 && !done) {
      next = { kind: taken === 0 ? "probe" : levelOf(tour, left[0].case), k: left[0].k, case: left[0].case };
    } else next = { kind: PROGRAMS[tour.name].table ? "table" : "summary", k: blocks.length };
  }
  if (next.kind === "summary") tour.results[tour.name] = resultOf(tour);
  tour.steps.push(next);
  tour.at = tour.steps.length - 1;
  return next;
}

// A stage's result: its questions answered right at first asking, and the
// cases shown at `asked`.
function resultOf(tour) {
  const answers = [...tour.exercise.shifts.values(), ...tour.cases.values(), ...tour.borders.values(),
    ...tour.table.graded.values()];
  return { right: answers.filter((answer) => answer.right).length, count: answers.length, shown: [...tour.shown] };
}

// Skips the rest of the stage, to its summary, which says so.
export function skipStage(tour, blocks) {
  tour.skipped = true;
  tour.results[tour.name] = resultOf(tour);
  tour.steps.push({ kind: "summary", k: blocks.length });
  tour.at = tour.steps.length - 1;
}

// Whether the step shown is done, so that Continue may go on: its questions
// answered (or shown), every entry of the table given.
export function stepDone(tour) {
  const step = stepOf(tour);
  if (step.kind === "table") {
    const { entries, graded, worked } = tour.table;
    return entries !== null && graded.size + (worked?.size ?? 0) === entries.size;
  }
  return (!asksShiftAt(tour, step) || tour.exercise.shifts.has(step.k))
    && (!asksCase(tour, step) || tour.cases.has(step.k)) && (!asksBorder(tour, step) || tour.borders.has(step.k));
}

// What the learner may see at the step shown: no comparison after it; at a
// step that asks why it moved, or the memo's border, nothing of the
// explanation before the answer (the memo's move neither, which gives the
// border away); the memo's table not before its stage's table is built.
export function placeStep(tour) {
  const step = stepOf(tour);
  const { kind, k } = step;
  if (asksShiftAt(tour, step)) tour.asked.add(k);
  if (kind === "summary" && !tour.skipped && !tour.finished.includes(tour.name)) tour.finished.push(tour.name);
  tour.reach = ["table", "summary", "end"].includes(kind) ? Infinity : k;
  const waiting = (asksCase(tour, step) && !tour.cases.has(k)) || (asksBorder(tour, step) && !tour.borders.has(k));
  tour.holding = waiting ? { k, move: isMemo(tour) && kind !== "worked" } : null;
  tour.hidesTable = isMemo(tour) && !["summary", "end"].includes(kind);
}

// The learner's answer to why the pattern moved, or to the memo's border,
// at the step shown; the first counts.
export function answerCase(tour, choice, right) {
  if (!tour.cases.has(stepOf(tour).k)) tour.cases.set(stepOf(tour).k, { choice, right });
  placeStep(tour);
}
export function answerBorder(tour, given, right, shown = false) {
  if (!tour.borders.has(stepOf(tour).k)) tour.borders.set(stepOf(tour).k, { given, right, shown });
  placeStep(tour);
}

// The stage kept (store.js), and read back: a new stage at its intro for
// anything that is not a stage of the page's own for this run. Once the
// tour is finished its results are kept, for the next tour to start anew.
const KEY = "tour";
const KINDS = ["intro", ...PLAN_KINDS, "table", "summary", "end"];
export const stageRecord = (tour) => ({ name: tour.name, steps: tour.steps, at: tour.at, levels: tour.levels,
  shown: tour.shown, shifts: [...tour.exercise.shifts], cases: [...tour.cases], borders: [...tour.borders],
  graded: [...tour.table.graded], skipped: tour.skipped, finished: tour.finished, results: tour.results,
  last: tour.last, done: stepOf(tour).kind === "end" });
export const keepRecord = (record) => keep(KEY, record);
export const keepStage = (tour) => keepRecord(stageRecord(tour));

// Whether a kept answer is one the page gave: a shift (a guess, or none when
// shown), a case's choice, a border or an entry given.
const isAnswer = ([, { right, guess = null, choice = "", given = "", slips = [] }]) => typeof right === "boolean"
  && (guess === null || Number.isInteger(guess)) && typeof choice === "string" && typeof given === "string"
  && Array.isArray(slips) && slips.every((slip) => typeof slip?.id === "string");
const isStep = (blocks) => (step) => KINDS.includes(step.kind) && Number.isInteger(step.k) && step.k >= 1
  && step.k <= blocks.length && (step.case === undefined || typeof step.case === "string");

export function keptStage(name, run, blocks) {
  const stage = kept(KEY);
  const finished = Array.isArray(stage?.finished) && !stage.done ? NAMES.filter((one) => stage.finished.includes(one))
    : [];
  const isResults = (some) => typeof some === "object" && some !== null && !Array.isArray(some);
  const results = isResults(stage?.results) && !stage.done ? stage.results : {};
  const last = stage?.done && isResults(stage.results) ? stage.results : isResults(stage?.last) ? stage.last : null;
  const tour = newStage(name, run, blocks, { finished, results, last });
  if (stage?.name !== name || stage.done) return tour;
  try {
    const { steps, at, levels, shown, shifts, cases, borders, graded, skipped } = stage;
    const answers = [shifts, cases, borders, graded];
    if (!steps.every(isStep(blocks)) || !(Number.isInteger(at) && at >= 0 && at < steps.length)
      || !answers.every((some) => some.every(isAnswer)) || !shown.every((one) => typeof one === "string")
      || !Object.values(levels).every((level) => ["worked", "completed", "asked"].includes(level))) return tour;
    Object.assign(tour, { steps, at, levels: { ...levels }, shown: [...shown], skipped: skipped === true });
    answers.forEach((some, i) => some.forEach(([key, answer]) => [tour.exercise.shifts, tour.cases, tour.borders,
      tour.table.graded][i].set(key, answer)));
    steps.slice(0, at + 1).forEach((step) => asksShiftAt(tour, step) && tour.asked.add(step.k));
  } catch {
    return newStage(name, run, blocks, { finished, results, last }); // not the page's own record
  }
  return tour;
}

// The stage of the tour kept, to resume from the tour's button: its program,
// or the first once the tour was finished. Whether it was.
export const stageToResume = () => (NAMES.includes(kept(KEY)?.name) && !kept(KEY).done ? kept(KEY).name : NAMES[0]);
export const tourFinished = () => kept(KEY)?.done === true;
