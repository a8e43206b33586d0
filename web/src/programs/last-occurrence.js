// last-occurrence on the page: the bad-character rule explained by
// findLastPos's answer, the table of those answers to build, the lines lit,
// its cases and its slips (web/programs/last-occurrence.cpp).

import { RTL_LINES } from "./statements.js";
import { explainBy, moveOf, span } from "../base/why.js";
import { code, t, term, words } from "../base/i18n.js";

// The program's findLastPos, asked through its module.
const findLastPos = (run, c) =>
  run.program.module.ccall(
    "findLastPos",
    "number",
    ["string", "number"],
    [run.pattern, c.charCodeAt(0)],
  );

// A figure subtracted, in parentheses when it is negative: "4 - (-1)".
const signed = (value) => (value < 0 ? `(${value})` : String(value));

const CALL = code("findLastPos");
const quoted = (c) => code(`"${c}"`);

/** @type {import("./programs.js").Program} */
const lastOccurrence = {
  convention: "sheet.convention.last-occurrence",
  rule: (run, { s, j, textChar }, move) => {
    const i = findLastPos(run, textChar);
    const d = j - i;
    const shift = move ?? (d > 0 ? d : 1); // by one where d would not move the pattern on
    const evidence = i < 0 ? [] : [span(1, s, i, 1)];
    const kind = i < 0 ? "absent" : d > 0 ? "left" : "right";
    const values = {
      c: quoted(textChar),
      call: CALL,
      i: code(`i = ${i}`),
      d: code(`d = ${d}`),
      at: i,
      formula: code(`d = j - i = ${j} - ${signed(i)} = ${d}`),
      move: moveOf(move),
      shift,
    };
    return {
      d,
      shift,
      evidence,
      phrase: t(`lastocc.phrase.${kind}`, values),
      text: words(`lastocc.${kind}`, values),
    };
  },
  table: {
    what: (run) => words("lastocc.table", { call: CALL, pattern: code(`"${run.pattern}"`) }),
    heads: () => [words("lastocc.head"), words("head.code", { name: CALL })],
    entries: (run) =>
      [...new Set(run.text)].map((c) => {
        const value = findLastPos(run, c);
        const values = { call: CALL, c: quoted(c), value };
        return {
          key: c,
          value,
          low: -1,
          high: run.pattern.length - 1,
          name: words("lastocc.entry", values),
          label: t("lastocc.entry", values),
          why: words(value < 0 ? "lastocc.entry.absent" : "lastocc.entry.at", values),
        };
      }),
    consulted: (run, block) => block.textChar,
    withheld: (run, { textChar }) =>
      words("lastocc.withheld", {
        call: CALL,
        c: quoted(textChar),
        formula: code("d = j - i"),
        i: code("i"),
        d: code("d"),
      }),
  },
  code: {
    files: ["rtl/last-occurrence.cpp"],
    lines: {
      ...RTL_LINES,
      lastPos: "int d = j - findLastPos(pattern, text[s + j]);",
      byOne: "s += 1;",
      byD: "s += d;",
    },
    moved: (run, blocks, k) => [
      "lastPos",
      explainBy(lastOccurrence, run, blocks, k).d > 0 ? "byD" : "byOne",
    ],
  },
  practice: {
    cases: ["absent", "left", "right"],
    caseOf: (run, { j, textChar }) => {
      const i = findLastPos(run, textChar);
      return i < 0 ? "absent" : i < j ? "left" : "right";
    },
  },
  slips: {
    shift: {
      asks: () => true,
      list: [
        { id: "no-guard", says: ({ v }) => ({ d: code(`d = ${v}`) }) },
        { id: "left-of-j", says: ({ run, c }) => ({ c: quoted(c), at: findLastPos(run, c) }) },
        {
          id: "from-the-end",
          says: ({ run, c, v }) => ({
            formula: code(
              `m - 1 - i = ${run.pattern.length - 1} - ${signed(findLastPos(run, c))} = ${v}`,
            ),
          }),
        },
      ],
    },
    entry: [
      { id: "first-occurrence", says: ({ key, v }) => ({ c: quoted(key), v, call: CALL }) },
      { id: "distance-from-end", says: ({ key, v }) => ({ c: quoted(key), v }) },
    ],
  },
  // The tour's stage: what the rule adds, its hardest case, its cases, the
  // rule's figure at a step (findLastPos's answer) and what a case chosen
  // wrongly would have needed there.
  tour: {
    adds: () =>
      words("lastocc.tour", {
        call: CALL,
        i: code("i"),
        d: code("d = j - i"),
        lastOccurrence: term("last-occurrence"),
      }),
    hardest: "right",
    cases: ["absent", "left", "right"],
    caseOf: (run, block) => lastOccurrence.practice.caseOf(run, block),
    figure: (run, { textChar }) =>
      words("lastocc.tour.figure", {
        call: CALL,
        c: quoted(textChar),
        i: code(`i = ${findLastPos(run, textChar)}`),
      }),
    needs: (run, { j, textChar }, choice) =>
      words(`lastocc.needs.${choice}`, {
        call: CALL,
        c: quoted(textChar),
        j: code(`j = ${j}`),
        i: code(`i = ${findLastPos(run, textChar)}`),
        at: findLastPos(run, textChar),
      }),
  },
};

export default lastOccurrence;
