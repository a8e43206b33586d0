// good-suffix on the page: the good-suffix rule explained by the report the
// program prints, the table of goodSuffixShift's answers to build, the lines
// lit by the report's deciding line, its cases and its slips
// (web/programs/good-suffix.cpp).

import { collect } from "../run.js";
import { explainBy, moved, moves, sidesOf, span } from "../why.js";
import { RTL_LINES } from "./statements.js";

// The program's goodSuffixShift at j, asked through its module, with the
// report it printed.
function goodSuffixShift(run, j) {
  let shift;
  const { output } = collect(run.name, run.program, () => {
    shift = run.program.module.ccall("goodSuffixShift", "number", ["string", "number"], [run.pattern, j]);
  });
  return { shift, report: output.split("\n").slice(0, -1) };
}

// The slips of the good-suffix rule at j < m - 1, as a move or as the table's
// entry at j alike.
const GOOD_SUFFIX_SLIPS = [
  { id: "no-prefix-phase", name: "Forgot phase 2",
    says: ({ run, j, said }) => `${said} = m, as if there were no phase 2, which looks for a prefix matching the `
      + `end of "${run.pattern.slice(j + 1)}".` },
  { id: "strong-rule", name: "The strong rule",
    says: ({ run, j, said }) => `${said}, skipping a copy with "${run.pattern[j]}" in front, as the strong rule `
      + "does; this program does not." },
  { id: "leftmost-copy", name: "The leftmost copy",
    says: ({ run, j, said }) => `${said}, to the leftmost copy of "${run.pattern.slice(j + 1)}"; phase 1 takes the `
      + "rightmost." },
];

const goodSuffix = {
  rule: (run, { s, j }, move, blocks, k) => {
    const m = run.pattern.length;
    if (j === m - 1) {
      return { shift: 1, phrase: `nothing matched, ${moved(move)}`,
        text: "Nothing matched before this mismatch on the pattern's last character: there is "
          + `no good suffix and no report; ${moves(move, 1)}` };
    }
    // The report, as printed after the block: "Good suffix = ", then the
    // lines tried; the last one decided when its two sides are the same.
    const report = blocks[k - 1].after;
    const suffixLine = report.findIndex((line) => line.startsWith("Good suffix = "));
    const good = `"${report[suffixLine].slice("Good suffix = ".length)}"`;
    const tried = report.slice(suffixLine + 1);
    const last = tried.at(-1) ?? "";
    const [left, right] = sidesOf(last);
    const half = left.length;
    const decisive = suffixLine + tried.length;
    const shift = move ?? goodSuffixShift(run, j).shift;
    if (left !== right) {
      return { shift, phrase: `no copy of ${good} or prefix, ${moved(move)}`,
        text: `The good suffix ${good} matched. No other copy of it lies further left (the lines 1:) `
          + `and no pattern prefix matches its end (the lines 2:), so ${moves(move, shift, ", its whole length")}` };
    }
    if (last.startsWith("1: ")) {
      // Phase 1 tries k = j, j - 1, ..., one line each.
      const at = j + 1 - tried.filter((line) => line.startsWith("1: ")).length;
      return { shift, decisive, evidence: [span(1, s, at, half)],
        phrase: `copy of ${good} at ${at}, ${moved(move)}`,
        text: `The good suffix ${good} matched; the line "${last}" found another copy of it at `
          + `k = ${at}, so ${moves(move, shift, ", bringing that copy under the text the good suffix matched")}` };
    }
    return { shift, decisive, evidence: [span(1, s, 0, half)],
      phrase: `prefix "${left}" of ${good}, ${moved(move)}`,
      text: `The good suffix ${good} matched, with no other copy of it further left; the line `
        + `"${last}" found the pattern's prefix of length k = ${half} matching its end, so `
        + moves(move, shift, ", bringing that prefix under the end of the matched text") };
  },
  table: {
    what: () => "For each mismatch index j, after the characters right of it matched, the shift "
      + "goodSuffixShift gives.",
    heads: ["j", "shift"],
    entries: (run) => Array.from({ length: Math.max(run.pattern.length - 1, 0) }, (_, i) => {
      const j = run.pattern.length - 2 - i;
      const { shift, report } = goodSuffixShift(run, j);
      // The report's last line tried decides when its two sides are the
      // same; else no copy and no prefix was found, and the shift is m.
      const [left, right] = sidesOf(report.at(-1));
      return { key: String(j), value: shift, low: 1, high: run.pattern.length, name: `good-suffix shift at j = ${j}`,
        why: left === right ? `The report's line "${report.at(-1)}" decides it.`
          : "No line of the report finds another copy or a prefix, so the shift is the pattern's length." };
    }),
    consulted: (run, block) => (block.j < run.pattern.length - 1 ? String(block.j) : null),
    withheld: (run, { j }) => `The good suffix "${run.pattern.slice(j + 1)}" matched: the pattern moves by what `
      + `goodSuffixShift gives, the entry you are building for j = ${j}.`,
  },
  // A report's deciding line says which return gave the shift: a copy found
  // in phase 1, a prefix in phase 2, or neither.
  code: { files: ["rtl/good-suffix.cpp"],
    lines: { ...RTL_LINES, nothing: "int shift = 1;", call: "shift = goodSuffixShift(pattern, j);",
      copy: "return m - k - g;", prefix: "return m - k;", whole: "return m;" },
    moved: (run, blocks, k) => {
      const block = blocks[k - 1];
      if (block.j === run.pattern.length - 1) return ["nothing"];
      const decided = block.after[explainBy(goodSuffix, run, blocks, k).decisive];
      return ["call", !decided ? "whole" : decided.startsWith("1: ") ? "copy" : "prefix"];
    } },
  // The case is the return that gave the shift, as the report's deciding
  // line says.
  practice: { cases: [
    { id: "copy", name: "phase 1 finds another copy" },
    { id: "prefix", name: "phase 2 finds a prefix" },
    { id: "whole", name: "neither: a move by m" },
  ], caseOf: (run, block, blocks, k) => (block.j < run.pattern.length - 1
    ? goodSuffix.code.moved(run, blocks, k)[1] : null) },
  slips: {
    shift: { asks: (run, block) => block.j < run.pattern.length - 1, list: [...GOOD_SUFFIX_SLIPS,
      { id: "bad-character", name: "The bad-character rule",
        says: ({ c, said }) => `${said}, as the bad-character rule would for the text's "${c}"; this program uses `
          + "the good suffix alone." }] },
    entry: GOOD_SUFFIX_SLIPS,
  },
  // The tour's stage: what the rule adds, its hardest case, and the report
  // line that decided the move, which a worked step asks the learner for
  // (none after a mismatch on the last character, with no good suffix).
  tour: { adds: "The good-suffix rule: after a mismatch that follows matched characters, the pattern moves to "
    + "the nearest other copy of what matched further left, or else to a pattern prefix that matches its end.",
  hardest: "prefix",
  figure: (run, block, blocks, k) => {
    if (block.j === run.pattern.length - 1) return null;
    const tried = block.after.slice(block.after.findIndex((line) => line.startsWith("Good suffix = ")) + 1);
    const decided = block.after[explainBy(goodSuffix, run, blocks, k).decisive];
    return { name: "the deciding line", ask: "Which line of the report decided the move?",
      answer: decided ?? "none", choices: [...tried.map((line) => [line, line]), ["none", "none: a move by m"]] };
  } },
};

export default goodSuffix;
