// A worksheet (mode=worksheet): exercises of a program's case, made by
// practice's generator, to work on paper or on screen. Each shows its text
// and pattern as the program's first block prints them, under the text's
// indices; a box for each shift that predict mode would ask, in order; and,
// where the rule consults one, its table to fill. On screen, Check grades an
// exercise's shifts by the program's run, naming the slip a wrong one
// matches; nothing is reported to a course. Printed, no control is, and the
// answer key follows on a page of its own: each exercise's shifts and table,
// every figure from the program's run.

import { $, cell, columnHead } from "../base/dom.js";
import { LEAD, readBlocks } from "../base/blocks.js";
import { PROGRAMS } from "../programs/programs.js";
import { movesAfter } from "../base/exercise.js";
import { gradeShiftOn, shiftAfter } from "./predict.js";
import { slipElements } from "./slips.js";
import { ruler } from "../views/block-view.js";
import { runEntry } from "../base/run.js";
import { chosenCase, exerciseProblem } from "./practice.js";
import { openWorksheet, state, worksheetAddress } from "../base/state.js";
import { code, say, t, words } from "../base/i18n.js";

const SHEET = { count: 6, most: 12 }; // exercises on a sheet: by default, at most

const element = (tag, properties = {}, ...children) => {
  const made = Object.assign(document.createElement(tag), properties);
  made.append(...children);
  return made;
};

// A rule's table, its keys over its entries: blank to fill, or in the key
// filled with the program's values.
function tableOf(name, entries, filled) {
  const [keysHead, rowHead] = PROGRAMS[name].table.heads();
  const row = (head, cells) => element("tr", {}, element("th", { scope: "row" }, ...head), ...cells);
  return element("table", { className: "sheet-table", dir: "ltr" },
    row(keysHead, entries.map((entry) => columnHead(entry.key === " " ? "␣" : entry.key))),
    row(rowHead, entries.map((entry) => cell(filled ? String(entry.value) : ""))));
}

// An exercise's shifts graded, each on a line: right, or what the rule
// gives, with the slips a wrong one matches; a box left empty is said so.
function check(form, { run, blocks, asked }) {
  const inputs = [...form.querySelectorAll("input")];
  const lines = inputs.map((input, i) => {
    const [k, n, value] = [asked[i], i + 1, input.value.trim()];
    input.removeAttribute("aria-invalid");
    if (!/^\d{1,3}$/.test(value)) return words(value === "" ? "sheet.empty" : "sheet.notNumber", { n });
    const grade = gradeShiftOn(run, blocks, k, Number(value));
    if (grade.right) return words("sheet.right", { n, s: code(`s = ${value}`) });
    input.setAttribute("aria-invalid", "true");
    const { j, textChar } = blocks[k - 1];
    return [...words("sheet.wrong", { n, guess: code(`s = ${value}`), s: code(`s = ${shiftAfter(run, blocks, k)}`) }),
      " ", ...slipElements(run, "shift", grade.slips, { j, c: textChar })];
  });
  form.nextElementSibling.replaceChildren(...lines.map((line) => element("li", {}, ...line)));
}

// Exercise n: its lines, its table, and its boxes for the shifts.
function exerciseOf(name, exercise, n) {
  const { blocks, asked } = exercise;
  const [textLine, patternLine] = blocks[0].lines;
  const lines = element("pre", { className: "sheet-lines", dir: "ltr", translate: false },
    `${ruler(textLine.length - LEAD)}\n${textLine}\n${patternLine}`);
  const inputs = asked.map((_, i) => {
    const input = element("input", { inputMode: "numeric", autocomplete: "off", spellcheck: false, size: 3 });
    input.setAttribute("aria-label", t("sheet.shift", { n: i + 1 }));
    return input;
  });
  const form = element("form", { className: "sheet-shifts" }, element("span", {}, ...words("sheet.shifts")), " ",
    element("code", { dir: "ltr" }, "s = 0"), ...inputs.flatMap((input) => [" ", input, element("span", { className: "write" })]),
    " ", element("button", { type: "submit" }, t("sheet.check")));
  form.addEventListener("submit", (event) => {
    event.preventDefault();
    check(form, exercise);
  });
  const feedback = element("ul", { className: "sheet-feedback" });
  feedback.setAttribute("role", "status");
  const table = PROGRAMS[name].table ? [element("p", {}, ...PROGRAMS[name].table.what(exercise.run)),
    tableOf(name, exercise.entries, false)] : [];
  return element("article", { className: "exercise" }, element("h3", {}, t("sheet.exercise", { n })), lines,
    ...table, form, feedback);
}

// The sheet of a program's case, its exercises each { run, blocks }: empty
// when none could be made, as the notice says.
function showSheet(name, practised, exercises) {
  const { table } = PROGRAMS[name];
  $("sheet").setAttribute("aria-busy", "false");
  if (exercises.length === 0) {
    $("sheet-how").replaceChildren();
    return;
  }
  for (const exercise of exercises) {
    exercise.asked = exercise.blocks.map((_, i) => i + 1).filter((k) => movesAfter(exercise.blocks, k));
    exercise.entries = table ? table.entries(exercise.run, exercise.blocks) : [];
  }
  say($("sheet-heading"), "sheet.title", { rule: t(`rule.${name}`), case: t(`case.${name}.${practised}`) });
  // A table the rule consults is filled first; the memo's, as the run leaves it, after.
  const filled = table === null ? "none" : exercises[0].run.table === null ? "first" : "after";
  say($("sheet-how"), "sheet.how", { table: filled, start: code("s = 0") });
  say($("sheet-address"), "sheet.address", { address: code(location.href) });
  $("sheet-exercises").replaceChildren(...exercises.map((exercise, i) => exerciseOf(name, exercise, i + 1)));
  $("sheet-key").replaceChildren(element("h2", {}, t("sheet.key")), ...exercises.map((exercise, i) =>
    element("div", { className: "key" }, element("p", {}, ...words("sheet.keyLine", { n: i + 1,
      shifts: code(`s = ${exercise.asked.map((k) => shiftAfter(exercise.run, exercise.blocks, k)).join(", ")}`) })),
    ...(table ? [tableOf(name, exercise.entries, true)] : []))));
}

// The sheet while its exercises are made.
function makingSheet() {
  $("sheet").setAttribute("aria-busy", "true");
  for (const id of ["sheet-heading", "sheet-how", "sheet-address", "sheet-exercises", "sheet-key"]) $(id).replaceChildren();
  say($("sheet-how"), "sheet.making");
}

// Opens a worksheet of a program's case, of `count` exercises (as the
// address gives it, null for the default), each made by `make`: the first
// from the seed, each next from the seed after the one before it, a seed
// picked now when the address names none, and written into it. What went
// wrong is added to `notices`.
export async function openSheet(name, asked, count, make, current, notices) {
  const practised = asked.case ?? (PROGRAMS[name].practice ? chosenCase(name) : "");
  const problem = PROGRAMS[name].practice ? exerciseProblem(name, { ...asked, case: practised }, "practice")
    : words("open.noPractice", { name: code(name) });
  let most = count === null ? SHEET.count : Number(count);
  if (!(/^\d{1,2}$/.test(count ?? "1") && most >= 1 && most <= SHEET.most)) {
    notices.push(words("sheet.badCount", { asked: code(`"${count.slice(0, 30)}"`), most: SHEET.most, count: SHEET.count }));
    most = SHEET.count;
  }
  makingSheet();
  const exercises = [];
  if (problem) notices.push(problem);
  else {
    const seed = asked.seed === null ? crypto.getRandomValues(new Uint32Array(1))[0] : Number(asked.seed);
    if (asked.case === null || asked.seed === null) {
      history.replaceState(null, "", worksheetAddress(name, practised, seed, most));
    }
    try {
      for (let next = seed; exercises.length < most;) {
        const made = await make(name, practised, next, current);
        if (!current()) return;
        if (made === null) {
          notices.push(words("open.notFound", { case: code(practised), seed: next }));
          break;
        }
        const run = await runEntry(name, made.text, made.pattern);
        exercises.push({ run, blocks: readBlocks(run) });
        next = (made.seed + 1) >>> 0;
      }
    } catch (error) {
      notices.push(words("open.noExercise", { error: code(error.message) }));
    }
  }
  if (!current()) return;
  openWorksheet(name);
  showSheet(name, practised, exercises);
  document.documentElement.classList.remove("waiting-step");
}

$("sheet-print").addEventListener("click", () => window.print());
// From practice, a sheet of the case chosen there, from a seed picked now.
$("worksheet").addEventListener("click", () => {
  location.hash = worksheetAddress(state.name, state.practice.case, crypto.getRandomValues(new Uint32Array(1))[0],
    SHEET.count);
});
