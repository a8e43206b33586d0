// What the tour's panel says beside its questions: a stage's intro, with
// the comparisons the stage before makes on the same demonstration; a
// stage's summary; and the tour's end, with where to go next. Every figure
// comes from the runs and the learner's answers (tour.js).

import { nextPaint } from "../base/dom.js";
import { readBlocks } from "../base/blocks.js";
import { NAMES, PROGRAMS } from "../programs/programs.js";
import { runOn } from "../base/run.js";
import { slipName } from "./slips.js";
import { show } from "../views/stepper.js";
import { addressOf, practiceAddress, state } from "../base/state.js";
import { code, list, t, words } from "../base/i18n.js";
import { FOUND } from "./tour.js";

// The intro: what the rule adds, and from the second stage on, how many
// comparisons the previous program and this one make on this demonstration,
// from their runs: the previous one's run is made once the step is painted,
// its count standing as "…" until then, so that neither the first
// comparison waits for its module nor the panel moves.
export function introOf(tour) {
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

// A case of a stage's rule, as its choice says it.
export const caseName = (name, one) => t(one === FOUND ? "tour.case.found" : `tour.case.${name}.${one}`);

const link = (href, text) => Object.assign(document.createElement("a"), { href, textContent: text });
const span = (...parts) => {
  const element = document.createElement("span");
  element.append(...parts);
  return element;
};

// What a stage's result says: its first answers right, and the cases shown
// right when asked.
function resultWords(name, { right, count, shown }) {
  const cases = shown.filter((one) => one !== "one" || name !== NAMES[0]);
  return [...words("tour.result", { right, count }), ...(cases.length === 0 ? [] : [" ", ...words("tour.shown",
    { cases: list(cases.map((one) => document.createTextNode(caseName(name, one)))) })])];
}

// The summary: the stage's first answers, the cases shown, the slips met,
// and a link to practise the rule's hardest case.
export function summaryOf(tour) {
  const text = span();
  if (tour.skipped) text.append(...words("tour.skipped"), " ");
  text.append(...resultWords(tour.name, tour.results[tour.name]));
  const answers = [...tour.exercise.shifts.values()];
  const slips = [...new Set(answers.flatMap((answer) => answer.slips ?? []).map(({ id }) => id))];
  if (slips.length) {
    const names = slips.map((id) => document.createTextNode(slipName("shift", id)));
    text.append(" ", ...words("tour.slips", { slips: list(names) }));
  }
  const { hardest } = PROGRAMS[tour.name].tour;
  if (hardest) {
    text.append(" ", link(practiceAddress(tour.name, 1, { case: hardest }),
      t("tour.practise", { case: t(`case.${tour.name}.${hardest}`) })));
  }
  return text;
}

// The tour's end: each stage's result, a link to predict its program's
// shifts, and one to practise each case practice has that was not shown
// right when asked.
export function endOf(tour) {
  const text = span(...words("tour.end"));
  const stages = document.createElement("ul");
  stages.id = "tour-results";
  for (const name of NAMES) {
    const result = tour.results[name];
    const item = document.createElement("li");
    item.append(...(result ? [...words("tour.end.stage", { name: code(name) }), " ", ...resultWords(name, result)]
      : words("tour.end.skipped", { name: code(name) })), " ", link(addressOf(name, 1, null, "predict"),
      t("tour.end.predict")));
    for (const one of PROGRAMS[name].practice?.cases ?? []) {
      if (!result?.shown.includes(one)) {
        item.append(" ", link(practiceAddress(name, 1, { case: one }), t("tour.practise.case", { case: t(`case.${name}.${one}`) })));
      }
    }
    stages.append(item);
  }
  text.append(stages);
  return text;
}
