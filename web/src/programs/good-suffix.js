// good-suffix on the page: the good-suffix rule explained by the report the
// program prints, the table of goodSuffixShift's answers to build, the lines
// lit by the report's deciding line, its cases and its slips
// (web/programs/good-suffix.cpp).

import { collect } from "../base/run.js";
import { explainBy, moveOf, span } from "../base/why.js";
import { code, t, term, words } from "../base/i18n.js";
import { RTL_LINES } from "./statements.js";

// The program's goodSuffixShift at j, asked through its module, with the
// report it printed.
function goodSuffixShift(run, j) {
  let shift;
  const { output } = collect(run.name, run.program, () => {
    shift = run.program.module.ccall(
      "goodSuffixShift",
      "number",
      ["string", "number"],
      [run.pattern, j],
    );
  });
  return { shift, report: output.split("\n").slice(0, -1) };
}

// The slips of the good-suffix rule at j < m - 1, as a move or as the table's
// entry at j alike.
const GOOD_SUFFIX_SLIPS = [
  {
    id: "no-prefix-phase",
    says: ({ run, j, v }) => ({ v, suffix: code(`"${run.pattern.slice(j + 1)}"`) }),
  },
  { id: "strong-rule", says: ({ run, j, v }) => ({ v, c: code(`"${run.pattern[j]}"`) }) },
  {
    id: "leftmost-copy",
    says: ({ run, j, v }) => ({ v, suffix: code(`"${run.pattern.slice(j + 1)}"`) }),
  },
];

const GOOD_SUFFIX = "Good suffix = ";
const CALL = code("goodSuffixShift");

// The two sides of a good-suffix report line, "1: X ?== Y" or "2: X ?== Y",
// each as long as the other.
function sidesOf(line) {
  const half = (line.length - "1: ".length - " ?== ".length) / 2;
  return [line.slice(3, 3 + half), line.slice(line.length - half)];
}

// The report, as printed after the block: "Good suffix = ", then the lines
// tried; the last one decided when its two sides are the same.
function reportRead(report) {
  const suffixLine = report.findIndex((line) => line.startsWith(GOOD_SUFFIX));
  const tried = report.slice(suffixLine + 1);
  const last = tried.at(-1) ?? "";
  const [left, right] = sidesOf(last);
  const good = report[suffixLine].slice(GOOD_SUFFIX.length);
  return { good, tried, last, left, right, decisive: suffixLine + tried.length };
}

// The move the report's last line decided: where its sides differ, neither
// a copy of the good suffix nor a prefix was found; else a copy in phase 1,
// which tries k = j, j - 1, ..., one line each, or a prefix in phase 2.
function decidedMove({ tried, last, left, right, decisive }, values, { s, j }) {
  const { shift } = values;
  const half = left.length;
  if (left !== right) {
    return {
      shift,
      phrase: t("goodsuffix.phrase.whole", values),
      text: words("goodsuffix.whole", values),
    };
  }
  if (last.startsWith("1: ")) {
    const at = j + 1 - tried.filter((line) => line.startsWith("1: ")).length;
    const copy = { ...values, at, k: code(`k = ${at}`) };
    return {
      shift,
      decisive,
      evidence: [span(1, s, at, half)],
      phrase: t("goodsuffix.phrase.copy", copy),
      text: words("goodsuffix.copy", copy),
    };
  }
  return {
    shift,
    decisive,
    evidence: [span(1, s, 0, half)],
    phrase: t("goodsuffix.phrase.prefix", values),
    text: words("goodsuffix.prefix", values),
  };
}

/** @type {import("./programs.js").Program} */
const goodSuffix = {
  convention: "sheet.convention.good-suffix",
  legendOf: "Good suffix = ",
  rule: (run, block, move, blocks, k) => {
    const m = run.pattern.length;
    if (block.j === m - 1) {
      return {
        shift: 1,
        phrase: t("goodsuffix.phrase.nothing", { move: moveOf(move) }),
        text: words("goodsuffix.nothing", { move: moveOf(move), shift: 1 }),
      };
    }
    const read = reportRead(blocks[k - 1].after);
    const values = {
      good: code(`"${read.good}"`),
      line: code(`"${read.last}"`),
      left: code(`"${read.left}"`),
      move: moveOf(move),
      shift: move ?? goodSuffixShift(run, block.j).shift,
      k: code(`k = ${read.left.length}`),
      one: code("1:"),
      two: code("2:"),
    };
    return decidedMove(read, values, block);
  },
  table: {
    what: () => words("goodsuffix.table", { call: CALL }),
    heads: () => [words("head.code", { name: code("j") }), words("goodsuffix.head")],
    entries: (run) =>
      Array.from({ length: Math.max(run.pattern.length - 1, 0) }, (_, i) => {
        const j = run.pattern.length - 2 - i;
        const { shift, report } = goodSuffixShift(run, j);
        // The report's last line tried decides when its two sides are the
        // same; else no copy and no prefix was found, and the shift is m.
        const [left, right] = sidesOf(report.at(-1));
        const values = { j: code(`j = ${j}`), line: code(`"${report.at(-1)}"`) };
        return {
          key: String(j),
          value: shift,
          low: 1,
          high: run.pattern.length,
          name: words("goodsuffix.entry", values),
          label: t("goodsuffix.entry", values),
          why: words(left === right ? "goodsuffix.entry.line" : "goodsuffix.entry.whole", values),
        };
      }),
    consulted: (run, block) => (block.j < run.pattern.length - 1 ? String(block.j) : null),
    withheld: (run, { j }) =>
      words("goodsuffix.withheld", {
        good: code(`"${run.pattern.slice(j + 1)}"`),
        call: CALL,
        j: code(`j = ${j}`),
      }),
  },
  // A report's deciding line says which return gave the shift: a copy found
  // in phase 1, a prefix in phase 2, or neither.
  code: {
    files: ["rtl/good-suffix.cpp"],
    lines: {
      ...RTL_LINES,
      nothing: "int shift = 1;",
      call: "shift = goodSuffixShift(pattern, j);",
      copy: "return m - k - g;",
      prefix: "return m - k;",
      whole: "return m;",
    },
    // The report's last line tried decides, as its explanation says, read
    // here without wording it: a practice or a sheet asks it of every step.
    moved: (run, blocks, k) => {
      const block = blocks[k - 1];
      if (block.j === run.pattern.length - 1) return ["nothing"];
      const { last, left, right } = reportRead(block.after);
      return ["call", left !== right ? "whole" : last.startsWith("1: ") ? "copy" : "prefix"];
    },
  },
  // The case is the return that gave the shift, as the report's deciding
  // line says.
  practice: {
    cases: ["copy", "prefix", "whole"],
    caseOf: (run, block, blocks, k) =>
      block.j < run.pattern.length - 1 ? goodSuffix.code.moved(run, blocks, k)[1] : null,
  },
  slips: {
    shift: {
      asks: (run, block) => block.j < run.pattern.length - 1,
      list: [
        ...GOOD_SUFFIX_SLIPS,
        { id: "bad-character", says: ({ c, v }) => ({ v, c: code(`"${c}"`) }) },
      ],
    },
    entry: GOOD_SUFFIX_SLIPS,
  },
  // The tour's stage: what the rule adds, its hardest case, its cases (a
  // mismatch on the last character, with nothing matched, moves by one), the
  // report's deciding line at a step, and what a case chosen wrongly would
  // have needed there.
  tour: {
    adds: () =>
      words("goodsuffix.tour", {
        call: CALL,
        one: code("1:"),
        two: code("2:"),
        same: code("?=="),
        m: code("m"),
        goodSuffix: term("good-suffix"),
        prefix: term("prefix"),
      }),
    hardest: "prefix",
    cases: ["copy", "prefix", "whole", "one"],
    caseOf: (run, block, blocks, k) => goodSuffix.practice.caseOf(run, block, blocks, k) ?? "one",
    figure: (run, block, blocks, k) => {
      const decided = block.after[explainBy(goodSuffix, run, blocks, k).decisive];
      return decided === undefined
        ? null
        : words("goodsuffix.tour.figure", { line: code(decided) });
    },
    needs: (run, { j }, choice) => {
      const last = run.pattern.length - 1;
      const values = {
        one: code("1:"),
        two: code("2:"),
        last: code(`j = ${last}`),
        j: code(`j = ${j}`),
      };
      return words(
        j === last && choice !== "one" ? "goodsuffix.needs.suffix" : `goodsuffix.needs.${choice}`,
        values,
      );
    },
  },
};

export default goodSuffix;
