// last-occurrence on the page: the bad-character rule explained by
// findLastPos's answer, the table of those answers to build, the lines lit,
// its cases and its slips (web/programs/last-occurrence.cpp).

import { RTL_LINES } from "./statements.js";
import { ends, explainBy, moved, moves, span } from "../why.js";

// The program's findLastPos, asked through its module.
const findLastPos = (run, c) => run.program.module.ccall("findLastPos", "number", ["string", "number"],
  [run.pattern, c.charCodeAt(0)]);

// A figure subtracted, in parentheses when it is negative: "4 - (-1)".
const signed = (value) => (value < 0 ? `(${value})` : String(value));

const lastOccurrence = {
  rule: (run, { s, j, textChar }, move) => {
    const c = `"${textChar}"`;
    const i = findLastPos(run, textChar);
    const d = j - i;
    const shift = move ?? (d > 0 ? d : 1); // by one where d would not move the pattern on
    const evidence = i < 0 ? [] : [span(1, s, i, 1)];
    if (i < 0) {
      return { d, shift, evidence, phrase: `${c} not in the pattern, d = ${d}, ${moved(move)}`,
        text: `The text's ${c} does not occur in the pattern: findLastPos gives -1, so `
          + `d = j - i = ${j} - (-1) = ${d}; `
          + (move === null ? ends(shift) : `the pattern moves by ${move}, wholly past that ${c}.`) };
    }
    const where = `The pattern's last ${c} is at index i = ${i} (findLastPos), so d = j - i = ${j} - ${i} = ${d}`;
    if (d > 0) {
      return { d, shift, evidence, phrase: `last ${c} at ${i}, d = ${d}, ${moved(move)}`,
        text: `${where}; ${moves(move, shift, `, bringing that ${c} under the text's ${c}`)}` };
    }
    return { d, shift, evidence, phrase: `last ${c} at ${i}, right of j, d = ${d}, ${moved(move)}`,
      text: `${where}: that ${c} lies right of the mismatch, and a move by d would go backwards; `
        + (move === null ? ends(shift) : `the pattern moves by ${move} instead.`) };
  },
  table: {
    what: (run) => `For each character of the text, in the order it first appears, the index `
      + `findLastPos gives: the last place of that character in the pattern "${run.pattern}", or -1.`,
    heads: ["character", "findLastPos"],
    entries: (run) => [...new Set(run.text)].map((c) => {
      const value = findLastPos(run, c);
      return { key: c, value, low: -1, high: run.pattern.length - 1, name: `findLastPos of "${c}"`,
        why: value < 0 ? `"${c}" does not occur in the pattern, so findLastPos gives -1.`
          : `The last "${c}" of the pattern is at index ${value}.` };
    }),
    consulted: (run, block) => block.textChar,
    withheld: (run, { textChar }) => `findLastPos gives the entry you are building for "${textChar}", i, and the `
      + "pattern moves by d = j - i, or by one when d is 0 or less.",
  },
  code: { files: ["rtl/last-occurrence.cpp"],
    lines: { ...RTL_LINES, lastPos: "int d = j - findLastPos(pattern, text[s + j]);", byOne: "s += 1;", byD: "s += d;" },
    moved: (run, blocks, k) => ["lastPos", explainBy(lastOccurrence, run, blocks, k).d > 0 ? "byD" : "byOne"] },
  practice: { cases: [
    { id: "absent", name: "the character is not in the pattern" },
    { id: "left", name: "its last occurrence is left of j" },
    { id: "right", name: "it is right of j: a move by one" },
  ], caseOf: (run, { j, textChar }) => {
    const i = findLastPos(run, textChar);
    return i < 0 ? "absent" : i < j ? "left" : "right";
  } },
  slips: {
    shift: { asks: () => true, list: [
      { id: "no-guard", name: "No guard",
        says: ({ v }) => `You moved by d = ${v}; at 0 or less the rule moves by one.` },
      { id: "left-of-j", name: "Looked only left of j",
        says: ({ run, c }) => `You looked for "${c}" only left of j; its last one is at ${findLastPos(run, c)}, `
          + "right of j." },
      { id: "from-the-end", name: "Counted from the end",
        says: ({ run, c, v }) => {
          const i = signed(findLastPos(run, c));
          return `You counted from the end, not from j: m - 1 - i = ${run.pattern.length - 1} - ${i} = ${v}.`;
        } },
    ] },
    entry: [
      { id: "first-occurrence", name: "The first, not the last",
        says: ({ key, v }) => `You gave the first "${key}" of the pattern, at ${v}; findLastPos gives the last.` },
      { id: "distance-from-end", name: "Distance from the end",
        says: ({ key, v }) => `You gave the last "${key}"'s distance from the pattern's end, ${v}, not its index.` },
    ],
  },
  // The tour's stage: what the rule adds, its hardest case, and the figure
  // its move consulted, which a worked step asks the learner for.
  tour: { adds: "The bad-character rule: after a mismatch, the pattern's last occurrence of the mismatched text "
    + "character is brought under it, and a character the pattern lacks moves the pattern wholly past it; "
    + "it never moves by less than one.", hardest: "right",
  figure: (run, { textChar }) => ({ name: `findLastPos of "${textChar}"`,
    ask: `Which index does findLastPos give for the text's "${textChar}"?`, answer: String(findLastPos(run, textChar)),
    choices: Array.from({ length: run.pattern.length + 1 }, (_, i) => [String(i - 1), String(i - 1)]) }) },
};

export default lastOccurrence;
