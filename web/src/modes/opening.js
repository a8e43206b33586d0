// What an address opens beyond a program's own demonstration: an exercise
// to practise a case, the learner's own to predict or build, or the tour's
// instance, each made by practice's maker of exercises (instances.js, in the
// later bundle) from a seed.

import { loadBundle } from "../base/bundles.js";
import { chosenCase, exerciseProblem, showCases } from "./practice.js";
import { exerciseMade, learnersExercise, seedOf } from "./learner.js";
import { keptInstance } from "./tour/record.js";
import { PROGRAMS } from "../programs/programs.js";
import { practiceAddress } from "../base/state.js";
import { code, words } from "../base/i18n.js";

// The maker of exercises to practise a case (instances.js, in the later
// bundle), registered once that bundle is loaded.
let makeExercise = null;
export const makeExercisesWith = (maker) => {
  makeExercise = maker;
};

// Makes an exercise of a program's case from a seed, once the later bundle
// holds the maker: its text and pattern, or null.
export const makeFrom = (name, practised, seed, current) =>
  loadBundle("later.js").then(() =>
    current() ? makeExercise(name, practised, seed, current) : null,
  );

// The exercise an address asks for, made from its seed (when it names none,
// the learner's or one picked now, written into the address): its case, its
// seed and its text and pattern; or a problem to say, or null once the
// opening is not the latest.
async function exerciseOf(name, asked, current, notices, mode = "practice") {
  const practised = asked.case ?? chosenCase(name);
  const problem = exerciseProblem(name, { ...asked, case: practised }, mode);
  if (problem) return { problem };
  let seed = asked.seed === null ? seedOf(name, practised, asked) : Number(asked.seed);
  if (asked.case === null || asked.seed === null) {
    history.replaceState(null, "", practiceAddress(name, 1, { case: practised, seed }, mode));
  }
  const drawn = await exerciseMade(makeFrom, name, practised, seed, current);
  if (drawn === null || drawn.problem) return drawn;
  const { made } = drawn;
  if (made.seed !== seed) {
    notices.push(words("open.nextSeed", { seed, case: code(practised), next: made.seed }));
    seed = made.seed;
    history.replaceState(null, "", practiceAddress(name, 1, { case: practised, seed }, mode));
  }
  return { practice: { case: practised, seed }, input: { text: made.text, pattern: made.pattern } };
}

// The input a mode opens on, beyond the address's own: an exercise to
// practise a case, the learner's own to predict or build, or the tour's
// instance where its kept stage is at it (anything else on the tour opens
// the demonstration). Null once the opening is not the latest.
export async function exerciseFor(opened, current) {
  const { name, mode, asksPractice, present, notices } = opened;
  let [input, practice, problem, drawn, instance] = [opened.input, null, null, null, null];
  if (mode === "practice" && !PROGRAMS[name].practice) {
    notices.push(words("open.noPractice", { name: code(name) }));
  } else if (
    mode === "practice" ||
    (asksPractice.learner && ["predict", "build"].includes(mode) && !input && !present)
  ) {
    if (mode === "practice") showCases(name, asksPractice.case ?? chosenCase(name));
    const exercise = await (mode === "practice"
      ? exerciseOf(name, asksPractice, current, notices)
      : learnersExercise(name, asksPractice, mode, makeFrom, current, notices));
    if (exercise === null) return null;
    ({ practice = null, input = null, problem = null, drawn = null } = exercise);
  }
  const kept = mode === "tour" ? keptInstance(name) : null;
  if (kept && String(kept.seed) === asksPractice.seed && kept.case === asksPractice.case) {
    const exercise = await exerciseOf(name, asksPractice, current, notices, "tour");
    if (exercise === null) return null;
    ({ input = null, problem = null } = exercise);
    instance = exercise.practice ?? null;
  }
  return { input, practice, problem, drawn, instance };
}
