// The tour's panel (tour.js holds its stages and their fading): where the
// tour stands, what its step says or asks (why the pattern moved, by the
// rule's cases; on a border stage the border), the feedback, and
// Continue, Show me, Skip and Leave; the tour's button, and Esc, which
// leaves the tour for viewing at the comparison reached.

import { $, focusHere } from "../../base/dom.js";
import { NAMES } from "../../programs/programs.js";
import { addView, show } from "../../views/stepper.js";
import {
  addressOf,
  answerShiftAt,
  assigned,
  embedded,
  practiceAddress,
  showTourStep,
  state,
} from "../../base/state.js";
import { code, t, words } from "../../base/i18n.js";
import { wholeNumber } from "../../base/number.js";
import {
  answerBorder,
  answerCase,
  asksBorder,
  asksCase,
  casesLearned,
  choicesOf,
  elsewhere,
  figureOf,
  instanceOf,
  nextStep,
  placeStep,
  skipStage,
  stepDone,
  stepOf,
} from "./tour.js";
import { keepStage, keptStage, stageToResume, tourFinished } from "./record.js";
import { borderAt, caseName, feedbackOf, textOf } from "./words.js";

// Opens the tour's stage on the program's demonstration, or on the instance
// it is at, resumed where it was kept or at its intro; gives the comparison
// to show. Once it is shown, focus goes to its next action.
export function openTour(name, blocks, instance) {
  const tour = keptStage(name, state.run, blocks, instance);
  enter(tour);
  opening = true;
  return stepOf(tour).k;
}

// The address of the tour's step: an instance's, as practice makes it, or
// the demonstration's.
const tourAddress = (name, step) =>
  instanceOf(step)
    ? practiceAddress(name, 1, instanceOf(step), "tour")
    : addressOf(name, 1, null, "tour");

function enter(tour) {
  placeStep(tour);
  showTourStep(tour, stepOf(tour));
  keepStage(tour);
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
  const { kind } = step;
  Object.assign($("tour-panel").dataset, { stage: tour.name, kind, case: step.case ?? "" });
  const progress = t("tour.progress", {
    stage: tour.stage + 1,
    stages: NAMES.length,
    step: tour.at + 1,
    ...casesLearned(tour),
  });
  // Written only when it changes, so that it is said once.
  if ($("tour-progress").textContent !== progress) $("tour-progress").textContent = progress;
  $("tour-text").replaceChildren(...textOf(tour, step));
  // A text longer than its box (a phone's intro) scrolls, by keys too.
  if ($("tour-text").scrollHeight > $("tour-text").clientHeight + 1) $("tour-text").tabIndex = 0;
  else $("tour-text").removeAttribute("tabindex");
  showQuestions(tour, step);
  $("tour-feedback").replaceChildren(...feedbackOf(tour, step));
  showActions(tour, step);
  if (opening) focusNext(tour);
  opening = false;
}

// The step's questions: the cases to choose from, the first answer
// counting, and the border's field until it is answered (the feedback then
// says it).
function showQuestions(tour, step) {
  const answered = tour.cases.get(step.k);
  $("tour-choices").replaceChildren(
    ...(asksCase(tour, step) ? choicesOf(tour) : []).map((caseId) => {
      const choice = Object.assign(document.createElement("button"), {
        type: "button",
        textContent: caseName(tour.name, caseId),
        disabled: answered !== undefined,
      });
      choice.dataset.choice = caseId;
      choice.setAttribute("aria-pressed", String(answered?.choice === caseId));
      return choice;
    }),
  );
  $("tour-border-form").hidden = !asksBorder(tour, step) || tour.borders.has(step.k);
  $("tour-border-form").querySelector("label").textContent = t(`tour.${figureOf(tour)}.label`);
  if ($("tour-border-form").hidden) $("tour-border").value = "";
}

// Continue once the step is done, Show me while something it asks may be
// shown, and Skip until the stage's summary.
function showActions(tour, step) {
  const { kind } = step;
  const done = stepDone(tour);
  $("tour-next").textContent = t(kind === "end" ? "tour.finish" : "tour.continue");
  $("tour-next").disabled = !done;
  $("tour-show").hidden =
    kind === "table" ||
    done ||
    !["probe", "worked", "completed", "asked"].includes(kind) ||
    (kind === "worked" && !asksCase(tour, step) && !asksBorder(tour, step));
  $("tour-skip").hidden = ["summary", "end"].includes(kind);
}

// Focus goes to the step's next action, whatever opened it: its first
// question not answered, the choices' group (never a choice, so that no
// Enter answers by accident), the border's field, the shift's, or the
// table's first entry to give; else Continue. On a touch screen it goes to
// the panel rather than a shift's or border's field, so that no keyboard
// opens unasked.
function focusNext(tour) {
  const step = stepOf(tour);
  const { kind, k } = step;
  const choices = asksCase(tour, step) && !tour.cases.has(k) ? $("tour-choices") : null;
  const field = !$("tour-border-form").hidden
    ? $("tour-border")
    : state.predict && !state.predict.shifts.has(k) && $("guess").checkVisibility()
      ? $("guess")
      : null;
  const entry =
    kind === "table"
      ? [...$("build-entries").querySelectorAll("input:not([readonly])")].find(
          (input) => !tour.table.graded.has(input.dataset.key),
        )
      : null;
  const touch = matchMedia("(pointer: coarse)").matches;
  const next = entry ?? choices ?? (field && touch ? $("tour-panel") : field) ?? $("tour-next");
  next.focus({ preventScroll: true });
}

// Leaves the tour for viewing at the comparison reached; the tour's button
// gets focus.
function leave() {
  location.hash = addressOf(state.name, Math.max(state.k, 1), null);
  focusHere($("tour"));
}

// Answers the step's case with a choice, graded by the program's own case.
function chooseCase(choice) {
  const tour = state.tour;
  const step = stepOf(tour);
  if (!asksCase(tour, step) || tour.cases.has(step.k)) return; // the first answer counts
  answerCase(tour, choice, choice === step.case);
  afterAnswer();
}

// Answers the border asked with a whole number typed, graded by the border
// the program's call gave; anything else, a negative too (a slip of the key, as a
// length or an index is never one), is refused, not graded.
function giveBorder() {
  const tour = state.tour;
  const typed = $("tour-border").value.trim();
  const value = wholeNumber(typed);
  if (value === null || value < 0) {
    const given = code(value === null ? `"${typed}"` : String(value));
    $("tour-feedback").replaceChildren(
      ...words(`tour.${figureOf(tour)}.${value === null ? "notValue" : "negative"}`, { given }),
    );
    return;
  }
  answerBorder(tour, String(value), value === borderAt(stepOf(tour).k));
  afterAnswer();
}

// Once an answer is given: kept, shown, and focus on to the step's next
// question, or to Continue once the step is done.
function afterAnswer() {
  keepStage(state.tour);
  show(state.k);
  if (stepDone(state.tour)) focusHere($("tour-next"));
  else focusNext(state.tour);
}

let opening = false; // a step opened from an address, or a reload, not yet shown
addView({ show: showTour });
$("tour-next").addEventListener("click", () => {
  const tour = state.tour;
  if (!stepDone(tour)) return;
  if (stepOf(tour).kind === "end") {
    leave();
    return;
  }
  const next = nextStep(tour, state.blocks);
  if (next === null || elsewhere(tour, next)) {
    // the next stage, at its intro, or another run of this one
    keepStage(tour);
    location.hash =
      next === null
        ? addressOf(NAMES[tour.stage + 1], 1, null, "tour")
        : tourAddress(tour.name, next);
    return;
  }
  enter(tour);
  show(next.k);
  focusNext(tour);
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
  const tour = state.tour;
  skipStage(tour, state.blocks);
  if (elsewhere(tour, stepOf(tour))) {
    // its summary is the demonstration's
    keepStage(tour);
    location.hash = tourAddress(tour.name, stepOf(tour));
    return;
  }
  enter(tour);
  show(state.blocks.length);
  focusNext(tour);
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
  const by = { ArrowDown: 1, ArrowUp: -1, ArrowRight: rtl ? -1 : 1, ArrowLeft: rtl ? 1 : -1 }[
    event.key
  ];
  if (!by) return;
  event.preventDefault();
  event.stopPropagation();
  const choices = [...$("tour-choices").querySelectorAll("button:not(:disabled)")];
  const at = choices.indexOf(document.activeElement);
  const to =
    at < 0 ? (by > 0 ? 0 : choices.length - 1) : (at + by + choices.length) % choices.length;
  if (choices[to]) focusHere(choices[to]);
});
$("tour").addEventListener("click", () => {
  if (state.tour) leave();
  else {
    location.hash = addressOf(stageToResume(), 1, null, "tour");
  }
});
$("tour-leave").addEventListener("click", leave);
// Embedded, or in a course, the tour is the page's one exercise: Esc leaves nothing.
document.addEventListener("keydown", (event) => {
  if (event.key === "Escape" && state.tour && !event.defaultPrevented && !embedded && !assigned())
    leave();
});
