// The tour's panel (tour.js holds its stages and their fading): where the
// tour stands, what its step says or asks, the figure a worked step asks
// for, and Continue, Show me and Skip; the tour's button, and Esc, which
// leaves the tour for viewing at the comparison reached.

import { $, nextPaint } from "../base/dom.js";
import { readBlocks } from "../base/blocks.js";
import { NAMES, PROGRAMS } from "../programs/programs.js";
import { runOn } from "../base/run.js";
import { slipName } from "./slips.js";
import { addView, show } from "../views/stepper.js";
import { addressOf, answerShiftAt, practiceAddress, showTourStep, state } from "../base/state.js";
import { code, copy, group, list, t, words } from "../base/i18n.js";
import { figureOf, forgetTour, keepStage, keptStage, nextStep, placeStep, skipStage, stageToResume, stepCount,
  stepDone, stepOf } from "./tour.js";

// Opens the tour's stage on the program's demonstration, resumed where it
// was kept or at its intro; gives the comparison to show.
export function openTour(name, blocks) {
  const tour = keptStage(name, blocks);
  enter(tour);
  return stepOf(tour).k;
}

function enter(tour) {
  placeStep(tour);
  showTourStep(tour, stepOf(tour));
  keepStage(tour);
}

// What the step says, by its kind, before and once it is answered: the
// messages tour.KIND and tour.KIND.done.
const says = (kind, done) => words(`tour.${kind}${done ? ".done" : ""}`);

// The intro: what the rule adds, and from the second stage on, how many
// comparisons the previous program and this one make on this demonstration,
// from their runs: the previous one's run is made once the step is painted,
// its count standing as "…" until then, so that neither the first
// comparison waits for its module nor the panel moves.
function introOf(tour) {
  const adds = PROGRAMS[tour.name].tour.adds();
  if (tour.stage === 0) return adds;
  const before = NAMES[tour.stage - 1];
  if (tour.counts === null) {
    tour.counts = ["…"];
    nextPaint().then(() => runOn(before, state.run.text, state.run.pattern)).then((run) => {
      tour.counts = [readBlocks(run).length];
      if (state.tour === tour) show(state.k);
    }, () => {});
  }
  const [count] = tour.counts;
  return [...adds, " ", ...words(count === "…" ? "tour.counts.pending" : "tour.counts", { before: code(before), count,
    name: code(tour.name), mine: state.blocks.length })];
}

// The summary: the shifts asked and right, the figures explained, the table,
// the slips met, and a link to practise the rule's hardest case.
function summaryOf(tour) {
  const asked = [...tour.exercise.shifts.values()];
  const figures = [...tour.explained.values()];
  const rightOf = (answers) => answers.filter((answer) => answer.right).length;
  const { table } = PROGRAMS[tour.name];
  const graded = [...tour.table.graded.values()];
  const slips = [...new Set(asked.flatMap((answer) => answer.slips ?? []).map(({ id }) => id))];
  const text = document.createElement("span");
  if (tour.skipped) text.append(...words("tour.skipped"), " ");
  text.append(...words("tour.summary", { right: rightOf(asked), count: asked.length, figures: figures.length > 0,
    figuresRight: rightOf(figures), figuresCount: figures.length, table: Boolean(table) && graded.length > 0,
    tableRight: rightOf(graded), tableCount: graded.length }));
  if (slips.length) {
    const names = slips.map((id) => document.createTextNode(slipName("shift", id)));
    text.append(" ", ...words("tour.slips", { slips: list(names) }));
  }
  const { hardest } = PROGRAMS[tour.name].tour;
  if (hardest) {
    const link = Object.assign(document.createElement("a"), { href: practiceAddress(tour.name, 1, { case: hardest }),
      textContent: t("tour.practise", { case: t(`case.${tour.name}.${hardest}`) }) });
    text.append(" ", link);
  }
  return text;
}

// The panel as the tour's step stands, whatever comparison the learner
// looks at.
function showTour({ run, blocks }) {
  const tour = state.tour;
  $("tour-panel").hidden = tour === null;
  $("tour").setAttribute("aria-pressed", String(tour !== null));
  if (tour === null) return;
  keepStage(tour); // the answers given since
  const { kind, k } = stepOf(tour);
  Object.assign($("tour-panel").dataset, { stage: tour.name, kind });
  const progress = t("tour.progress", { stage: tour.stage + 1, stages: NAMES.length, step: tour.at + 1,
    steps: stepCount(tour) });
  if ($("tour-progress").textContent !== progress) $("tour-progress").textContent = progress; // said once
  const figure = kind === "worked" ? figureOf(tour, run, blocks, k) : null;
  const explained = figure ? tour.explained.get(k) : undefined;
  $("tour-text").replaceChildren(...(kind === "intro" ? introOf(tour) : kind === "summary" ? [summaryOf(tour)]
    : kind === "worked" ? (figure ? [...words("tour.worked"), " ", ...copy(figure.ask)] : words("tour.worked.nothing"))
    : says(kind, stepDone(tour, run, blocks))));
  // A choice that is its own value is a figure or a line of the report: code.
  $("tour-choices").replaceChildren(...(figure?.choices ?? []).map(([value, label]) => {
    const choice = Object.assign(document.createElement("button"), { type: "button", textContent: label,
      translate: label !== value });
    choice.dataset.choice = value;
    choice.setAttribute("aria-pressed", String(explained?.choice === value));
    choice.disabled = explained !== undefined; // the first answer counts
    return choice;
  }));
  // A choice as its button says it, a line of the report quoted.
  const said = (value) => {
    const label = figure.choices.find(([one]) => one === value)?.[1] ?? value;
    return label !== value ? label : code(label.includes(" ") ? `"${label}"` : label);
  };
  $("tour-feedback").replaceChildren(...(!explained ? [] : words(explained.right ? "tour.right" : "tour.wrong",
    { name: group(copy(figure.name)), answer: said(figure.answer), choice: said(explained.choice) })));
  const last = kind === "summary" && tour.stage === NAMES.length - 1;
  $("tour-next").textContent = t(last ? "tour.finish" : "tour.continue");
  $("tour-next").disabled = !stepDone(tour, run, blocks);
  $("tour-show").hidden = !(kind === "probe" || kind === "asked") || tour.exercise.shifts.has(k);
  $("tour-skip").hidden = kind === "summary";
  if (starting) $("tour-panel").focus({ preventScroll: true });
  starting = false;
}

// Focus goes to the step's question, if it asks one: the shift's field, the
// table's first entry, or the choices' group, never a choice, so that no
// Enter answers by accident; on a touch screen to the panel, so that no
// keyboard opens unasked.
function focusQuestion(kind) {
  const field = { probe: $("guess"), asked: $("guess"), table: $("build-entries").querySelector("input") }[kind];
  const choices = $("tour-choices").childElementCount > 0 ? $("tour-choices") : null;
  const question = field && matchMedia("(pointer: coarse)").matches ? $("tour-panel") : field ?? choices;
  question?.focus({ preventScroll: true });
}

// Leaves the tour for viewing at the comparison reached; the tour's button
// gets focus.
function leave() {
  location.hash = addressOf(state.name, Math.max(state.k, 1), null);
  $("tour").focus();
}

let starting = false; // the tour's button pressed, its panel not yet shown
addView({ show: showTour });
$("tour-next").addEventListener("click", () => {
  const tour = state.tour;
  if (!stepDone(tour, state.run, state.blocks)) return;
  const next = nextStep(tour, state.blocks);
  if (next === null) { // the stage is done: the next one, at its intro, or the tour's end
    const after = NAMES[tour.stage + 1];
    if (after) location.hash = addressOf(after, 1, null, "tour");
    else {
      forgetTour();
      leave();
    }
    return;
  }
  enter(tour);
  show(next.k);
  focusQuestion(next.kind);
});
$("tour-show").addEventListener("click", () => {
  const { k } = stepOf(state.tour);
  answerShiftAt(k, { guess: null, right: false, shown: true, slips: [] }); // no credit
  keepStage(state.tour);
  show(k);
  $("tour-next").focus();
});
$("tour-skip").addEventListener("click", () => {
  skipStage(state.tour, state.blocks);
  enter(state.tour);
  show(state.blocks.length);
});
$("tour-choices").addEventListener("click", (event) => {
  const choice = event.target.closest("button[data-choice]");
  const tour = state.tour;
  const { k } = stepOf(tour);
  if (!choice || tour.explained.has(k)) return; // the first answer counts
  const figure = figureOf(tour, state.run, state.blocks, k);
  tour.explained.set(k, { choice: choice.dataset.choice, right: choice.dataset.choice === figure.answer });
  keepStage(tour);
  show(state.k);
  $("tour-next").focus(); // the choices are answered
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
