// The tour as a course keeps it: what was answered and on which run, never
// whether it was right, nor the levels and results worked out from that.
// Given back, it is earned again: each answer graded on its run, and the
// stage's steps taken again from its intro by the tour's own rules
// (nextStep), so that its levels and result are the programs' verdicts; a
// step those rules would not have taken refuses the state. Each stage
// finished before keeps what was given at each case's first asking, graded
// again likewise.

import { NAMES, PROGRAMS } from "../../programs/programs.js";
import { gradeShiftOn } from "../predict.js";
import { gradeOf } from "../build.js";
import { firstOfCase, stageRecord } from "./record.js";
import {
  LAST,
  PLAN_KINDS,
  answeredRight,
  figureOf,
  firstAsked,
  firstByCase,
  instanceOf,
  kindAt,
  newStage,
  nextStep,
  onRun,
  runKey,
  skipStage,
  stepOf,
} from "./tour.js";

// What was given on each run of a stage, by its key: the shifts (null when
// shown), the cases chosen and the borders (null when shown), by step.
const given = ({ exercise, cases, borders }) => ({
  shifts: [...exercise.shifts].map(([k, { guess, shown }]) => [k, shown ? null : guess]),
  cases: [...cases].map(([k, { choice }]) => [k, choice]),
  borders: [...borders].map(([k, { given: value, shown }]) => [k, shown ? null : value]),
});

// The tour's state for a course: its stage's steps and answers, its
// table's entries given, and each stage finished before, what was given at
// each case's first asking.
export const tourState = (tour) => ({
  name: tour.name,
  steps: tour.steps,
  at: tour.at,
  skipped: tour.skipped,
  finished: tour.finished,
  answers: [...tour.answers].map(([key, run]) => [key, given(run)]),
  graded: [...tour.table.graded].map(([key, grade]) => [key, grade.given]),
  firsts: Object.fromEntries(
    Object.entries(tour.results)
      .filter(([name]) => name !== tour.name)
      .map(([name, result]) => [name, result.firsts ?? []]),
  ),
});

// The runs a state's answers were given on, by stage and key: each
// demonstration, and each instance its steps name.
export function runsOf(saved) {
  const keys = [
    [saved.name, ""],
    ...saved.steps.map((step) => [saved.name, runKey(instanceOf(step))]),
    ...Object.entries(saved.firsts).flatMap(([name, firsts]) => [
      [name, ""],
      ...firsts.map(({ step }) => [name, runKey(instanceOf(step))]),
    ]),
  ];
  return [...new Map(keys.map(([name, key]) => [`${name} ${key}`, { name, key }])).values()];
}

// An answer graded on its run (`ran`, { run, blocks }) as the tour grades
// it: a shift by the program's move, a case by the step's own, a border or
// index by the program's figure; one shown earns nothing.
function grade(tour, ran, step, kind, value) {
  const [{ run, blocks }, { k }] = [ran, step];
  if (kind === "shifts")
    return value === null
      ? { guess: null, right: false, shown: true, slips: [] }
      : gradeShiftOn(run, blocks, k, value);
  if (kind === "cases") return { choice: value, right: value === step.case };
  const figure = PROGRAMS[tour.name].tour[figureOf(tour)](run, blocks[k - 1], blocks, k);
  return value === null
    ? { given: "", right: false, shown: true }
    : { given: value, right: Number(value) === figure };
}

// Gives a stage each run's answers, graded at the step of that run that
// asked them; an answer on a run or at a step not taken refuses the state.
function giveAnswers(tour, steps, answers, runOf) {
  for (const [key, some] of answers) {
    const on = steps.find((step) => runKey(instanceOf(step)) === key);
    if (!on) throw new Error(`no step on the run "${key}"`);
    onRun(tour, instanceOf(on));
    for (const kind of ["shifts", "cases", "borders"]) {
      for (const [k, value] of some[kind]) {
        const step = steps.find(
          (taken) =>
            taken.k === k && runKey(instanceOf(taken)) === key && PLAN_KINDS.includes(taken.kind),
        );
        if (!step || !(Number.isInteger(value) || typeof value === "string" || value === null)) {
          throw new Error(`no answer ${value} at step ${k}`);
        }
        const answer = grade(tour, runOf(tour.name, key), step, kind, value);
        if (kind === "shifts")
          [tour.exercise.shifts, tour.exercise.first.shifts].forEach((into) => into.set(k, answer));
        else tour[kind].set(k, answer);
      }
    }
  }
  onRun(tour, null);
}

// A stage finished before: what was given at each case's first asking,
// graded again, as its result.
function earnedResult(name, firsts, runOf) {
  const { run, blocks } = runOf(name, "");
  const tour = newStage(name, run, blocks);
  const steps = firsts.map(({ step }) => step);
  const byRun = new Map();
  for (const { step, shift, choice, border } of firsts) {
    const key = runKey(instanceOf(step));
    if (!byRun.has(key)) byRun.set(key, { shifts: [], cases: [], borders: [] });
    if (shift !== undefined) byRun.get(key).shifts.push([step.k, shift]);
    if (choice !== undefined) byRun.get(key).cases.push([step.k, choice]);
    if (border !== undefined) byRun.get(key).borders.push([step.k, border]);
  }
  giveAnswers(tour, steps, byRun, runOf);
  tour.steps = steps;
  const right = firstAsked(tour).filter((step) => answeredRight(tour, step));
  return {
    right: right.length,
    count: steps.length,
    cases: firstByCase(tour),
    firsts,
    shown: right.filter((step) => ["probe", "asked"].includes(step.kind)).map((step) => step.case),
  };
}

// Whether a step the state names is the one the tour's rules take next
// (`next`): the same; the same instance, opened at its case's first step at
// the level its case had; or the same last step, on the demonstration's
// last comparison.
function sameStep(tour, next, step, runOf, blocks) {
  if (next.kind === "instance" && step.kind === "instance")
    return step.case === next.case && step.seed === next.seed;
  if (next.kind === "instance") {
    const { run, blocks: its } = runOf(tour.name, runKey(instanceOf(step)));
    return (
      step.case === next.case &&
      step.kind === kindAt(tour, next.case, step.k, its.length) &&
      step.seed >= next.seed &&
      step.k === firstOfCase(tour.name, run, its, step.case)
    );
  }
  if (LAST.includes(next.kind))
    return step.kind === next.kind && [0, blocks.length].includes(step.k);
  return (
    step.kind === next.kind &&
    step.k === next.k &&
    step.case === next.case &&
    step.seed === undefined
  );
}

// The stage a course gave back, earned again on its runs (`runOf(name,
// key)`, each { run, blocks }), as the tour keeps it; an error where the
// state is not one the tour could have left.
export function earnedStage(saved, runOf) {
  const results = Object.fromEntries(
    Object.entries(saved.firsts)
      .filter(([name]) => NAMES.includes(name) && name !== saved.name)
      .map(([name, firsts]) => [name, earnedResult(name, firsts, runOf)]),
  );
  const { run, blocks } = runOf(saved.name, "");
  const finished = saved.finished.filter((name) => NAMES.includes(name) && name !== saved.name);
  const tour = newStage(saved.name, run, blocks, { finished, results });
  giveAnswers(tour, saved.steps.slice(0, saved.at + 1), saved.answers, runOf);
  const entries = new Map(
    (PROGRAMS[saved.name].table?.entries(run, blocks) ?? []).map((entry) => [entry.key, entry]),
  );
  for (const [key, value] of saved.graded)
    if (entries.has(key)) tour.table.graded.set(key, gradeOf(entries.get(key), value));
  for (let i = 1; i <= saved.at; i++) {
    const step = saved.steps[i];
    tour.instance = instanceOf(stepOf(tour));
    // A stage skipped goes to its summary from the step it was skipped at.
    const next =
      saved.skipped && step.kind === "summary" && !tour.skipped
        ? (skipStage(tour, blocks), stepOf(tour))
        : nextStep(tour, blocks);
    if (next === null || !sameStep(tour, next, step, runOf, blocks))
      throw new Error(`the tour would not take step ${i}`);
    tour.steps[i] = step;
    if (step.kind === "summary" && !tour.skipped) tour.finished.push(saved.name);
  }
  onRun(tour, null);
  return stageRecord(tour);
}
