// The learner's work on what is shown, as a course records it: a score from
// 0 to 1, whether it is complete, and a state, the text a course keeps and
// gives back to bring the learner to the same place and answers. A state
// says what was answered, never whether it was right: its answers are graded
// again by the page as they are given back.

import { NAMES, PROGRAMS } from "../programs/programs.js";
import { allowed } from "../views/input.js";
import {
  asksShift,
  asksTable,
  finished,
  pendingShift,
  pendingTable,
  lastVisibleStep,
} from "../base/exercise.js";
import {
  IN_A_ROW,
  earns as earnsRow,
  isProof,
  recordOf,
  restoreRecord,
} from "../modes/practice.js";
import { gradeShift, gradeTable, nextShift } from "../modes/predict.js";
import { gradeOf } from "../modes/build.js";
import { keepRecord } from "../modes/tour/record.js";
import { earnedStage, runsOf, tourState } from "../modes/tour/earned.js";
import { readBlocks } from "../base/blocks.js";
import { runEntry, runMain } from "../base/run.js";
import { casesOf, figureOf, firstByCase, instanceOf } from "../modes/tour/tour.js";
import { makeFrom, openAddress } from "../open.js";
import {
  addressAt,
  answerShiftAt,
  answerTableAt,
  beginOpening,
  building,
  gradeEntryAt,
  modeShown,
  predicting,
  readAddress,
  restartExercise,
  state,
} from "../base/state.js";

const PAGE = "string-matching-demos"; // marks a state as this page's
const LONGEST = 4096; // characters of a state: what SCORM 1.2's suspend_data holds

const rightOf = (answers) => [...answers.values()].filter((answer) => answer.right).length;

// Each question's first answer on the run shown, in the order asked, as a
// course's gradebook reports it: its id (program, mode and step, or the
// tour's stage and step), its type, the answer given and the right one,
// whether it was right, and the slip it matched.
const slipOf = (answer) => (answer.slips?.[0] ? `slip-${answer.slips[0].id}` : null);
// A shift predicted at step k: the program moves the pattern to the right one.
const shiftAnswer = (id, k, { shown, guess, right, ...answer }) => ({
  id,
  type: "numeric",
  response: shown ? "" : String(guess),
  correct: String(nextShift(k)),
  right,
  slip: slipOf(answer),
});

// The right answer to whether the table holds a prefix's border, from the
// learner's: the same "yes" or "no" where graded right, the other where not.
const rightTableAnswer = ({ yes, right }) => (yes === right ? "yes" : "no");

function firstAnswers(mode) {
  const { name } = state;
  if (mode === "build") {
    return [...state.build.graded].map(([key, { given, right }]) => ({
      id: `${name}-build-${key}`,
      type: "numeric",
      response: given,
      correct: String(state.build.entries.get(key).value),
      right,
    }));
  }
  if (mode === "tour") return tourAnswers(state.tour);
  const { shifts, tables } = state.predict.first;
  const asked = [...tables].map(([k, answer]) => ({
    k,
    id: `${name}-${mode}-${k}-table`,
    type: "choice",
    response: answer.yes ? "yes" : "no",
    correct: rightTableAnswer(answer),
    right: answer.right,
    slip: slipOf(answer),
  }));
  for (const [k, answer] of shifts)
    asked.push({ k, ...shiftAnswer(`${name}-${mode}-${k}`, k, answer) });
  return asked.sort((a, b) => a.k - b.k || (a.type === "choice" ? -1 : 1));
}

// The tour's first answers on the run shown, by its stage's steps: the case
// chosen, the shift, the border or index asked.
function tourAnswers(tour) {
  const asked = [];
  tour.steps.forEach((step, i) => {
    if (!step.case || JSON.stringify(instanceOf(step)) !== JSON.stringify(tour.instance)) return;
    const id = `tour-${tour.name}-${i + 1}`;
    const [chosen, shift, border] = [
      tour.cases.get(step.k),
      tour.exercise.first.shifts.get(step.k),
      tour.borders.get(step.k),
    ];
    if (chosen)
      asked.push({
        id,
        type: "choice",
        response: chosen.choice,
        correct: step.case,
        right: chosen.right,
      });
    if (shift) asked.push(shiftAnswer(id, step.k, shift));
    if (border) {
      // a border stage's border, or the text index compared next
      const figure = figureOf(tour);
      asked.push({
        id: `${id}-${figure}`,
        type: "numeric",
        response: border.given,
        correct: String(
          PROGRAMS[tour.name].tour[figure](
            state.run,
            state.blocks[step.k - 1],
            state.blocks,
            step.k,
          ),
        ),
        right: border.right,
      });
    }
  });
  return asked;
}

// The tour's score: for each of its stages, the share of its rule's
// cases answered right at their first asking, averaged.
function tourScore(tour) {
  const cases = Object.fromEntries(
    Object.entries(tour.results).map(([name, result]) => [name, result.cases ?? {}]),
  );
  cases[tour.name] = firstByCase(tour);
  return (
    NAMES.reduce(
      (sum, name) =>
        sum +
        casesOf(name).filter((one) => cases[name]?.[one] === true).length / casesOf(name).length,
      0,
    ) / NAMES.length
  );
}

// Each mode's work written into `work`, with its score, whether it is
// complete, and how many answers it holds.
function tourWork(work) {
  const { tour } = state;
  work.tour = tourState(tour);
  return {
    score: tourScore(tour),
    complete: tour.finished.includes(NAMES.at(-1)),
    count: tour.steps.length + tour.finished.length - 1,
  };
}

function buildWork(work) {
  const { entries, graded, worked } = state.build;
  work.entries = [...graded]
    .filter(([, { given }]) => /^-?\d{1,3}$/.test(given))
    .map(([key, { given }]) => [key, given]);
  return {
    score: rightOf(graded) / (entries.size - worked.size),
    complete: graded.size + worked.size === entries.size,
    count: graded.size,
  };
}

function predictWork(work, mode) {
  const { shifts, tables, first } = state.predict;
  work.shifts = [...shifts].map(([k, { guess }]) => [k, guess]);
  if (tables.size) work.tables = [...tables].map(([k, { yes }]) => [k, yes]);
  // The first answers, where trying again changed them.
  const firstOf = (answers) => [...answers].map(([k, { guess, yes }]) => [k, guess ?? yes]);
  if (first.shifts.size > shifts.size || first.tables.size > tables.size) {
    Object.assign(work, {
      firstShifts: firstOf(first.shifts),
      firstTables: firstOf(first.tables),
    });
  }
  const count = first.shifts.size + first.tables.size + shifts.size + tables.size;
  if (mode !== "practice") {
    const questions =
      state.blocks.filter((_, i) => asksShift(i + 1)).length +
      state.blocks.filter((_, i) => asksTable(i + 1)).length;
    const right = rightOf(first.shifts) + rightOf(first.tables);
    return { score: questions ? right / questions : 0, complete: finished(), count };
  }
  // The case's record goes with it as answers: those of its row, and the
  // exercise's own seed if it has counted.
  const { row, mastered, seeds, proof } = recordOf(state.name, state.practice.case);
  work.record = { proof, seeds: seeds.filter((seed) => seed === state.practice.seed) };
  return { score: mastered ? 1 : row / IN_A_ROW, complete: mastered, count };
}

// The work on the run shown, in its mode, or null while viewing or opening
// and where nothing can be answered: { score, complete, state, answered,
// answers }, `answered` telling one set of answers from another, and null
// before the first, `answers` each question's first answer. The tour's
// record is its stage's, and a practised case's its own, as the page keeps
// them; a table's value too long for any entry is not kept.
export function workShown() {
  const mode = modeShown();
  if (!mode || state.loading !== null || (mode === "build" && state.build.entries === null))
    return null;
  const work = { page: PAGE, address: addressAt(Math.max(state.k, 1)) };
  const workOf = { tour: tourWork, build: buildWork }[mode] ?? predictWork;
  const { score, complete, count } = workOf(work, mode);
  const text = JSON.stringify(work);
  // Answers come nowhere near the limit (a text of 80 characters asks at most
  // 81 shifts and 80 table questions); a state past it, made so by a long
  // value typed into the tour's table, keeps its place alone.
  const kept =
    text.length <= LONGEST ? text : JSON.stringify({ page: PAGE, address: work.address });
  return {
    score,
    complete,
    state: kept,
    answers: firstAnswers(mode),
    answered: count > 0 ? JSON.stringify({ ...work, address: addressAt(1) }) : null,
  };
}

// A state read: null for anything that is not wholly a state of the page's
// own (too long, not JSON, carrying markup, naming a program, mode or input
// the page has not, answers of another form), which is then ignored.
function readWork(text) {
  if (typeof text !== "string" || text.length > LONGEST || /[<>]/.test(text)) return null;
  let work;
  try {
    work = JSON.parse(text);
  } catch {
    return null;
  }
  if (work?.page !== PAGE || typeof work.address !== "string" || !work.address.startsWith("#"))
    return null;
  const { name, input, mode, practice } = readAddress(work.address);
  const pairs = (list, isKey, isValue) =>
    list === undefined ||
    (Array.isArray(list) &&
      list.every(
        (pair) => Array.isArray(pair) && pair.length === 2 && isKey(pair[0]) && isValue(pair[1]),
      ));
  const isStep = (k) => Number.isInteger(k) && k >= 1;
  const ok =
    NAMES.includes(name) &&
    mode !== "" &&
    (input === null || allowed(input)) &&
    pairs(work.shifts, isStep, (guess) => Number.isInteger(guess) && guess >= 0) &&
    pairs(work.tables, isStep, (yes) => typeof yes === "boolean") &&
    pairs(work.firstShifts, isStep, (guess) => Number.isInteger(guess) && guess >= 0) &&
    pairs(work.firstTables, isStep, (yes) => typeof yes === "boolean") &&
    pairs(
      work.entries,
      (key) => typeof key === "string",
      (given) => typeof given === "string",
    ) &&
    (mode === "tour") === (work.tour?.name === name) &&
    (mode === "practice"
      ? isProof(work.record?.proof) &&
        Array.isArray(work.record.seeds) &&
        work.record.seeds.every(Number.isInteger) &&
        PROGRAMS[name].practice?.cases.includes(practice.case)
      : work.record === undefined);
  return ok ? work : null;
}

// Gives a state's answers to the run just opened, graded as the learner's
// are: each shift and table question only at a step that asks it, once the
// steps before it may be seen; each entry of the table built. Gives the step
// the state was at.
function giveBack(
  { address, shifts = [], tables = [], entries = [], firstShifts, firstTables = [] },
  k,
) {
  const give = (given, yeses) => {
    const [guesses, answers] = [new Map(given), new Map(yeses)];
    for (let at = 1; predicting() && at <= lastVisibleStep(); at++) {
      if (answers.has(at) && pendingTable(at)) answerTableAt(at, gradeTable(at, answers.get(at)));
      if (guesses.has(at) && pendingShift(at) && !pendingTable(at))
        answerShiftAt(at, gradeShift(at, guesses.get(at)));
    }
  };
  // The first answers, where trying again changed them, then the answers since.
  if (firstShifts) {
    give(firstShifts, firstTables);
    restartExercise();
  }
  give(shifts, tables);
  const { table } = PROGRAMS[state.name];
  if (building() && table) {
    const built = new Map(
      table.entries(state.run, state.blocks).map((entry) => [entry.key, entry]),
    );
    for (const [key, given] of entries)
      if (built.has(key)) gradeEntryAt(key, gradeOf(built.get(key), given));
  }
  return Number(readAddress(address).step) || k;
}

// Whether an address is on the assignment a course launched (an address):
// its program, input, mode and, practising, case; any seed of that case;
// on the tour, any of its stages.
export function onAssignment(address, assignment) {
  const [one, other] = [readAddress(address), readAddress(assignment)];
  if (other.mode === "tour") return one.mode === "tour"; // the tour goes through every program
  return (
    one.name === other.name &&
    one.mode === other.mode &&
    JSON.stringify(one.input) === JSON.stringify(other.input) &&
    (one.mode !== "practice" || one.practice.case === other.practice.case)
  );
}

// Each exercise of a practised case's row, as a state gives its answers,
// graded again on its run: whether it earns its place.
async function earned(name, practised, { proof }) {
  const earns = [];
  for (const [seed, shifts, tables] of proof) {
    const exercise = await exerciseRun(name, practised, seed).catch(() => null);
    earns.push(
      exercise !== null &&
        earnsRow(exercise.run, exercise.blocks, practised, new Map(shifts), new Map(tables)),
    );
  }
  return earns;
}

// The run of the exercise of a program's case made from `seed`, or null
// where that seed makes none of the case.
async function exerciseRun(name, practised, seed) {
  const made = await makeFrom(name, practised, seed, () => true);
  if (made?.seed !== seed) return null;
  const run = await runEntry(name, made.text, made.pattern);
  return { run, blocks: readBlocks(run) };
}

// The tour's stage a state gives back, earned again on the runs its
// answers were given on (the tour's and practice's instances are made again
// from their seeds), as the tour keeps it.
async function earnedTour(saved) {
  const runs = new Map();
  for (const { name, key } of runsOf(saved)) {
    const [one, seed] = key.split(" ");
    const ran =
      key === ""
        ? await runMain(name).then((run) => ({ run, blocks: readBlocks(run) }))
        : await exerciseRun(name, one, Number(seed));
    runs.set(`${name} ${key}`, ran);
  }
  return earnedStage(saved, (name, key) => runs.get(`${name} ${key}`) ?? null);
}

// Opens a state's place with its answers, where it is on the assignment,
// once a practised case's row or the tour's stage is earned again from its
// answers; says whether it was the page's, and where the tour's answers
// turn out not to be the tour's, `refuse()`s it and opens the assignment
// afresh.
export function restoreWork(text, assignment, refuse) {
  const work = readWork(text);
  if (work === null || !onAssignment(work.address, assignment)) return false;
  const { name, practice } = readAddress(work.address);
  history.replaceState(null, "", work.address);
  beginOpening(name); // no opening before this one shows its step meanwhile
  const open = () => openAddress((k) => giveBack(work, k));
  if (work.record) {
    earned(name, practice.case, work.record)
      .then((earns) => restoreRecord(name, practice.case, work.record, earns))
      .finally(open);
  } else if (work.tour) {
    earnedTour(work.tour).then(
      (record) => {
        keepRecord(record);
        open();
      },
      (error) => {
        console.warn(`The tour's saved state was refused: ${error.message}`);
        refuse();
        history.replaceState(null, "", assignment);
        openAddress();
      },
    );
  } else open();
  return true;
}
