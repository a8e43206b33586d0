// The tour's panel (tour.js holds its stages and their fading): where the
// tour stands, what its step says or asks (why the pattern moved, by the
// rule's cases; on the memo's stage the border), the feedback, and
// Continue, Show me, Skip and Leave; the tour's button, and Esc, which
// leaves the tour for viewing at the comparison reached.

import { $ } from "../base/dom.js";
import { NAMES, PROGRAMS, explain } from "../programs/programs.js";
import { addView, show } from "../views/stepper.js";
import { addressOf, answerShiftAt, showTourStep, state } from "../base/state.js";
import { code, group, t, words } from "../base/i18n.js";
import { FOUND, answerBorder, answerCase, asksBorder, asksCase, choicesOf, isMemo, keepStage, keptStage, nextStep,
  placeStep, skipStage, stageToResume, stepCount, stepDone, stepOf, tourFinished } from "./tour.js";
import { caseName, endOf, introOf, summaryOf } from "./tour-words.js";

// Opens the tour's stage on the program's demonstration, resumed where it
// was kept or at its intro; gives the comparison to show.
export function openTour(name, blocks) {
  const tour = keptStage(name, state.run, blocks);
  enter(tour);
  return stepOf(tour).k;
}

function enter(tour) {
  placeStep(tour);
  showTourStep(tour, stepOf(tour));
  keepStage(tour);
}

// The program's own figures at the step shown: its case, the move, the
// rule's figure, what a case chosen would have needed, the memo's border.
const described = () => PROGRAMS[state.tour.name].tour;
const blockAt = (k) => state.blocks[k - 1];
const moveAt = (k) => (state.blocks[k] ? state.blocks[k].s - blockAt(k).s : explain(state.run, state.blocks, k).shift);
const borderAt = (k) => described().border(state.run, blockAt(k), state.blocks, k);

// What the step says and asks, by its kind (the messages tour.KIND); once a
// step's shift or border is answered, that the feedback says why.
function textOf(tour, step) {
  const { kind, k } = step;
  if (kind === "intro") return introOf(tour);
  if (kind === "summary") return [summaryOf(tour)];
  if (kind === "end") return [endOf(tour)];
  if (kind === "table") return tableText(stepDone(tour));
  if (kind !== "worked" && stepDone(tour)) return words("tour.done");
  if (isMemo(tour) && kind !== "worked") {
    return kind === "completed" ? words("tour.completed.memo", { case: caseName(tour.name, step.case) })
      : words("tour.asked.memo");
  }
  if (kind === "worked") {
    return asksCase(tour, step) ? words(isMemo(tour) ? "tour.why.memo" : "tour.why", { move: moveAt(k) })
      : words("tour.worked.naive");
  }
  if (kind === "completed") {
    return [...described().figure(state.run, blockAt(k), state.blocks, k), " ", ...words("tour.completed")];
  }
  return words(kind === "probe" ? "tour.probe" : "tour.asked");
}

// The table step: what to do, and each entry worked for the learner with
// its reason (the first, and those the run never consults).
function tableText(done) {
  const { entries, worked } = state.tour.table;
  if (done) return words("tour.table.done");
  const reasons = [...(worked ?? [])].map((key) => entries.get(key).why).flatMap((why) => [" ", ...why]);
  return [...words("tour.table"), ...(reasons.length ? [" ", ...words("tour.table.worked"), ...reasons] : [])];
}

// What a case chosen wrongly would have needed at the step: an occurrence
// or a mismatch, else as the program's rule says.
function needsOf({ k, case: one }, choice) {
  if (choice === FOUND || one === FOUND) return words(choice === FOUND ? "tour.needs.found" : "tour.needs.mismatch");
  return described().needs(state.run, blockAt(k), choice, state.blocks, k);
}

// The feedback on the step's answers: the case chosen, with what it would
// have needed when wrong, and the memo's border.
function feedbackOf(tour, step) {
  const parts = [];
  if (step.case === undefined) return parts; // a step of the stage's plan alone asks
  const answer = tour.cases.get(step.k);
  if (answer) {
    const right = caseName(tour.name, step.case);
    parts.push(...(answer.right ? words("tour.case.right", { case: right })
      : answer.choice === "" ? words("tour.case.shown", { case: right }) : words("tour.case.wrong", { case: right,
        needs: group(needsOf(step, answer.choice)) })));
  }
  const border = tour.borders.get(step.k);
  if (border) {
    const values = { border: code(String(borderAt(step.k))), given: code(border.given) };
    if (parts.length) parts.push(" ");
    parts.push(...words(border.right ? "tour.border.right" : border.shown ? "tour.border.shown" : "tour.border.wrong",
      values));
  }
  return parts;
}

// The panel as the tour's step stands, whatever comparison the learner
// looks at.
function showTour() {
  const tour = state.tour;
  const finished = tourFinished();
  $("tour").dataset.m = finished && !tour ? "mode.tour.again" : "mode.tour";
  $("tour").textContent = t($("tour").dataset.m);
  $("tour-panel").hidden = tour === null;
  $("tour").setAttribute("aria-pressed", String(tour !== null));
  if (tour === null) return;
  keepStage(tour); // the answers given since
  const step = stepOf(tour);
  const { kind, k } = step;
  const done = stepDone(tour);
  Object.assign($("tour-panel").dataset, { stage: tour.name, kind, case: step.case ?? "" });
  const progress = t("tour.progress", { stage: tour.stage + 1, stages: NAMES.length, step: tour.at + 1,
    steps: stepCount(tour) });
  if ($("tour-progress").textContent !== progress) $("tour-progress").textContent = progress; // said once
  $("tour-text").replaceChildren(...textOf(tour, step));
  // A text longer than its box (a phone's intro) scrolls, by keys too.
  if ($("tour-text").scrollHeight > $("tour-text").clientHeight + 1) $("tour-text").tabIndex = 0;
  else $("tour-text").removeAttribute("tabindex");
  const answered = tour.cases.get(k);
  $("tour-choices").replaceChildren(...(asksCase(tour, step) ? choicesOf(tour) : []).map((one) => {
    const choice = Object.assign(document.createElement("button"), { type: "button", textContent: caseName(tour.name,
      one), disabled: answered !== undefined }); // the first answer counts
    choice.dataset.choice = one;
    choice.setAttribute("aria-pressed", String(answered?.choice === one));
    return choice;
  }));
  // The border's field, until it is answered (the feedback then says it).
  $("tour-border-form").hidden = !asksBorder(tour, step) || tour.borders.has(k);
  if ($("tour-border-form").hidden) $("tour-border").value = "";
  $("tour-feedback").replaceChildren(...feedbackOf(tour, step));
  $("tour-next").textContent = t(kind === "end" ? "tour.finish" : "tour.continue");
  $("tour-next").disabled = !done;
  $("tour-show").hidden = kind === "table" || done || !["probe", "worked", "completed", "asked"].includes(kind)
    || (kind === "worked" && !asksCase(tour, step));
  $("tour-skip").hidden = ["summary", "end"].includes(kind);
  if (starting) $("tour-panel").focus({ preventScroll: true });
  starting = false;
}

// Focus goes to the step's question, if it asks one: the choices' group
// (never a choice, so that no Enter answers by accident), the border's
// field, the shift's, or the table's first entry to give; on a touch screen
// to the panel rather than a shift's or border's field, so that no keyboard
// opens unasked.
function focusQuestion(kind) {
  const choices = $("tour-choices").childElementCount > 0 ? $("tour-choices") : null;
  const field = $("tour-border-form").hidden ? state.predict && $("guess") : $("tour-border");
  const touch = matchMedia("(pointer: coarse)").matches;
  const question = kind === "table" ? $("build-entries").querySelector("input:not([readonly])")
    : choices ?? (field && touch ? $("tour-panel") : field);
  question?.focus({ preventScroll: true });
}

// Leaves the tour for viewing at the comparison reached; the tour's button
// gets focus.
function leave() {
  location.hash = addressOf(state.name, Math.max(state.k, 1), null);
  $("tour").focus();
}

// Answers the step's case with a choice, graded by the program's own case.
function chooseCase(choice) {
  const tour = state.tour;
  const step = stepOf(tour);
  if (!asksCase(tour, step) || tour.cases.has(step.k)) return; // the first answer counts
  answerCase(tour, choice, choice === step.case);
  afterAnswer();
}

// Answers the memo's border with a whole number typed, graded by the border
// its MaxOverlap gave; anything else is refused, not graded.
function giveBorder() {
  const tour = state.tour;
  const given = $("tour-border").value.trim();
  if (!/^\d+$/.test(given)) {
    $("tour-feedback").replaceChildren(...words("tour.border.notValue", { given: code(`"${given}"`) }));
    return;
  }
  answerBorder(tour, given, Number(given) === borderAt(stepOf(tour).k));
  afterAnswer();
}

// Once an answer is given: kept, shown, and focus to Continue when the step
// is done.
function afterAnswer() {
  keepStage(state.tour);
  show(state.k);
  if (stepDone(state.tour)) $("tour-next").focus();
}

let starting = false; // the tour's button pressed, its panel not yet shown
addView({ show: showTour });
$("tour-next").addEventListener("click", () => {
  const tour = state.tour;
  if (!stepDone(tour)) return;
  if (stepOf(tour).kind === "end") {
    leave();
    return;
  }
  const next = nextStep(tour, state.blocks);
  if (next === null) { // the stage is done: the next one, at its intro
    keepStage(tour);
    location.hash = addressOf(NAMES[tour.stage + 1], 1, null, "tour");
    return;
  }
  enter(tour);
  show(next.k);
  focusQuestion(next.kind);
});
// Show me: the step's questions answered as shown, for no credit.
$("tour-show").addEventListener("click", () => {
  const tour = state.tour;
  const step = stepOf(tour);
  if (state.predict && !tour.exercise.shifts.has(step.k)) {
    answerShiftAt(step.k, { guess: null, right: false, shown: true, slips: [] });
  }
  if (asksCase(tour, step) && !tour.cases.has(step.k)) answerCase(tour, "", false);
  if (asksBorder(tour, step) && !tour.borders.has(step.k)) answerBorder(tour, "", false, true);
  placeStep(tour);
  afterAnswer();
});
$("tour-skip").addEventListener("click", () => {
  skipStage(state.tour, state.blocks);
  enter(state.tour);
  show(state.blocks.length);
});
$("tour-choices").addEventListener("click", (event) => {
  const choice = event.target.closest("button[data-choice]");
  if (choice) chooseCase(choice.dataset.choice);
});
$("tour-border-form").addEventListener("submit", (event) => {
  event.preventDefault();
  giveBorder();
});
// The arrow keys move between the choices (in the reading's direction), not
// between comparisons.
$("tour-choices").addEventListener("keydown", (event) => {
  const rtl = getComputedStyle(event.currentTarget).direction === "rtl";
  const by = { ArrowDown: 1, ArrowUp: -1, ArrowRight: rtl ? -1 : 1, ArrowLeft: rtl ? 1 : -1 }[event.key];
  if (!by) return;
  event.preventDefault();
  event.stopPropagation();
  const choices = [...$("tour-choices").querySelectorAll("button:not(:disabled)")];
  const at = choices.indexOf(document.activeElement);
  const to = at < 0 ? (by > 0 ? 0 : choices.length - 1) : (at + by + choices.length) % choices.length;
  choices[to]?.focus();
});
$("tour").addEventListener("click", () => {
  if (state.tour) leave();
  else {
    starting = true; // focus goes to the panel once it is shown
    location.hash = addressOf(stageToResume(), 1, null, "tour");
  }
});
$("tour-leave").addEventListener("click", leave);
document.addEventListener("keydown", (event) => {
  if (event.key === "Escape" && state.tour && !event.defaultPrevented) leave();
});
