// The guided tour (mode=tour): the programs in the list's order, each a
// stage on its own demonstration: its intro; its mismatches and first
// occurrence (planOf), each at the level its case has reached; its table to
// build and a summary; after the last stage, the tour's end.
//
// Each case of a rule fades backward, by the learner's own answers: at
// `worked` the move is shown and why it moved is asked, by the rule's cases
// (on the stage of a rule with none, the text index compared next); at
// `completed` the rule's figure is shown and the shift asked; at `asked` the
// shift is asked with nothing shown. A right answer raises the case a level,
// a wrong one or Show me lowers it one; a case with no figure to show skips
// `completed`. The first mismatch is a probe: answered right, every case
// starts at `asked`. On a border stage (its description's `tour.border`)
// `completed` shows the case and asks the border the step uses, and `asked`
// (the probe too) asks both. A stage
// passes over steps of a case learned (learns); once its demonstration has
// no more, each case practice has that was not learned, and the move after
// an occurrence where the demonstration holds none, is shown on an instance
// from practice's generator, seeded, at most two a case. Every figure comes
// from the programs, through their descriptions. The tour's place is kept
// (record.js).

import { NAMES, PROGRAMS } from "../../programs/programs.js";
import { newExercise, newTable } from "../../base/state.js";
import { FOUND, noCases, planOf } from "./plan.js";

export { FOUND };
const NO_FIGURE = ["one", FOUND, "whole"]; // cases whose step has no figure to show
export const PLAN_KINDS = ["probe", "worked", "completed", "asked"];
const INSTANCES = 2; // instances of a case, at most
export const LAST = ["table", "summary", "end"]; // steps on the demonstration's last comparison

// A new stage of program `name` at its intro: its plan; the steps shown so
// far, each { kind, k, case }, and { seed } on an instance; each case's level
// and the cases answered right at `asked`; the answers given on each run
// (the demonstration's under "", an instance's under its case and seed:
// the shifts as an exercise, the cases and the borders by step), and
// those of the run shown; its table; whether it was skipped; and kept from stage to
// stage, the programs whose stages the tour finished, each finished stage's
// result, and the results of the last tour finished.
export function newStage(name, run, blocks, { finished = [], results = {}, last = null } = {}) {
  const tour = {
    name,
    stage: NAMES.indexOf(name),
    plan: planOf(name, run, blocks),
    steps: [{ kind: "intro", k: 1 }],
    at: 0,
    levels: {},
    shown: [],
    answers: new Map(),
    instance: null,
    table: newTable(),
    skipped: false,
    finished,
    results,
    last,
    counts: null,
    asked: new Set(),
    lastVisible: 1,
    heldStep: null,
    hidesTable: false,
  };
  return onRun(tour, null);
}

// The answers of the run shown: the demonstration's, or an instance's.
export const runKey = (instance) => (instance ? `${instance.case} ${instance.seed}` : "");
export function onRun(tour, instance) {
  const key = runKey(instance);
  if (!tour.answers.has(key))
    tour.answers.set(key, { exercise: newExercise(), cases: new Map(), borders: new Map() });
  Object.assign(tour, { instance }, tour.answers.get(key));
  tour.asked = new Set(
    tour.steps
      .filter((step) => runKey(instanceOf(step)) === key && asksShiftAt(tour, step))
      .map((step) => step.k),
  );
  return tour;
}

// The instance a step is shown on, or null for the demonstration.
export const instanceOf = (step) =>
  step.seed === undefined ? null : { case: step.case, seed: step.seed };

export const stepOf = (tour) => tour.steps[tour.at];
export const isBorderStage = (tour) => Boolean(PROGRAMS[tour.name].tour.border);
export const levelOf = (tour, caseId) => tour.levels[caseId] ?? "worked";
// The cases a worked step offers: every case of the rule, and the move after
// an occurrence.
export const choicesOf = (tour) => [...PROGRAMS[tour.name].tour.cases, FOUND];
// The figure a stage asks beside the case or the shift, as its description
// names the helper that gives it: "border" or "index".
export const figureOf = (tour) => (isBorderStage(tour) ? "border" : "index");
// Whether the step asks a figure: on a border stage the border, where one
// is used; else the text index compared next, at a worked step of a stage
// whose description gives it (kept as the stage's borders are).
export const asksBorder = (tour, { kind, case: caseId }) =>
  isBorderStage(tour)
    ? ["probe", "completed", "asked"].includes(kind) && !NO_FIGURE.includes(caseId)
    : kind === "worked" && Boolean(PROGRAMS[tour.name].tour.index);
// Whether the step asks its case: a worked step, and a border stage's asked ones.
export const asksCase = (tour, { kind }) =>
  choicesOf(tour).length > 1 &&
  (kind === "worked" || (isBorderStage(tour) && (kind === "asked" || kind === "probe")));
const asksShiftAt = (tour, { kind }) =>
  ["probe", "asked", "completed"].includes(kind) && !isBorderStage(tour);

// The stage's progress in what is certain, since how many steps it takes
// depends on the answers: the cases its demonstration and instances may
// show, a number fixed from its intro, and of those the cases learned.
export function casesLearned(tour) {
  const cases = new Set([...tour.plan.map((step) => step.case), ...instanceCases(tour)]);
  return {
    learned: [...cases].filter((caseId) => tour.shown.includes(caseId)).length,
    cases: cases.size,
  };
}

// Whether the step's questions, on whichever run it was shown, were
// answered right: null where it asks none, or they are not answered.
export function answeredRight(tour, step) {
  const { exercise, cases, borders } = tour.answers.get(runKey(instanceOf(step))) ?? {};
  const answers = [];
  if (asksShiftAt(tour, step)) answers.push(exercise?.shifts.get(step.k));
  if (asksCase(tour, step)) answers.push(cases?.get(step.k));
  if (asksBorder(tour, step)) answers.push(borders?.get(step.k));
  return answers.length === 0 || answers.includes(undefined)
    ? null
    : answers.every((answer) => answer.right);
}

// The cases of a stage's rule, as it scores them: its move by one (`one`)
// for a rule with none,
// and every rule's move after an occurrence.
export const casesOf = (name) => [
  ...(PROGRAMS[name].tour.cases.length ? PROGRAMS[name].tour.cases : ["one"]),
  FOUND,
];

// The step of each case's first asking answered.
export function firstAsked(tour) {
  const firsts = [];
  for (const step of tour.steps) {
    const first =
      PLAN_KINDS.includes(step.kind) && !firsts.some((earlier) => earlier.case === step.case);
    if (first && answeredRight(tour, step) !== null) firsts.push(step);
  }
  return firsts;
}

// Whether each case met was answered right at its first asking: { case: right }.
export const firstByCase = (tour) =>
  Object.fromEntries(firstAsked(tour).map((step) => [step.case, answeredRight(tour, step)]));

// Whether case `caseId` is learned, up to the step shown: answered right at
// `asked` (or the probe); a rule's move by one, which no case tells
// apart, at two such steps right in a row, a wrong one starting the count
// again, since one right answer could be a guess that the move is one.
function learns(tour, caseId) {
  let row = 0;
  for (const step of tour.steps.slice(0, tour.at + 1).filter((each) => each.case === caseId)) {
    const right = ["probe", "completed", "asked"].includes(step.kind)
      ? answeredRight(tour, step)
      : null;
    if (right !== null) row = right ? row + 1 : 0;
  }
  return row >= (noCases(tour.name) && caseId !== FOUND ? 2 : 1);
}

// Fading, once a step is done: its case raised a level by a right answer,
// lowered by a wrong one; a right probe starts every case at `asked`.
const raise = { worked: "completed", completed: "asked", asked: "asked" };
const lower = { worked: "worked", completed: "worked", asked: "completed" };
function fade(tour, step) {
  const right = PLAN_KINDS.includes(step.kind) ? answeredRight(tour, step) : null;
  if (right === null) return;
  const caseId = step.case;
  if (
    right &&
    (step.kind === "probe" || step.kind === "asked") &&
    !tour.shown.includes(caseId) &&
    learns(tour, caseId)
  ) {
    tour.shown.push(caseId);
  }
  if (step.kind === "probe") {
    if (right)
      for (const each of [...PROGRAMS[tour.name].tour.cases, FOUND, "one"])
        tour.levels[each] = "asked";
    return;
  }
  let level = (right ? raise : lower)[levelOf(tour, caseId)];
  if (level === "completed" && NO_FIGURE.includes(caseId)) level = right ? "asked" : "worked";
  tour.levels[caseId] = level;
}

// The cases a stage may show on instances: those practice has (a rule with
// no cases, its one move), then the move after an occurrence where the
// demonstration holds none.
function instanceCases(tour) {
  const met = tour.plan.some((step) => step.case === FOUND);
  return [
    ...(PROGRAMS[tour.name].practice?.cases ?? (noCases(tour.name) ? ["one"] : [])),
    ...(met ? [] : [FOUND]),
  ];
}

// The kind of a step of case `caseId` at comparison k of a run of `count`: its
// case's level; but where a worked step asks the text index compared next,
// the run's last comparison, with none after it, is asked.
export function kindAt(tour, caseId, k, count) {
  const level = levelOf(tour, caseId);
  return level === "worked" && !isBorderStage(tour) && PROGRAMS[tour.name].tour.index && k === count
    ? "asked"
    : level;
}

// The next instance to show: of the first of those cases that was not
// answered right at `asked`, with fewer than two instances shown; its seed
// 1, then 101, apart by more than the seeds the generator may pass over.
function nextInstance(tour) {
  const cases = instanceCases(tour);
  const shownOn = (caseId) =>
    tour.steps.filter((step) => step.seed !== undefined && step.case === caseId).length;
  const caseId = cases.find((each) => !tour.shown.includes(each) && shownOn(each) < INSTANCES);
  return caseId === undefined
    ? null
    : { kind: "instance", k: 1, case: caseId, seed: 1 + 100 * shownOn(caseId) };
}

// The step after the one shown, appended to the stage's steps; null after
// the stage's summary (the last stage's end). An instance's step is
// "instance" until its run is opened (keptStage); a step on the
// demonstration's last comparison is at k 0 until it is shown there.
export function nextStep(tour, blocks) {
  const step = stepOf(tour);
  fade(tour, step);
  let next;
  const last = tour.instance ? 0 : blocks.length;
  if (step.kind === "end" || (step.kind === "summary" && tour.stage < NAMES.length - 1))
    return null;
  if (step.kind === "summary") next = { kind: "end", k: last };
  else if (step.kind === "table" || tour.skipped) next = { kind: "summary", k: last };
  else {
    const taken = tour.steps.filter(
      (earlier) => PLAN_KINDS.includes(earlier.kind) && earlier.seed === undefined,
    );
    const from =
      taken.length === 0 ? 0 : tour.plan.findIndex((planned) => planned.k === taken.at(-1).k) + 1;
    // A rule with no cases asks its last comparison whatever was learned.
    const left = tour.plan
      .slice(from)
      .filter(
        (planned) =>
          !tour.shown.includes(planned.case) || (noCases(tour.name) && planned.k === blocks.length),
      );
    if (left.length > 0 && step.seed === undefined) {
      next = {
        kind: taken.length === 0 ? "probe" : kindAt(tour, left[0].case, left[0].k, blocks.length),
        k: left[0].k,
        case: left[0].case,
      };
    } else
      next = nextInstance(tour) ?? {
        kind: PROGRAMS[tour.name].table ? "table" : "summary",
        k: last,
      };
  }
  if (next.kind === "summary") tour.results[tour.name] = resultOf(tour);
  tour.steps.push(next);
  tour.at = tour.steps.length - 1;
  return next;
}

// Whether the step is shown on another run than the one shown, which its
// own opening then shows.
export const elsewhere = (tour, step) =>
  runKey(instanceOf(step)) !== runKey(tour.instance) ||
  (LAST.includes(step.kind) && tour.instance !== null);

// A stage's result: its questions answered right at first asking, the cases
// shown at `asked`, each case's first answer and what was given there.
function resultOf(tour) {
  const answers = [...tour.answers.values()]
    .flatMap(({ exercise, cases, borders }) => [
      ...exercise.shifts.values(),
      ...cases.values(),
      ...borders.values(),
    ])
    .concat([...tour.table.graded.values()]);
  const givenAt = (step) => {
    const { exercise, cases, borders } = tour.answers.get(runKey(instanceOf(step)));
    const [shift, border] = [exercise.shifts.get(step.k), borders.get(step.k)];
    return {
      step,
      shift: shift && (shift.shown ? null : shift.guess),
      choice: cases.get(step.k)?.choice,
      border: border && (border.shown ? null : border.given),
    };
  };
  return {
    right: answers.filter((answer) => answer.right).length,
    count: answers.length,
    shown: [...tour.shown],
    cases: firstByCase(tour),
    firsts: firstAsked(tour).map(givenAt),
  };
}

// Skips the rest of the stage, to its summary, which says so.
export function skipStage(tour, blocks) {
  tour.skipped = true;
  tour.results[tour.name] = resultOf(tour);
  tour.steps.push({ kind: "summary", k: tour.instance ? 0 : blocks.length });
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
  return (
    (!asksShiftAt(tour, step) || tour.exercise.shifts.has(step.k)) &&
    (!asksCase(tour, step) || tour.cases.has(step.k)) &&
    (!asksBorder(tour, step) || tour.borders.has(step.k))
  );
}

// What the learner may see at the step shown: no comparison after it; at a
// step that asks why it moved, or a border, nothing of the explanation
// before the answer (on a border stage its move neither, which gives the
// border away); a kept table not before its stage's table is built.
export function placeStep(tour) {
  const step = stepOf(tour);
  const { kind, k } = step;
  if (asksShiftAt(tour, step)) tour.asked.add(k);
  if (kind === "summary" && !tour.skipped && !tour.finished.includes(tour.name))
    tour.finished.push(tour.name);
  tour.lastVisible = ["table", "summary", "end"].includes(kind) ? Infinity : k;
  const waiting =
    (asksCase(tour, step) && !tour.cases.has(k)) ||
    (asksBorder(tour, step) && !tour.borders.has(k));
  tour.heldStep = waiting ? { k, move: isBorderStage(tour) && kind !== "worked" } : null;
  tour.hidesTable = isBorderStage(tour) && !["summary", "end"].includes(kind);
}

// The learner's answer to why the pattern moved, or to the border asked,
// at the step shown; the first counts.
export function answerCase(tour, choice, right) {
  if (!tour.cases.has(stepOf(tour).k)) tour.cases.set(stepOf(tour).k, { choice, right });
  placeStep(tour);
}
export function answerBorder(tour, given, right, shown = false) {
  if (!tour.borders.has(stepOf(tour).k)) tour.borders.set(stepOf(tour).k, { given, right, shown });
  placeStep(tour);
}
