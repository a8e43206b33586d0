// What the tour's panel says beside its questions: a stage's intro, with
// the comparisons the stage before makes on the same demonstration; what a
// step says and asks, and the feedback on its answers; a stage's summary;
// and the tour's end, with where to go next. Every figure comes from the
// runs, the programs' helpers and the learner's answers (tour.js).

import { nextPaint } from "../../base/dom.js";
import { readBlocks } from "../../base/blocks.js";
import { NAMES, PROGRAMS, moveAfter } from "../../programs/programs.js";
import { runOn } from "../../base/run.js";
import { slipName } from "../slips.js";
import { show } from "../../views/stepper.js";
import { addressOf, assigned, practiceAddress, state } from "../../base/state.js";
import { code, comma, sentenceGap, asOneValue, list, opening, t, words } from "../../base/i18n.js";
import { FOUND, asksBorder, asksCase, figureOf, isBorderStage, stepDone } from "./tour.js";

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
    nextPaint()
      .then(() => runOn(before, state.run.text, state.run.pattern))
      .then(
        (run) => {
          tour.counts = [readBlocks(run).length];
          if (state.tour === tour) show(state.k);
        },
        () => {},
      );
  }
  const [count] = tour.counts;
  return [
    ...adds,
    sentenceGap(),
    ...words(count === "…" ? "tour.counts.pending" : "tour.counts", {
      before: code(before),
      count,
      name: code(tour.name),
      mine: state.blocks.length,
    }),
  ];
}

// A case of a stage's rule, as its choice says it; the move after an
// occurrence in the program's own words, where it has them.
export const caseName = (name, caseId) =>
  t(
    caseId === FOUND
      ? (PROGRAMS[name].found?.case ?? "tour.case.found")
      : `tour.case.${name}.${caseId}`,
  );

// A link, or in a course, which shows its assignment alone, the words alone.
const link = (href, text) =>
  Object.assign(
    document.createElement(assigned() ? "span" : "a"),
    assigned() ? { textContent: text } : { href, textContent: text },
  );
const span = (...parts) => {
  const element = document.createElement("span");
  element.append(...parts);
  return element;
};
// Links on a line of their own, apart by the language's list separator.
function linksLine(links) {
  const line = span(...links.flatMap((link, i) => (i === 0 ? [link] : [comma(), link])));
  line.className = "links";
  return line;
}

// What a stage's result says: its first answers right, and each case
// answered right at its first asking.
function resultWords(name, { right, count, cases }) {
  const rightFirst = Object.keys(cases ?? {}).filter((caseId) => cases[caseId] === true);
  return [
    ...words("tour.result", { right, count }),
    ...(rightFirst.length === 0
      ? []
      : [
          sentenceGap(),
          ...words("tour.result.cases", {
            cases: list(
              rightFirst.map((caseId) => document.createTextNode(caseName(name, caseId))),
            ),
          }),
        ]),
  ];
}

// The first answers right over every stage of a tour's results.
const overall = (results) =>
  Object.values(results).reduce(
    (sum, { right, count }) => ({ right: sum.right + right, count: sum.count + count }),
    { right: 0, count: 0 },
  );

// The summary: the stage's first answers, the cases shown, the slips met,
// and a link to practise the rule's hardest case.
function summaryOf(tour) {
  const text = span();
  if (tour.skipped) text.append(...words("tour.skipped"), sentenceGap());
  // A stage skipped from its intro has no result to give.
  if (tour.results[tour.name].count > 0)
    text.append(...resultWords(tour.name, tour.results[tour.name]));
  const answers = [...tour.exercise.shifts.values()];
  const slips = [...new Set(answers.flatMap((answer) => answer.slips ?? []).map(({ id }) => id))];
  if (slips.length) {
    const names = slips.map((id) => document.createTextNode(slipName("shift", id)));
    text.append(sentenceGap(), ...words("tour.slips", { slips: list(names) }));
  }
  const { hardest } = PROGRAMS[tour.name].tour;
  if (hardest) {
    text.append(
      linksLine([
        link(
          practiceAddress(tour.name, 1, { case: hardest }),
          t("tour.practise", { case: t(`case.${tour.name}.${hardest}`) }),
        ),
      ]),
    );
  }
  return text;
}

// The tour's end: each stage's result, a link to predict its program's
// shifts, and one to practise each case practice has that was not shown
// right when asked.
function endOf(tour) {
  const text = span(...words("tour.end"));
  const stages = document.createElement("ul");
  stages.id = "tour-results";
  for (const name of NAMES) {
    const result = tour.results[name];
    const item = document.createElement("li");
    item.append(
      ...(result?.count > 0
        ? [
            ...words("tour.end.stage", { name: code(name) }),
            sentenceGap(),
            ...resultWords(name, result),
          ]
        : words("tour.end.skipped", { name: code(name) })),
    );
    const links = [link(addressOf(name, 1, null, "predict"), t("tour.end.predict"))];
    for (const caseId of PROGRAMS[name].practice?.cases ?? []) {
      if (!result?.shown.includes(caseId)) {
        links.push(
          link(
            practiceAddress(name, 1, { case: caseId }),
            t("tour.practise.case", { case: t(`case.${name}.${caseId}`) }),
          ),
        );
      }
    }
    item.append(linksLine(links));
    stages.append(item);
  }
  text.append(stages, ...words("tour.overall", overall(tour.results)));
  if (tour.last) text.append(sentenceGap(), ...words("tour.lastTour", overall(tour.last)));
  return text;
}

// The program's own figures at the step shown: its case, the move, the
// rule's figure, what a case chosen would have needed, the border asked.
const described = () => PROGRAMS[state.tour.name].tour;
const blockAt = (k) => state.blocks[k - 1];
const moveAt = (k) => moveAfter(state.run, state.blocks, k);
export const borderAt = (k) =>
  described()[figureOf(state.tour)](state.run, blockAt(k), state.blocks, k);

// What the step says and asks, by its kind (the messages tour.KIND); once a
// step's shift or border is answered, that the feedback says why.
export function textOf(tour, step) {
  const { kind, k } = step;
  if (kind === "intro") return introOf(tour);
  if (kind === "summary") return [summaryOf(tour)];
  if (kind === "end") return [endOf(tour)];
  if (kind === "table") return tableText(stepDone(tour));
  if (kind !== "worked" && stepDone(tour)) return words("tour.done");
  // The last comparison's move would take the pattern past the text's end:
  // asked as the end of the search, not as a move.
  const last = state.blocks[k] === undefined;
  if (isBorderStage(tour) && kind !== "worked") {
    return [
      ...askedBefore(tour, k),
      ...(kind === "completed"
        ? words("tour.completed.memo", { case: caseName(tour.name, step.case) })
        : words(asksBorder(tour, step) ? "tour.asked.memo" : "tour.why.memo")),
    ];
  }
  if (kind === "worked") {
    if (!asksCase(tour, step)) {
      return words(
        !asksBorder(tour, step)
          ? "tour.worked.naive"
          : stepDone(tour)
            ? "tour.done"
            : "tour.index.ask",
      );
    }
    if (isBorderStage(tour)) return [...askedBefore(tour, k), ...words("tour.why.memo")];
    return words(last ? "tour.why.last" : "tour.why", { move: moveAt(k) });
  }
  if (kind === "completed") {
    return [
      ...described().figure(state.run, blockAt(k), state.blocks, k),
      sentenceGap(),
      ...words(last ? "tour.asked.last" : "tour.completed"),
    ];
  }
  return words(kind === "probe" ? "tour.probe" : last ? "tour.asked.last" : "tour.asked");
}

// On an instance that opens after its first comparison, what a border stage's
// question needs from the comparisons before: the prefix lengths its
// mismatches met, and every entry of the table as step k begins, as the
// program's copies of it give them, so that no entry, the one asked least
// of all, is singled out.
function askedBefore(tour, k) {
  if (tour.instance === null || k === 1) return [];
  const lengths = [
    ...new Set(
      state.blocks
        .slice(0, k - 1)
        .filter((block) => !block.match && block.j > 0)
        .map((block) => block.j),
    ),
  ];
  const table = code(`{${[...blockAt(k).tableBefore].join(", ")}}`);
  // The lengths met, said only where there are some.
  const some = lengths.length ? list(lengths.map((L) => code(L))) : "";
  return [
    ...words("tour.memo.before", { k, count: lengths.length, lengths: some, table }),
    sentenceGap(),
  ];
}

// The table step: what to do, and each entry worked for the learner with
// its reason (the first, and those the run never consults).
function tableText(done) {
  const { entries, worked } = state.tour.table;
  if (done) return words("tour.table.done");
  const reasons = [...(worked ?? [])]
    .map((key) => entries.get(key))
    .flatMap(({ name, value, why }) => [
      sentenceGap(),
      ...words("tour.table.entry", {
        name: asOneValue(opening(name)),
        value,
        why: asOneValue(why),
      }),
    ]);
  return [
    ...words("tour.table"),
    ...(reasons.length ? [sentenceGap(), ...words("tour.table.worked"), ...reasons] : []),
  ];
}

// What a case chosen wrongly would have needed at the step: an occurrence
// or a mismatch, else as the program's rule says.
function needsOf({ k, case: caseId }, choice) {
  if (choice === FOUND || caseId === FOUND)
    return words(choice === FOUND ? "tour.needs.found" : "tour.needs.mismatch");
  return described().needs(state.run, blockAt(k), choice, state.blocks, k);
}

// The feedback on the step's answers: the case chosen, with what it would
// have needed when wrong, and the border asked.
export function feedbackOf(tour, step) {
  const parts = [];
  if (step.case === undefined) return parts; // a step of the stage's plan alone asks
  const answer = tour.cases.get(step.k);
  if (answer) {
    const right = caseName(tour.name, step.case);
    parts.push(
      ...(answer.right
        ? words("tour.case.right", { case: right })
        : answer.choice === ""
          ? words("tour.case.shown", { case: right })
          : words("tour.case.wrong", {
              case: right,
              needs: asOneValue(needsOf(step, answer.choice)),
            })),
    );
  }
  const border = tour.borders.get(step.k);
  if (border) {
    const values = { border: code(String(borderAt(step.k))), given: code(border.given) };
    if (parts.length) parts.push(sentenceGap());
    parts.push(
      ...words(
        `tour.${figureOf(tour)}.${border.right ? "right" : border.shown ? "shown" : "wrong"}`,
        values,
      ),
    );
  }
  return parts;
}
