// prefix-overlap-memo on the page: the prefix-overlap rule and what its
// table answered, read from the table's copies; its table to build, the
// lines lit, its cases and its slips (web/programs/prefix-overlap-memo.cpp),
// the moves' slips those of prefix-overlap.

import { overlapRule, tableAfter } from "../why.js";
import { KMP_LINES } from "./statements.js";
import { OVERLAP_SHIFT_SLIPS } from "./prefix-overlap.js";

// Its MaxOverlap is not asked: it reads and writes a table that a later run
// may have remade. Every answer is read from the table's copies before and
// after the step instead. MaxOverlap stores every border it finds in entry
// L, so entry L after the step is the border it gave; -1 there means it
// found none and gave 0.
const prefixOverlapMemo = {
  rule: (run, block, move, blocks, k) => {
    const L = block.j;
    const before = block.tableBefore[L];
    const after = tableAfter(run, blocks, k)[L];
    const rule = overlapRule(run, block, move, Math.max(after, 0));
    const prefix = `"${run.pattern.slice(0, L)}"`;
    let calls;
    let phrase;
    if (L === 0) {
      calls = "One call of MaxOverlap, for the empty prefix: entry 0 held -1, so it was scanned "
        + "(there is nothing to compare) and nothing was stored.";
      phrase = "scanned";
    } else if (before >= 0) {
      calls = `Both calls of MaxOverlap were answered from the table: entry ${L} already held ${before}.`;
      phrase = "both from the table";
    } else if (after >= 0) {
      calls = `The first call of MaxOverlap scanned ${prefix} and stored ${after} in entry ${L}; `
        + "the second was answered from the table.";
      phrase = "scanned and stored, then from the table";
    } else {
      calls = `Both calls of MaxOverlap scanned ${prefix}: it has no border, so nothing was stored `
        + `and entry ${L} stays -1.`;
      phrase = "scanned twice";
    }
    return { ...rule, entry: L, text: `${rule.text} ${calls}`, phrase: `${rule.phrase}; ${phrase}` };
  },
  // An entry holds a border only where the run asked for it (a mismatch at
  // j = L) and its scan found one.
  table: {
    what: () => "Entry L of KMPFailureF as the run leaves it: the border stored for the pattern's "
      + "first L characters, or -1 where none was stored.",
    heads: ["L", "entry"],
    entries: (run, blocks) => Array.from(run.table, (value, L) => {
      const prefix = `"${run.pattern.slice(0, L)}"`;
      const asked = blocks.some((block) => !block.match && block.j === L);
      return { key: String(L), value, low: -1, high: L - 1, name: `entry ${L} of KMPFailureF, for ${prefix}`,
        why: value >= 0 ? `The run asked for entry ${L}, and its scan found the border ${value} of ${prefix} and stored it.`
          : asked ? `The run asked for entry ${L}, but ${prefix} has no border, so nothing was stored.`
            : `The run never asked for entry ${L}, so nothing was stored.` };
    }),
    consulted: (run, block) => String(block.j),
    withheld: (run, { j }) => `MaxOverlap is asked for "${run.pattern.slice(0, j)}"; what entry ${j} holds after it `
      + "is the entry you are building.",
  },
  // Entry j as the step began and after it: a border known before answers
  // both calls from the table; one stored by the first call's scan answers
  // the second.
  code: { files: ["overlap/prefix-overlap-memo.cpp", "overlap/kmp.cpp"],
    lines: { ...KMP_LINES, known: "return KMPFailureF[L];", store: "KMPFailureF[L] = p;" },
    moved: (run, blocks, k) => {
      const { j, tableBefore } = blocks[k - 1];
      const [before, after] = [tableBefore[j], tableAfter(run, blocks, k)[j]];
      return ["test", j === 0 ? "byOne" : "byBorder", ...(after >= 0 ? ["known"] : []),
        ...(before < 0 && after >= 0 ? ["store"] : [])];
    } },
  // The table question's case, from the table's copy as the step began.
  practice: { cases: [
    { id: "from-table", name: "the table answers the first call" },
    { id: "rescan", name: "a length met before without a border" },
  ], caseOf: (run, { j, tableBefore }, blocks, k) => {
    if (j === 0) return null;
    if (tableBefore[j] >= 0) return "from-table";
    return blocks.slice(0, k - 1).some((block) => !block.match && block.j === j) ? "rescan" : null;
  } },
  // Its table slips hold the table as the run's calls would leave it under
  // the slip; `table`, for a wrong "yes" to the table question.
  slips: {
    shift: OVERLAP_SHIFT_SLIPS,
    table: [
      { id: "zero-remembered", name: "Zero remembered",
        says: ({ run, j }) => `"${run.pattern.slice(0, j)}" was scanned before, but its border 0 was not stored: `
          + `entry ${j} still holds -1.` },
      { id: "filled-in-advance", name: "Filled in advance",
        says: ({ run, j }) => `The table is not filled in advance: entry ${j} is written when the run first asks `
          + `for "${run.pattern.slice(0, j)}", not yet.` },
    ],
    entry: [
      { id: "zero-stored", name: "Zero stored",
        says: ({ run, key }) => `"${run.pattern.slice(0, key)}" has no border, and 0 is not stored: entry ${key} `
          + "keeps -1." },
      { id: "unasked-filled", name: "Filled though never asked",
        says: ({ run, key, v }) => `The run never asked for "${run.pattern.slice(0, key)}", so entry ${key} `
          + `keeps -1, though its border is ${v}.` },
    ],
  },
  // The tour's stage: what the table adds, its hardest case, and the border
  // the step's MaxOverlap gave, read from the table after it, which a worked
  // step asks the learner for.
  tour: { adds: "The same scan and the same moves, with each border found remembered in a table indexed by "
    + "prefix length: the table saves work, not comparisons.", hardest: "rescan",
  figure: (run, { j }, blocks, k) => (j === 0 ? null : { name: `the longest border of "${run.pattern.slice(0, j)}"`,
    ask: `How long is the longest border of "${run.pattern.slice(0, j)}"?`,
    answer: String(Math.max(tableAfter(run, blocks, k)[j], 0)),
    choices: Array.from({ length: j }, (_, i) => [String(i), String(i)]) }) },
};

export default prefixOverlapMemo;
