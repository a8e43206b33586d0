// The stepper: shows one comparison of the run at a time (its block, the
// lines printed right after it and its status, block-view.js), keeps the
// address on the step shown, and answers the step buttons and keys.
// Everything else a step shows is a step view: a module that registers itself
// with addView and is shown the step each time.

import { $, focusHere } from "../base/dom.js";
import {
  PROGRAMS,
  explain,
  explainFound,
  withheldPhrase,
  withholds,
} from "../programs/programs.js";
import { t, words } from "../base/i18n.js";
import {
  heldByTour,
  heldForClass,
  pendingShift,
  pendingTable,
  lastVisibleStep,
  revealed,
} from "../base/exercise.js";
import { showBlock } from "./block-view.js";
import { addressKept, keepAddress, setTimer, showStep, state } from "../base/state.js";

// The step views, in the order they registered. Each has `show(step)` and may
// have `open(current)`, called once a new run's first comparison is painted,
// for what takes longer, while `current()` says the opening is still the
// latest.
const views = [];

// A view registered once a run is shown is shown its step in a task of its
// own, so that a bundle of views loaded late makes no long task.
export function addView(view) {
  views.push(view);
  if (state.run) setTimeout(() => view.show(stepOf(state.k)));
}

export async function openViews(current) {
  for (const view of views) {
    if (view.open) await view.open(current);
    if (!current()) return;
  }
}

// What the views are shown of step k: the run, its blocks and the block (null
// when the run has none); whether what follows it may be shown, and then its
// explanation (null on a match); whether the explanation is withheld, while
// the learner builds the entry it consults (withholds) or until the tour's
// question at the step is answered, or the class's shown (`asking`: the
// lines printed after the block too; the class is asked in its place), and
// with it the move (`moveHeld`);
// whether the learner may pick a shift at a column.
function stepOf(k) {
  const { run, blocks } = state;
  const block = blocks[k - 1] ?? null;
  const open = block !== null && revealed(k);
  const building = open && withholds(run, block, state.build);
  const asking = open ? (heldByTour(k) ?? heldForClass(k)) : null;
  const why = open ? (explain(run, blocks, k) ?? explainFound(run, blocks, k)) : null;
  return {
    k,
    run,
    blocks,
    block,
    open,
    held: building || asking !== null,
    moveHeld: building || asking?.move === true,
    asking: asking !== null,
    why: building
      ? withheld(why, PROGRAMS[state.name].table.withheld(run, block))
      : asking
        ? withheld(why, state.present ? words("present.ask") : [])
        : why,
    picking: pendingShift(k) && !pendingTable(k),
  };
}

// A withheld explanation: in its place `text` (what it waits for), without
// the evidence marked in the block or the report's deciding line.
const withheld = (why, text) => ({
  ...why,
  text,
  evidence: [],
  decisive: -1,
  phrase: withheldPhrase(),
});

// Shows comparison k, or while predicting the nearest one the learner may
// see: nothing of what follows a step is shown before its questions are
// answered. While an opening loads, or once the address names something
// else, the step shown stays, for the opening to replace.
export function show(k) {
  if (state.loading !== null || (state.address !== null && !addressKept())) return;
  const { blocks } = state;
  const limit = lastVisibleStep();
  showStep(Math.min(Math.max(k, 1), limit));
  const focused = document.activeElement;
  $("first").disabled = $("previous").disabled = state.k <= 1;
  $("next").disabled = $("last").disabled = state.k >= limit;
  $("play").disabled = blocks.length === 0 || state.tour !== null; // the tour's steps are its own
  keepAddress();
  const step = stepOf(state.k);
  showBlock(step);
  for (const view of views) view.show(step);
  if (focused?.matches(":disabled")) handFocusOn(focused);
}

// A button that has just disabled itself hands focus on, so that the
// keyboard's place is not lost: to the question that stopped the steps (the
// table question's first button, or the shift's field; on the tour, the
// group of its choices, never one, or its figure's field, on a touch screen
// its panel, so that no keyboard opens unasked), else to the nearest enabled
// button of its group, which on the tour could be Show me.
function tourQuestion() {
  if ($("tour-choices").childElementCount > 0 && $("tour-choices").checkVisibility())
    return $("tour-choices");
  if ($("tour-border-form").hidden) return null;
  return matchMedia("(pointer: coarse)").matches ? $("tour-panel") : $("tour-border");
}
function handFocusOn(button) {
  const question = pendingTable(state.k)
    ? $("table-yes")
    : pendingShift(state.k)
      ? $("guess")
      : button.id === "tour-next"
        ? tourQuestion()
        : null;
  if (question) {
    question.focus({ preventScroll: true });
    return;
  }
  const group = [...button.parentElement.querySelectorAll("button")];
  const at = group.indexOf(button);
  const nearest = group
    .filter((other) => !other.disabled)
    .sort((a, b) => Math.abs(group.indexOf(a) - at) - Math.abs(group.indexOf(b) - at))[0];
  if (nearest) focusHere(nearest);
}

// What a step says is announced: the status, the explanation and the lines
// printed after the block. While playing none is announced at every step; on
// pause they are announced once, at the step reached.
function announce(live) {
  for (const id of ["status", "why", "after"])
    $(id).setAttribute("aria-live", live ? "polite" : "off");
}

// Stops playing, leaving the step shown as it is: an opening replaces it.
export function stop() {
  clearInterval(state.timer);
  setTimer(null);
  $("play").textContent = t("steps.play");
  $("play").setAttribute("aria-pressed", "false");
  announce(true);
}

// Stops playing and announces the step reached.
export function pause() {
  const playing = state.timer !== null;
  stop();
  if (playing) show(state.k);
}

// Plays on from the step shown, or from the first after the last; a link
// followed meanwhile stops it, leaving the address to its opening.
function play() {
  if (state.k === state.blocks.length) show(1);
  clearInterval(state.timer);
  setTimer(
    setInterval(
      () => {
        if (!addressKept()) stop();
        else if (state.k < lastVisibleStep()) show(state.k + 1);
        else pause();
      },
      Number($("speed").value),
    ),
  );
  $("play").textContent = t("steps.pause");
  $("play").setAttribute("aria-pressed", "true");
  announce(false);
}

const togglePlay = () => (state.timer ? pause() : $("play").disabled || play());
const stepTo = (k) => () => {
  pause();
  show(k());
};
const actions = {
  first: stepTo(() => 1),
  previous: stepTo(() => state.k - 1),
  next: stepTo(() => state.k + 1),
  last: stepTo(() => state.blocks.length),
};

for (const [id, action] of Object.entries(actions)) $(id).addEventListener("click", action);
$("play").addEventListener("click", togglePlay);
$("speed").addEventListener("change", () => state.timer && play());

const KEYS = {
  ArrowLeft: actions.previous,
  ArrowRight: actions.next,
  Home: actions.first,
  End: actions.last,
  " ": togglePlay,
};
document.addEventListener("keydown", (event) => {
  // Fields, scrolling boxes and the map keep all their keys; buttons, links
  // and the output's summary keep Space and Enter, which press them.
  const { key } = event;
  const target = /** @type {Element} */ (event.target);
  if (
    event.defaultPrevented ||
    event.altKey ||
    event.ctrlKey ||
    event.metaKey ||
    state.blocks.length === 0 ||
    target.closest("input, select, textarea, [tabindex='0']") ||
    (target.closest("button, a, summary") && (key === " " || key === "Enter"))
  )
    return;
  const action = KEYS[key];
  if (action) {
    event.preventDefault();
    action();
  }
});
