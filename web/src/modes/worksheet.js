// A worksheet (mode=worksheet): exercises of a program's case, made by
// practice's generator, to work on paper or on screen. Each shows its text
// and pattern as the program's first block prints them, under the text's
// indices, and under them a row on the text's grid for each box, to write
// the pattern in where the box's shift puts it; then the run's moves in
// order: those of the sheet's case as boxes, marked, with at most as many
// others, the rest printed as given; and, where the rule consults one, its
// table to fill. The instructions state the program's conventions that the
// answers depend on. On screen, Check grades an exercise's shifts by the
// program's run, naming the slip a wrong one matches; nothing is reported to
// a course. Printed, no control is, and the answer key follows on a page of
// its own: each exercise's shifts, drawn in its rows, and its table, every
// figure from the program's run.

import { $, cell, columnHead, nextTask } from "../base/dom.js";
import { LEAD } from "../base/blocks.js";
import { PROGRAMS, largestShift, ofCase } from "../programs/programs.js";
import { movesAfter } from "../base/exercise.js";
import { gradeShiftOn, shiftAfter } from "./predict.js";
import { slipElements } from "./slips.js";
import { ruler } from "../views/block-view.js";
import { chosenCase, exerciseProblem } from "./practice.js";
import { openWorksheet, state, worksheetAddress } from "../base/state.js";
import { code, showWords, t, words } from "../base/i18n.js";
import { wholeNumber } from "../base/number.js";

const SHEET = { count: 6, most: 12 }; // exercises on a sheet: by default, at most
const MARK = "★"; // a box of the sheet's case, seen without colour and printed

const element = (tag, properties = {}, ...children) => {
  const made = Object.assign(document.createElement(tag), properties);
  made.append(...children);
  return made;
};

// A rule's table, its keys over its entries: blank to fill, or in the key
// filled with the program's values.
function tableOf(name, entries, filled) {
  const [keysHead, rowHead] = PROGRAMS[name].table.heads();
  const row = (head, cells) =>
    element("tr", {}, element("th", { scope: "row" }, ...head), ...cells);
  return element(
    "table",
    { className: "sheet-table", dir: "ltr" },
    row(
      keysHead,
      entries.map((entry) => columnHead(entry.key === " " ? "␣" : entry.key)),
    ),
    row(
      rowHead,
      entries.map((entry) => cell(filled ? String(entry.value) : "")),
    ),
  );
}

// An exercise's shifts graded, each on a line: right, or what the rule
// gives, with the slips a wrong one matches; a box left empty is said so.
function check(form, { run, blocks, asked }) {
  const inputs = [...form.querySelectorAll("input")];
  const lines = inputs.map((input, i) => {
    const [k, n, typed, value] = [asked[i], i + 1, input.value.trim(), wholeNumber(input.value)];
    input.removeAttribute("aria-invalid");
    if (value === null) return words(typed === "" ? "sheet.empty" : "sheet.notNumber", { n });
    if (value < 0) return words("sheet.negative", { n, value: code(String(value)) });
    const grade = gradeShiftOn(run, blocks, k, value);
    if (grade.right) return words("sheet.right", { n, s: code(`s = ${value}`) });
    input.setAttribute("aria-invalid", "true");
    const { j, textChar } = blocks[k - 1];
    return [
      ...words("sheet.wrong", {
        n,
        guess: code(`s = ${value}`),
        s: code(`s = ${shiftAfter(run, blocks, k)}`),
      }),
      " ",
      ...slipElements(run, "shift", grade.slips, { j, c: textChar }),
    ];
  });
  form.nextElementSibling.replaceChildren(...lines.map((line) => element("li", {}, ...line)));
}

// The moves of an exercise in order, each { k, box, marked }: the pattern
// moves after step k; marked when the move is of the sheet's case. Every
// move of the case is a box, and of the others the first that move by more
// than one, as many as the case's at most, so that the case's make at least
// half of the boxes; the rest are given.
function movesOf({ run, blocks }, practised) {
  const moves = blocks
    .map((_, i) => i + 1)
    .filter((k) => movesAfter(blocks, k))
    .map((k) => ({ k, marked: ofCase(run, blocks, k, practised), box: false }));
  let room = moves.filter((move) => move.marked).length;
  for (const move of moves) {
    move.box =
      move.marked || (room > 0 && shiftAfter(run, blocks, move.k) - blocks[move.k - 1].s > 1);
    if (move.box && !move.marked) room--;
  }
  return moves;
}

// An exercise's text and pattern as the program's first block prints them,
// under the text's indices; then a row for each box, numbered as it, on the
// text's grid: a cell a character, to write the pattern in at the box's
// shift, or in the key the pattern drawn there. Every row runs on past the
// text's end as far as the pattern at the rule's furthest shift reaches, so
// that a move past the end has its cells too and no row's length tells it.
function linesOf({ run, blocks, asked }, filled) {
  const [textLine, patternLine] = blocks[0].lines;
  const n = textLine.length - LEAD;
  const width = Math.max(n, largestShift(run) + run.pattern.length);
  const rows = asked.flatMap((k, i) => [
    "\n",
    `${i + 1}:`.padEnd(LEAD),
    ...(filled
      ? [" ".repeat(shiftAfter(run, blocks, k)), run.pattern]
      : Array.from({ length: width }, (_, c) =>
          element("span", { className: c < n ? "cell" : "cell past" }, " "),
        )),
  ]);
  return element(
    "pre",
    { className: "sheet-lines", dir: "ltr", translate: false },
    `${ruler(n)}\n${textLine}\n${patternLine}`,
    ...rows,
  );
}

// An exercise's moves: a box for each one asked, the others' shifts given;
// on screen, Check grades the boxes.
function shiftsOf(exercise) {
  const { run, blocks } = exercise;
  let asked = 0;
  const moves = exercise.moves.flatMap(({ k, box, marked }) => {
    if (!box)
      return [
        " ",
        element("code", { dir: "ltr", className: "given" }, `s = ${shiftAfter(run, blocks, k)}`),
      ];
    const input = element("input", {
      inputMode: "numeric",
      autocomplete: "off",
      spellcheck: false,
      size: 3,
    });
    input.setAttribute("aria-label", t("sheet.shift", { n: ++asked, marked }));
    // Numbered as its row under the text; its label says the number and the mark.
    const mark = marked ? [element("span", { className: "mark" }, MARK)] : [];
    const number = element("span", { ariaHidden: "true", dir: "ltr" }, ...mark, `${asked}:`);
    return [" ", number, input, element("span", { className: "write" })];
  });
  const form = element(
    "form",
    { className: "sheet-shifts" },
    element("span", {}, ...words("sheet.shifts")),
    " ",
    element("code", { dir: "ltr" }, "s = 0"),
    ...moves,
    " ",
    element("button", { type: "submit" }, t("sheet.check")),
  );
  form.addEventListener("submit", (event) => {
    event.preventDefault();
    check(form, exercise);
  });
  return form;
}

// Exercise n: its lines, its table, and its moves.
function exerciseOf(name, exercise, n) {
  const feedback = element("ul", { className: "sheet-feedback" });
  feedback.setAttribute("role", "status");
  const table = PROGRAMS[name].table
    ? [
        element("p", {}, ...PROGRAMS[name].table.what(exercise.run)),
        tableOf(name, exercise.entries, false),
      ]
    : [];
  return element(
    "article",
    { className: "exercise" },
    element("h3", {}, t("sheet.exercise", { n })),
    linesOf(exercise, false),
    ...table,
    shiftsOf(exercise),
    feedback,
  );
}

// Exercise n's answers, for the key: its boxes' shifts, drawn in its rows,
// and its table filled.
function keyOf(name, exercise, n) {
  const { run, blocks, asked } = exercise;
  const shifts = asked.map((k) => shiftAfter(run, blocks, k)).join(", ");
  return element(
    "div",
    { className: "key" },
    element("p", {}, ...words("sheet.keyLine", { n, shifts: code(`s = ${shifts}`) })),
    linesOf(exercise, true),
    ...(PROGRAMS[name].table ? [tableOf(name, exercise.entries, true)] : []),
  );
}

// What the sheet asks of all its exercises, above them: how to work them,
// the program's conventions they depend on, the mark's legend and the
// sheet's own address.
function showHow(name, practised, exercises) {
  const { table } = PROGRAMS[name];
  // A table the rule consults is filled first; the memo's, as the run leaves it, after.
  const filled = table === null ? "none" : exercises[0].run.table === null ? "first" : "after";
  showWords($("sheet-how"), "sheet.how", { table: filled, start: code("s = 0") });
  const conventions = conventionsOf(name, exercises);
  $("sheet-conventions").replaceChildren(
    ...(conventions.length === 0
      ? []
      : [
          element("p", {}, t("sheet.conventions")),
          element("ul", {}, ...conventions.map((id) => element("li", {}, ...words(id)))),
        ]),
  );
  showWords($("sheet-legend"), "sheet.legend", {
    mark: MARK,
    case: t(`case.${name}.${practised}`),
  });
  showWords($("sheet-address"), "sheet.address", { address: code(location.href) });
}

// The sheet of a program's case, its exercises each { run, blocks }: empty
// when none could be made, as the notice says. What it asks of them all is
// shown first, then each exercise, with its answers in the key, in tasks, so
// that the first is in view while the rest are drawn, and the page answers
// meanwhile. Nothing shown moves: each is added below the others.
async function showSheet(name, practised, exercises, current) {
  const { table } = PROGRAMS[name];
  if (exercises.length > 0) {
    for (const exercise of exercises) {
      exercise.moves = movesOf(exercise, practised);
      exercise.asked = exercise.moves.filter((move) => move.box).map((move) => move.k);
      exercise.entries = table ? table.entries(exercise.run, exercise.blocks) : [];
    }
    showHow(name, practised, exercises);
    $("sheet-key").append(element("h2", {}, t("sheet.key")));
  } else for (const part of ["heading", "how"]) $(`sheet-${part}`).replaceChildren();
  $("sheet").classList.remove("making");
  let started = performance.now();
  for (const [i, exercise] of exercises.entries()) {
    // The first alone, then as many as about 30 ms allows a task: the page
    // is laid out again between tasks, and that costs more than an exercise.
    if (i === 1 || performance.now() - started > 30) {
      await nextTask();
      if (!current()) return;
      started = performance.now();
    }
    $("sheet-exercises").append(exerciseOf(name, exercise, i + 1));
    $("sheet-key").append(keyOf(name, exercise, i + 1));
  }
  $("sheet").setAttribute("aria-busy", "false");
}

// The conventions of the program that the sheet's answers depend on, as
// message ids: the search going on at the next shift after an occurrence,
// where a run goes on after one and the program leaves that move to the
// driver, and the rule as the program applies it, where its description says
// a textbook states it otherwise.
function conventionsOf(name, exercises) {
  const { found, convention } = PROGRAMS[name];
  const afterOccurrence = exercises.some(({ blocks, moves }) =>
    moves.some(({ k }) => blocks[k - 1].match),
  );
  return [
    ...(afterOccurrence && !found ? ["sheet.convention.occurrence"] : []),
    ...(convention ? [convention] : []),
  ];
}

const PARTS = ["heading", "how", "conventions", "legend", "address", "exercises", "key"];

// The sheet while its exercises are made: its heading, and that it is being
// made where its instructions go; empty when none is to be made (`practised`
// null). Its print button waits (.making) for the instructions, so that
// nothing shown moves as they are added above it.
function makingSheet(name, practised) {
  $("sheet").setAttribute("aria-busy", "true");
  $("sheet").classList.add("making");
  for (const part of PARTS) $(`sheet-${part}`).replaceChildren();
  if (practised === null) return;
  showWords($("sheet-heading"), "sheet.title", {
    rule: t(`rule.${name}`),
    case: t(`case.${name}.${practised}`),
  });
  showWords($("sheet-how"), "sheet.making");
}

// `most` exercises of a program's case, each made by `make`: the first from
// the seed, each next from the seed after the one before it, with the run
// that `make` found it by (its blocks keep the explanations worked out
// there); fewer where a seed gives none or the program fails, as added to
// `notices`; null once the opening is not the latest.
async function exercisesFrom(name, practised, seed, most, { make, current, notices }) {
  const exercises = [];
  try {
    for (let next = seed; exercises.length < most;) {
      const made = await make(name, practised, next, current);
      if (!current()) return null;
      if (made === null) {
        notices.push(words("open.notFound", { case: code(practised), seed: next }));
        break;
      }
      exercises.push({ run: made.run, blocks: made.blocks });
      next = (made.seed + 1) >>> 0;
    }
  } catch (error) {
    notices.push(words("open.noExercise", { error: code(error.message) }));
  }
  return exercises;
}

// Opens a worksheet of a program's case, of `count` exercises (as the
// address gives it, null for the default), each made by `make` from the
// address's seed on, a seed picked now when the address names none, and
// written into it. What went wrong is added to `notices`.
export async function openSheet(name, asked, count, make, current, notices) {
  const practised = asked.case ?? (PROGRAMS[name].practice ? chosenCase(name) : "");
  const problem = PROGRAMS[name].practice
    ? exerciseProblem(name, { ...asked, case: practised }, "practice")
    : words("open.noPractice", { name: code(name) });
  let most = count === null ? SHEET.count : Number(count);
  if (!(/^\d{1,2}$/.test(count ?? "1") && most >= 1 && most <= SHEET.most)) {
    notices.push(
      words("sheet.badCount", {
        asked: code(`"${count.slice(0, 30)}"`),
        most: SHEET.most,
        count: SHEET.count,
      }),
    );
    most = SHEET.count;
  }
  let exercises = [];
  makingSheet(name, problem ? null : practised);
  if (problem) notices.push(problem);
  else {
    const seed =
      asked.seed === null ? crypto.getRandomValues(new Uint32Array(1))[0] : Number(asked.seed);
    if (asked.case === null || asked.seed === null) {
      history.replaceState(null, "", worksheetAddress(name, practised, seed, most));
    }
    exercises = await exercisesFrom(name, practised, seed, most, { make, current, notices });
  }
  if (!current() || exercises === null) return;
  openWorksheet(name);
  await showSheet(name, practised, exercises, current);
  document.documentElement.classList.remove("waiting-step");
}

$("sheet-print").addEventListener("click", () => window.print());
// From practice, a sheet of the case chosen there, from a seed picked now.
$("worksheet").addEventListener("click", () => {
  location.hash = worksheetAddress(
    state.name,
    state.practice.case,
    crypto.getRandomValues(new Uint32Array(1))[0],
    SHEET.count,
  );
});
