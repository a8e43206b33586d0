// Each learner their own exercise: in a course every learner would otherwise
// meet the same demonstration, and one learner's answers would be
// everyone's. An address with instance=learner (predicting or building), and
// practice in a course where the address names no seed, draws its exercise
// from practice's generator, of the address's case where it names one, from
// a seed made of the learner's id and the item (program, mode and case): the
// same learner draws the same exercise at every launch and resume, another
// learner another. Outside a course every visitor is the same learner, "".

import { PROGRAMS } from "../programs/programs.js";
import { exerciseProblem } from "./practice.js";
import { readAddress } from "../base/state.js";
import { code, words } from "../base/i18n.js";

// The learner, as the course names them (drawFor), or null outside a course.
let learner = null;
export const drawFor = (id) => {
  learner = id;
};

// FNV-1a, 32 bits, over the learner's id and the item.
function learnerSeed(name, mode, practised) {
  let hash = 0x811c9dc5;
  for (const c of `${learner ?? ""}\n${name} ${mode} ${practised ?? ""}`) {
    hash = Math.imul(hash ^ c.charCodeAt(0), 0x01000193) >>> 0;
  }
  return hash;
}

// The seed of a practice exercise whose address names none: the learner's
// own in a course, or where the address asks for it, else one picked now.
export const seedOf = (name, practised, asked) =>
  learner === null && !asked.learner
    ? crypto.getRandomValues(new Uint32Array(1))[0]
    : learnerSeed(name, "practice", practised);

// Whether an address draws its exercise from the learner.
export function drawsFromLearner(address) {
  const { mode, input, practice } = readAddress(address);
  return (
    input === null &&
    ((practice.learner && ["predict", "build"].includes(mode)) ||
      (mode === "practice" && practice.seed === null))
  );
}

// The learner's own exercise to predict or build (`mode`), made by
// `makeFrom` as practice makes one: its input and what it was drawn for
// (`drawn`, its case), or a problem to say, or null once the opening is not
// the latest. A case of a program with none to practise is said, and any
// exercise drawn.
export async function learnersExercise(name, asked, mode, makeFrom, current, notices) {
  let practised = asked.case;
  if (practised !== null && !PROGRAMS[name].practice) {
    notices.push(words("open.noPractice", { name: code(name) }));
    practised = null;
  }
  const problem =
    practised === null ? null : exerciseProblem(name, { case: practised, seed: null }, "practice");
  if (problem) return { problem };
  const drawn = await exerciseMade(
    makeFrom,
    name,
    practised,
    learnerSeed(name, mode, practised),
    current,
  );
  if (drawn === null || drawn.problem) return drawn;
  return {
    input: { text: drawn.made.text, pattern: drawn.made.pattern },
    drawn: { case: practised },
  };
}

// The exercise `makeFrom` makes of a case (null: any) from a seed, as
// { made }; or { problem } to say, where making it failed or found none; or
// null once the opening is not the latest.
export async function exerciseMade(makeFrom, name, practised, seed, current) {
  let made = null;
  try {
    made = await makeFrom(name, practised, seed, current);
  } catch (error) {
    if (current()) return { problem: words("open.noExercise", { error: code(error.message) }) };
  }
  if (!current()) return null;
  if (made === null)
    return { problem: words("open.notFound", { case: code(practised ?? "*"), seed }) };
  return { made };
}
