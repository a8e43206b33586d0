// Opening what the address names: the program, its input and step, in its
// mode, or the nearest valid ones, saying so in the notice line. Its first
// comparison is shown as soon as its run is read; then, once that is
// painted, the other programs load and the later bundle's views open (the
// side-by-side table, the chart and the map), each in tasks of its own, so
// that the page keeps answering keys and clicks meanwhile.

import { $, keepInView, nextPaint, nextTask } from "./base/dom.js";
import { readBlocks } from "./base/blocks.js";
import { NAMES, PROGRAMS } from "./programs/programs.js";
import { isReady, loadProgram, runMain, runOn } from "./base/run.js";
import { checkInput } from "./views/input.js";
import { chosenCase, exerciseProblem, showCases } from "./modes/practice.js";
import { learnersExercise, seedOf } from "./modes/learner.js";
import { openTour } from "./modes/tour-panel.js";
import { openSheet } from "./modes/worksheet.js";
import { keptInstance } from "./modes/tour-record.js";
import { failedLanguage } from "./base/language.js";
import { finished } from "./base/exercise.js";
import { openViews, show, stop } from "./views/stepper.js";
import { code, gap, say, words } from "./base/i18n.js";
import { addressAt, addressOf, assigned, beginOpening, embedded, endOpening, followAddress, modeShown, openRun,
  practiceAddress, readAddress, state } from "./base/state.js";
import { loadBundle, openBuilder } from "./base/bundles.js";

// The program named, its description and its place in the list, shown at
// once while its run loads.
function nameProgram(name) {
  $("program").textContent = name;
  for (const about of $("about").children) about.classList.toggle("shown", about.dataset.program === name);
  for (const link of /** @type {NodeListOf<HTMLAnchorElement>} */ (document.querySelectorAll("#programs a"))) {
    link.toggleAttribute("aria-current", link.hash === `#${name}`);
  }
  // A list that scrolls sideways on a phone keeps the program shown in view.
  keepInView($("programs"), $("programs").querySelector("[aria-current]"));
}

function showNotice(notices) {
  $("notice").replaceChildren(...notices.flatMap((notice, i) => (i ? [gap(), ...notice] : notice)));
  $("notice").hidden = notices.length === 0;
}

const loadLater = () => loadBundle("later.js");

// The maker of exercises to practise a case (instances.js, in the later
// bundle), registered once that bundle is loaded.
let makeExercise = null;
export const makeExercisesWith = (maker) => { makeExercise = maker; };

// Makes an exercise of a program's case from a seed, once the later bundle
// holds the maker: its text and pattern, or null.
export const makeFrom = (name, practised, seed, current) => loadLater()
  .then(() => (current() ? makeExercise(name, practised, seed, current) : null));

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
  let made = null;
  try {
    made = await makeFrom(name, practised, seed, current);
  } catch (error) {
    if (current()) return { problem: words("open.noExercise", { error: code(error.message) }) };
  }
  if (!current()) return null;
  if (made === null) {
    return { problem: words("open.notFound", { case: code(practised), seed }) };
  }
  if (made.seed !== seed) {
    notices.push(words("open.nextSeed", { seed, case: code(practised), next: made.seed }));
    seed = made.seed;
    history.replaceState(null, "", practiceAddress(name, 1, { case: practised, seed }, mode));
  }
  return { practice: { case: practised, seed }, input: { text: made.text, pattern: made.pattern } };
}

// Input from the address that is not allowed stays in the fields with its
// message, and the program's own demonstration is shown. Work saved in a
// course is given back by `restore(k)`, called once the run is opened and
// before any step is shown, which gives the step to show.
export async function openAddress(restore = null) {
  stop();
  const { name: asked, step, input: linked, mode, practice: asksPractice, count: sheetCount,
    present: presented } = readAddress();
  // Presented: a run viewed, or predicted by the class; never in a course's frame.
  const present = presented && ["", "predict"].includes(mode) && !embedded;
  const notices = [failedLanguage()].filter(Boolean);
  const html = document.documentElement;
  html.classList.remove("packaging");
  if (asked === "package" && !embedded && !assigned()) { // the course package builder
    const opening = beginOpening(null);
    const problem = await openBuilder(() => opening === state.opening);
    if (opening !== state.opening) return;
    showNotice(problem ? [...notices, problem] : notices);
    html.classList.remove("waiting-step");
    return;
  }
  let name = asked;
  if (!NAMES.includes(name)) {
    name = NAMES[0];
    if (asked !== "") notices.push(words("open.noProgram", { asked: code(`"${asked}"`), name: code(name) }));
  }
  // The tour goes through each program's demonstration.
  let input = linked && mode !== "tour" && checkInput(linked) ? linked : null;
  const opening = beginOpening(name);
  const current = () => opening === state.opening;
  nameProgram(name);
  // The first step the HTML shows stays while its run loads, if the address
  // still names it; the page's own then takes its place, and is the same.
  if ("first" in html.dataset && html.dataset.first !== (mode ? `${name}/${mode}` : name)) {
    delete html.dataset.first;
    html.classList.add("waiting-step");
  }
  if (!isReady(name) && !html.dataset.first) say($("status"), "open.loading", { name: code(name) });
  html.classList.toggle("present", present);
  html.classList.toggle("worksheet", mode === "worksheet");
  if (mode === "worksheet") {
    await openSheet(name, asksPractice, sheetCount, makeFrom, current, notices);
    if (current()) showNotice(notices);
    return;
  }
  // An exercise to practise a case, or the learner's own to predict or
  // build, is predicted or built on its own text and pattern.
  let [practice, problem, drawn] = [null, null, null];
  if (mode === "practice" && !PROGRAMS[name].practice) {
    notices.push(words("open.noPractice", { name: code(name) }));
  } else if (mode === "practice" || (asksPractice.learner && ["predict", "build"].includes(mode) && !input && !present)) {
    if (mode === "practice") showCases(name, asksPractice.case ?? chosenCase(name));
    const exercise = await (mode === "practice" ? exerciseOf(name, asksPractice, current, notices)
      : learnersExercise(name, asksPractice, mode, makeFrom, current, notices));
    if (exercise === null) return;
    ({ practice = null, input = null, problem = null, drawn = null } = exercise);
  }
  // The tour shows an instance, as practice makes it, only where its kept
  // stage is at that instance; anything else opens the demonstration.
  let instance = mode === "tour" ? keptInstance(name) : null;
  if (instance && String(instance.seed) === asksPractice.seed && instance.case === asksPractice.case) {
    const exercise = await exerciseOf(name, asksPractice, current, notices, "tour");
    if (exercise === null) return;
    ({ input = null, problem = null } = exercise);
    instance = exercise.practice ?? null;
  } else instance = null;
  const address = location.hash;
  let run;
  try {
    run = await (input ? runOn(name, input.text, input.pattern) : runMain(name));
  } catch (error) {
    if (!current()) return;
    // The step shown, if any, stays; choosing the program again tries again.
    endOpening();
    html.classList.remove("waiting-step");
    if (state.name) nameProgram(state.name);
    say($("status"), "open.failed", { name: code(name), error: code(error.message) });
    return;
  }
  await nextTask(); // the run, then its reading and showing
  // The address changed meanwhile: its own opening shows it. Showing this run
  // would write this address over the newer one before that opening reads it.
  if (!current() || location.hash !== address) return;
  const blocks = readBlocks(run);
  const count = Math.max(blocks.length, 1);
  // An exercise starts at the first comparison, whatever step is named; a
  // step is a whole decimal number.
  let k = step === undefined || (["predict", "practice", "tour"].includes(mode) && !present) ? 1
    : /^\d+$/.test(step) ? Number(step) : NaN;
  if (!(Number.isInteger(k) && k >= 1 && k <= count)) {
    k = Number.isNaN(k) || k < 1 ? 1 : count;
    notices.push(words("open.noStep", { name: code(name), step: code(`"${step}"`), k, count: blocks.length }));
  }
  openRun({ name, input, run, blocks, mode, practice, present, drawn });
  // The room one's own input's steps keep, as the first paint kept it for its
  // address; an exercise's text and pattern are not in its address.
  document.documentElement.classList.toggle("own-input", input !== null && !practice && !instance && !drawn);
  if (mode === "tour") k = openTour(name, blocks, instance); // where its stage was left
  if (restore) k = restore(k);
  for (const id of ["side-by-side", "map-box", "growth"]) $(id).setAttribute("aria-busy", "true");
  // Input from the address that is not allowed stays in the fields, to be mended.
  const fields = linked !== null && input === null ? linked : run;
  $("text").value = fields.text;
  $("pattern").value = fields.pattern;
  if (fields === run) checkInput(run);
  showNotice(notices);
  show(k);
  delete html.dataset.first; // the page's own step, in place of the HTML's
  html.classList.remove("waiting-step");
  for (const element of document.querySelectorAll("[data-first-of]")) element.removeAttribute("data-first-of");
  if (problem) $("status").replaceChildren(...problem); // the demonstration is shown under it
  // Presses of the step buttons and keys made before the page could answer
  // them, kept by its head's script, carried out now, in order.
  const early = window.pressedEarly ?? [];
  window.pressedEarly = null;
  for (const event of early) event.target.dispatchEvent(new /** @type {typeof Event} */ (event.constructor)(event.type, event));
  // An opening from an address scrolls the page to the stage, so that the
  // stage, as tall as any of its steps makes it, is wholly in view; a step
  // never scrolls, so that Next stays where the learner pressed it.
  // Its own document alone: scrollIntoView would scroll a course's page too.
  if (address !== "") {
    window.scrollTo(0, $("stage").getBoundingClientRect().top + window.scrollY
      - parseFloat(getComputedStyle($("stage")).scrollMarginTop));
  }
  await nextPaint();
  if (!current()) return;
  for (const other of NAMES) loadProgram(other).catch(() => {}); // a failure is said where it is run
  try {
    await loadLater();
    if (current()) await openViews(current);
  } catch (error) {
    console.error(error.message);
  }
}

// The step that the address names of the finished exercise shown (a link
// from its score, or Back to it), or null when it names anything else: that
// step is shown in the exercise, every answer kept, not opened anew.
function stepOfFinished() {
  const k = Number(readAddress().step);
  return state.loading === null && finished() && Number.isInteger(k) && location.hash === addressAt(k) ? k : null;
}

// One's own input is predicted, not practised (an exercise is made from a
// seed), nor toured (the tour goes through the demonstrations).
const inputMode = () => ({ practice: "predict", tour: "" }[modeShown()] ?? modeShown());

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
  openAddress();
}
