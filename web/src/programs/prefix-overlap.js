// prefix-overlap on the page: the prefix-overlap rule explained by
// MaxOverlap's answer, the table of borders to build, the lines lit, its
// cases and its slips (web/programs/prefix-overlap.cpp), whose moves the memo
// shares.

import { overlapRule } from "../why.js";
import { KMP_LINES } from "./statements.js";

// The program's MaxOverlap, asked through its module.
const maxOverlap = (run, prefix) => run.program.module.ccall("MaxOverlap", "number", ["string"], [prefix]);

// The slips of the prefix-overlap rule, after a mismatch at j >= 1: each
// moves by v where the rule moves by j less the longest border of the first j
// characters.
export const OVERLAP_SHIFT_SLIPS = {
  asks: (run, block) => block.j >= 1,
  list: [
    { id: "by-the-border", name: "Moved by the border",
      says: ({ v }) => `You moved by the border itself, ${v}.` },
    { id: "past-the-prefix", name: "Moved past the whole prefix",
      says: ({ run, j }) => `You moved by j = ${j}, as if "${run.pattern.slice(0, j)}" had no border.` },
    { id: "shortest-border", name: "The shortest border",
      says: ({ run, j, v }) => `You took the shortest border, "${run.pattern.slice(0, j - v)}", not the longest.` },
    { id: "wrong-prefix", name: "One character too many",
      says: ({ run, j }) => `You took the border of "${run.pattern.slice(0, j + 1)}", mismatched character included.` },
  ],
};

const prefixOverlap = {
  rule: (run, block, move) => overlapRule(run, block, move, maxOverlap(run, run.pattern.slice(0, block.j))),
  table: {
    what: () => "For each prefix length L, the length of the longest border of the pattern's first L "
      + "characters, as MaxOverlap gives it.",
    heads: ["L", "border"],
    entries: (run) => Array.from({ length: Math.max(run.pattern.length - 1, 0) }, (_, i) => {
      const prefix = run.pattern.slice(0, i + 1);
      const value = maxOverlap(run, prefix);
      return { key: String(i + 1), value, low: 0, high: i, name: `border of "${prefix}"`,
        why: value === 0 ? `"${prefix}" has no border, so MaxOverlap gives 0.`
          : `The longest border of "${prefix}" is "${prefix.slice(0, value)}".` };
    }),
    consulted: (run, block) => (block.j > 0 ? String(block.j) : null),
    withheld: (run, { j }) => `The pattern moves by j less the longest border of "${run.pattern.slice(0, j)}", `
      + `which MaxOverlap gives: the entry you are building for L = ${j}.`,
  },
  code: { files: ["overlap/prefix-overlap.cpp", "overlap/kmp.cpp"], lines: KMP_LINES,
    moved: (run, blocks, k) => ["test", blocks[k - 1].j === 0 ? "byOne" : "byBorder"] },
  // A border's own border is a shorter border of the prefix too.
  practice: { cases: [
    { id: "border", name: "the prefix has a border" },
    { id: "no-border", name: "a prefix of 2 or more without a border" },
    { id: "nested", name: "the prefix has two borders or more" },
  ], caseOf: (run, { j }) => {
    const border = j > 0 ? maxOverlap(run, run.pattern.slice(0, j)) : 0;
    if (border > 0) return maxOverlap(run, run.pattern.slice(0, border)) > 0 ? "nested" : "border";
    return j >= 2 ? "no-border" : null;
  } },
  slips: {
    shift: OVERLAP_SHIFT_SLIPS,
    entry: [
      { id: "shortest-border", name: "The shortest border",
        says: ({ run, key, v }) => `You gave the shortest border of "${run.pattern.slice(0, key)}", ${v}; `
          + "MaxOverlap gives the longest." },
      { id: "prefix-elsewhere", name: "A prefix found elsewhere",
        says: ({ run, key, v }) => `"${run.pattern.slice(0, v)}" occurs again in "${run.pattern.slice(0, key)}", `
          + "but not at its end: it is no border." },
    ],
  },
  // The tour's stage: what the rule adds, its hardest case, and the border
  // its move consulted, which a worked step asks the learner for (none after
  // a mismatch on the first character).
  tour: { adds: "Now left to right: after a mismatch the pattern moves by the matched prefix's length less its "
    + "longest border, so that the border comes under the text it matched.", hardest: "nested",
  figure: (run, { j }) => (j === 0 ? null : { name: `the longest border of "${run.pattern.slice(0, j)}"`,
    ask: `How long is the longest border of "${run.pattern.slice(0, j)}"?`,
    answer: String(maxOverlap(run, run.pattern.slice(0, j))),
    choices: Array.from({ length: j }, (_, i) => [String(i), String(i)]) }) },
};

export default prefixOverlap;
