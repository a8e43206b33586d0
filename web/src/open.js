// Opening what the address names: the program, its input and step, in its
// mode, or the nearest valid ones, saying so in the notice line. Its first
// comparison is shown as soon as its run is read; then, once that is
// painted, the other programs load and the later bundle's views open (the
// side-by-side table, the chart and the map), each in tasks of its own, so
// that the page keeps answering keys and clicks meanwhile.

import { $, keepInView, nextPaint, nextTask } from "./base/dom.js";
import { readBlocks } from "./base/blocks.js";
import { NAMES } from "./programs/programs.js";
import { isReady, loadProgram, runMain, runOn } from "./base/run.js";
import { checkInput } from "./views/input.js";
import { openTour } from "./modes/tour/panel.js";
import { openSheet } from "./modes/worksheet.js";
import { exerciseFor, makeExercisesWith, makeFrom } from "./modes/opening.js";
import { failedLanguage } from "./base/language.js";
import { finished } from "./base/exercise.js";
import { openViews, show, stop } from "./views/stepper.js";
import { code, sentenceGap, showWords, words } from "./base/i18n.js";
import {
  addressAt,
  addressOf,
  assigned,
  beginOpening,
  embedded,
  endOpening,
  followAddress,
  modeShown,
  openRun,
  readAddress,
  state,
} from "./base/state.js";
import { loadBundle, openBuilder } from "./base/bundles.js";

// The program named, its description and its place in the list, shown at
// once while its run loads.
function nameProgram(name) {
  $("program").textContent = name;
  for (const about of $("about").children)
    about.classList.toggle("shown", about.dataset.program === name);
  for (const link of /** @type {NodeListOf<HTMLAnchorElement>} */ (
    document.querySelectorAll("#programs a")
  )) {
    link.toggleAttribute("aria-current", link.hash === `#${name}`);
  }
  // A list that scrolls sideways on a phone keeps the program shown in view.
  keepInView($("programs"), $("programs").querySelector("[aria-current]"));
}

function showNotice(notices) {
  $("notice").replaceChildren(
    ...notices.flatMap((notice, i) => (i ? [sentenceGap(), ...notice] : notice)),
  );
  $("notice").hidden = notices.length === 0;
}

const loadLater = () => loadBundle("later.js");
export { makeExercisesWith, makeFrom };

// What an address opens, read once: the course package builder, or a
// program (the first, where it names none the page has, said in a notice),
// its step and mode, the input it links to (kept only where allowed: the tour
// goes through each program's demonstration), and whether it is presented
// (a run viewed or predicted by the class, never in a course's frame).
function readOpening() {
  const {
    name: asked,
    step,
    input: linked,
    mode,
    practice: asksPractice,
    count,
    present,
  } = readAddress();
  const notices = [failedLanguage()].filter(Boolean);
  const builder = asked === "package" && !embedded && !assigned();
  const name = NAMES.includes(asked) || builder ? asked : NAMES[0];
  if (name !== asked && asked !== "") {
    notices.push(words("open.noProgram", { asked: code(`"${asked}"`), name: code(name) }));
  }
  return {
    builder,
    name,
    step,
    linked,
    mode,
    asksPractice,
    count,
    notices,
    present: present && ["", "predict"].includes(mode) && !embedded,
    input: linked && mode !== "tour" && checkInput(linked) ? linked : null,
  };
}

// The course package builder, opened alone.
async function openPackage({ notices }) {
  const opening = beginOpening(null);
  const problem = await openBuilder(() => opening === state.opening);
  if (opening !== state.opening) return;
  showNotice(problem ? [...notices, problem] : notices);
  document.documentElement.classList.remove("waiting-step");
}

// The program named, and the page marked for the mode, while its run loads.
// The first step the HTML shows stays, if the address still names it; the
// page's own then takes its place, and is the same.
function markOpening({ name, mode, present }) {
  const html = document.documentElement;
  nameProgram(name);
  if ("first" in html.dataset && html.dataset.first !== (mode ? `${name}/${mode}` : name)) {
    delete html.dataset.first;
    html.classList.add("waiting-step");
  }
  if (!isReady(name) && !html.dataset.first)
    showWords($("status"), "open.loading", { name: code(name) });
  html.classList.toggle("present", present);
  html.classList.toggle("worksheet", mode === "worksheet");
}

// The program's run on the input, or null when it failed (the step shown,
// if any, stays; choosing the program again tries again) or the opening is
// not the latest.
async function runFor(name, input, current) {
  try {
    return await (input ? runOn(name, input.text, input.pattern) : runMain(name));
  } catch (error) {
    if (!current()) return null;
    endOpening();
    document.documentElement.classList.remove("waiting-step");
    if (state.name) nameProgram(state.name);
    showWords($("status"), "open.failed", { name: code(name), error: code(error.message) });
    return null;
  }
}

// The step to show of `count`: an exercise starts at the first comparison,
// whatever step is named; a step is a whole decimal number, and one out of
// range is said in a notice.
function stepOf({ name, step, mode, present, notices }, count, blocks) {
  let k =
    step === undefined || (["predict", "practice", "tour"].includes(mode) && !present)
      ? 1
      : /^\d+$/.test(step)
        ? Number(step)
        : NaN;
  if (!(Number.isInteger(k) && k >= 1 && k <= count)) {
    k = Number.isNaN(k) || k < 1 ? 1 : count;
    notices.push(
      words("open.noStep", { name: code(name), step: code(`"${step}"`), k, count: blocks }),
    );
  }
  return k;
}

// Input from the address that is not allowed stays in the fields, to be
// mended; else the fields hold the run's.
function fillFields(linked, input, run) {
  const fields = linked !== null && input === null ? linked : run;
  $("text").value = fields.text;
  $("pattern").value = fields.pattern;
  if (fields === run) checkInput(run);
}

// Once the page's own step is shown: presses of the step buttons and keys
// made before the page could answer them, kept by its head's script, carried
// out in order; and an opening from an address scrolls the page to the
// stage, so that the stage, as tall as any of its steps makes it, is wholly
// in view (a step never scrolls, so that Next stays where the learner
// pressed it). Its own document alone: scrollIntoView would scroll a
// course's page too.
function afterShown(address) {
  const early = window.pressedEarly ?? [];
  window.pressedEarly = null;
  for (const event of early)
    event.target.dispatchEvent(
      new /** @type {typeof Event} */ (event.constructor)(event.type, event),
    );
  if (address !== "") {
    window.scrollTo(
      0,
      $("stage").getBoundingClientRect().top +
        window.scrollY -
        parseFloat(getComputedStyle($("stage")).scrollMarginTop),
    );
  }
}

// Once the first step is painted, the other programs load and the later
// bundle's views open; then, the first time, what they fill is shown.
async function openLater(current) {
  await nextPaint();
  if (!current()) return;
  // A failure is said where the program is run.
  for (const other of NAMES) loadProgram(other).catch(() => {});
  try {
    await loadLater();
    if (current()) await openViews(current);
  } catch (error) {
    console.error(error.message);
  }
  if (current()) document.documentElement.classList.remove("filling");
}

// Opens the address: the builder, a worksheet, or a program's run in its
// mode. Input from the address that is not allowed stays in the fields with
// its message, and the program's own demonstration is shown. Work saved in a
// course is given back by `restore(k)`, called once the run is opened and
// before any step is shown, which gives the step to show.
export async function openAddress(restore = null) {
  stop();
  const opened = readOpening();
  const html = document.documentElement;
  html.classList.remove("packaging");
  if (opened.builder) return openPackage(opened);
  const { name, mode, notices } = opened;
  const opening = beginOpening(name);
  const current = () => opening === state.opening;
  markOpening(opened);
  if (mode === "worksheet") {
    await openSheet(name, opened.asksPractice, opened.count, makeFrom, current, notices);
    if (current()) showNotice(notices);
    return;
  }
  const exercise = await exerciseFor(opened, current);
  if (exercise === null) return;
  const { input, practice, problem, drawn, instance } = exercise;
  const address = location.hash;
  const run = await runFor(name, input, current);
  if (run === null) return;
  await nextTask(); // the run, then its reading and showing
  // The address changed meanwhile: its own opening shows it. Showing this run
  // would write this address over the newer one before that opening reads it.
  if (!current() || location.hash !== address) return;
  const blocks = readBlocks(run);
  let k = stepOf(opened, Math.max(blocks.length, 1), blocks.length);
  openRun({ name, input, run, blocks, mode, practice, present: opened.present, drawn });
  // The room one's own input's steps keep, as the first paint kept it for its
  // address; an exercise's text and pattern are not in its address.
  html.classList.toggle("own-input", input !== null && !practice && !instance && !drawn);
  if (mode === "tour") k = openTour(name, blocks, instance); // where its stage was left
  if (restore) k = restore(k);
  for (const id of ["side-by-side", "map-box", "growth"]) $(id).setAttribute("aria-busy", "true");
  fillFields(opened.linked, input, run);
  showNotice(notices);
  show(k);
  delete html.dataset.first; // the page's own step, in place of the HTML's
  html.classList.remove("waiting-step");
  for (const element of document.querySelectorAll("[data-first-of]"))
    element.removeAttribute("data-first-of");
  if (problem) $("status").replaceChildren(...problem); // the demonstration is shown under it
  afterShown(address);
  await openLater(current);
}

// The step that the address names of the finished exercise shown (a link
// from its score, or Back to it), or null when it names anything else: that
// step is shown in the exercise, every answer kept, not opened anew.
function stepOfFinished() {
  const k = Number(readAddress().step);
  return state.loading === null &&
    finished() &&
    Number.isInteger(k) &&
    location.hash === addressAt(k)
    ? k
    : null;
}

// One's own input is predicted, not practised (an exercise is made from a
// seed), nor toured (the tour goes through the demonstrations).
const inputMode = () => ({ practice: "predict", tour: "" })[modeShown()] ?? modeShown();

// Starts the page on the address it was opened at, and on every change of it.
export function start() {
  $("own-input").addEventListener("submit", (event) => {
    event.preventDefault();
    const input = { text: $("text").value, pattern: $("pattern").value };
    if (!checkInput(input)) return; // the run shown stays
    const address = addressOf(state.name ?? NAMES[0], 1, input, inputMode());
    if (location.hash === address) openAddress();
    else location.hash = address;
  });
  $("own").addEventListener("click", () => {
    location.hash = addressOf(state.name ?? NAMES[0], 1, null, inputMode());
  });
  window.addEventListener("hashchange", () => {
    const k = stepOfFinished();
    if (k === null) {
      openAddress();
      return;
    }
    followAddress();
    stop();
    show(k);
  });
  // The page answers the steps from here on: the HTML's own stepper stops,
  // and a press made before the page's first step is shown waits for it.
  window.stepEarly = null;
  openAddress();
}
