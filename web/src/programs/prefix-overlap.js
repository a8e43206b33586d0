// prefix-overlap on the page: the prefix-overlap rule explained by
// MaxOverlap's answer, the table of borders to build, the lines lit, its
// cases and its slips (web/programs/prefix-overlap.cpp), whose moves the memo
// shares.

import { moveOf, span } from "../base/why.js";
import { code, t, term, words } from "../base/i18n.js";
import { KMP_LINES } from "./statements.js";

// The prefix-overlap rule, for a mismatch after the prefix of length j
// matched and that prefix's border as the program gave it.
export function overlapRule(run, { s, j }, move, border) {
  const shift = move ?? (j === 0 ? 1 : j - border); // the rule's move, as KMP makes it
  const values = {
    move: moveOf(move),
    shift,
    call: code("MaxOverlap"),
    prefix: code(`"${run.pattern.slice(0, j)}"`),
    border: code(`"${run.pattern.slice(0, border)}"`),
    given: border,
    formula: code(`j - MaxOverlap = ${j} - ${border} = ${move}`),
  };
  const kind = j === 0 ? "empty" : border === 0 ? "none" : "border";
  return {
    shift,
    evidence: kind === "border" ? [span(1, s, 0, border), span(0, s, j - border, border)] : [],
    phrase: t(`overlap.phrase.${kind}`, values),
    text: words(`overlap.${kind}`, values),
  };
}

// The program's MaxOverlap, asked through its module.
const maxOverlap = (run, prefix) =>
  run.program.module.ccall("MaxOverlap", "number", ["string"], [prefix]);

const CALL = code("MaxOverlap");
const prefixOf = (run, length) => code(`"${run.pattern.slice(0, length)}"`);

// The slips of the prefix-overlap rule, after a mismatch at j >= 1: each
// moves by v where the rule moves by j less the longest border of the first j
// characters.
export const OVERLAP_SHIFT_SLIPS = {
  asks: (run, block) => block.j >= 1,
  list: [
    { id: "by-the-border", says: ({ v }) => ({ v }) },
    {
      id: "past-the-prefix",
      says: ({ run, j }) => ({ j: code(`j = ${j}`), prefix: prefixOf(run, j) }),
    },
    { id: "shortest-border", says: ({ run, j, v }) => ({ border: prefixOf(run, j - v) }) },
    { id: "wrong-prefix", says: ({ run, j }) => ({ prefix: prefixOf(run, j + 1) }) },
  ],
};

// The tour's figure where the prefix of length j matched: its longest
// border's length, `border`, as the program gave it; and what a case chosen
// wrongly would have needed there.
const borderFigure = (run, j, border) =>
  j === 0
    ? null
    : words("overlap.tour.figure", {
        call: CALL,
        prefix: prefixOf(run, j),
        given: code(String(border)),
      });
export const overlapNeeds = (run, j, border, choice) =>
  words(j === 0 && choice !== "one" ? "overlap.needs.prefix" : `overlap.needs.${choice}`, {
    call: CALL,
    prefix: prefixOf(run, j),
    given: code(String(border)),
    j: code("j = 0"),
  });

/** @type {import("./programs.js").Program} */
const prefixOverlap = {
  rule: (run, block, move) =>
    overlapRule(run, block, move, maxOverlap(run, run.pattern.slice(0, block.j))),
  table: {
    what: () => words("overlap.table", { call: CALL }),
    heads: () => [words("head.code", { name: code("L") }), words("overlap.head")],
    entries: (run) =>
      Array.from({ length: Math.max(run.pattern.length - 1, 0) }, (_, i) => {
        const prefix = run.pattern.slice(0, i + 1);
        const value = maxOverlap(run, prefix);
        const values = {
          prefix: prefixOf(run, i + 1),
          border: code(`"${prefix.slice(0, value)}"`),
          call: CALL,
        };
        return {
          key: String(i + 1),
          value,
          low: 0,
          high: i,
          name: words("overlap.entry", values),
          label: t("overlap.entry", values),
          why: words(value === 0 ? "overlap.entry.none" : "overlap.entry.border", values),
        };
      }),
    consulted: (run, block) => (block.j > 0 ? String(block.j) : null),
    withheld: (run, { j }) =>
      words("overlap.withheld", { prefix: prefixOf(run, j), call: CALL, L: code(`L = ${j}`) }),
  },
  code: {
    files: ["overlap/prefix-overlap.cpp", "overlap/kmp.cpp"],
    lines: KMP_LINES,
    moved: (run, blocks, k) => ["test", blocks[k - 1].j === 0 ? "byOne" : "byBorder"],
  },
  // A border's own border is a shorter border of the prefix too.
  practice: {
    cases: ["border", "no-border", "nested"],
    caseOf: (run, { j }) => {
      const border = j > 0 ? maxOverlap(run, run.pattern.slice(0, j)) : 0;
      if (border > 0)
        return maxOverlap(run, run.pattern.slice(0, border)) > 0 ? "nested" : "border";
      return j >= 2 ? "no-border" : null;
    },
  },
  slips: {
    shift: OVERLAP_SHIFT_SLIPS,
    entry: [
      {
        id: "shortest-border",
        says: ({ run, key, v }) => ({ prefix: prefixOf(run, key), v, call: CALL }),
      },
      {
        id: "prefix-elsewhere",
        says: ({ run, key, v }) => ({ found: prefixOf(run, v), prefix: prefixOf(run, key) }),
      },
    ],
  },
  // The tour's stage: what the rule adds, its hardest case, its cases
  // (a matched prefix without a border, one character long too, and nothing
  // matched), the border its move consulted, and what a case chosen wrongly
  // would have needed.
  found: { why: "why.found.overlap" },
  tour: {
    adds: () =>
      words("overlap.tour", {
        call: CALL,
        formula: code("j - MaxOverlap(prefix)"),
        j0: code("j = 0"),
        prefix: term("prefix"),
        border: term("border"),
      }),
    hardest: "nested",
    cases: ["border", "nested", "no-border", "one"],
    caseOf: (run, block) =>
      block.j === 0 ? "one" : (prefixOverlap.practice.caseOf(run, block) ?? "no-border"),
    figure: (run, { j }) => borderFigure(run, j, maxOverlap(run, run.pattern.slice(0, j))),
    needs: (run, { j }, choice) =>
      overlapNeeds(run, j, maxOverlap(run, run.pattern.slice(0, j)), choice),
  },
};

export default prefixOverlap;
