// prefix-overlap-memo on the page: the prefix-overlap rule and what its
// table answered, read from the table's copies; its table to build, the
// lines lit, its cases and its slips (web/programs/prefix-overlap-memo.cpp),
// the moves' slips those of prefix-overlap.

import { tableAfter } from "../base/why.js";
import { KMP_LINES } from "./statements.js";
import { OVERLAP_SHIFT_SLIPS, overlapNeeds, overlapRule } from "./prefix-overlap.js";
import { code, sentenceGap, t, words } from "../base/i18n.js";

// Its MaxOverlap is not asked: it reads and writes a table that a later run
// may have remade. Every answer is read from the table's copies before and
// after the step instead. MaxOverlap stores every border it finds in entry
// L, so entry L after the step is the border it gave; -1 there means it
// found none and gave 0.
const CALL = code("MaxOverlap");
const TABLE = code("KMPFailureF");

// Its table KMPFailureF, read from the module's memory (web/programs/
// prefix-overlap-memo.cpp): as the run leaves it, entry L for every L; and
// its copies as each block began, each the index of the block's T line, then
// the table.
const tableAt = (module, at, size) => module.HEAP32.slice(at >> 2, (at >> 2) + size);
const memory = {
  table: (module) => tableAt(module, module._failureTable(), module._failureTableSize()),
  copies: (module) => {
    const copies = tableAt(module, module._failureTableCopies(), module._failureTableCopiesSize());
    const size = 1 + module._failureTableSize();
    /** @type {Array<[number, Int32Array]>} */
    const each = [];
    for (let copy = 0; copy < copies.length; copy += size) {
      each.push([copies[copy], copies.subarray(copy + 1, copy + size)]);
    }
    return each;
  },
};

/** @type {import("./programs.js").Program} */
const prefixOverlapMemo = {
  memory,
  rule: (run, block, move, blocks, k) => {
    const L = block.j;
    const before = block.tableBefore[L];
    const after = tableAfter(run, blocks, k)[L];
    const rule = overlapRule(run, block, move, Math.max(after, 0));
    const calls = L === 0 ? "empty" : before >= 0 ? "known" : after >= 0 ? "stored" : "none";
    const values = { call: CALL, prefix: code(`"${run.pattern.slice(0, L)}"`), L, before, after };
    return {
      ...rule,
      entry: L,
      text: [...rule.text, sentenceGap(), ...words(`memo.calls.${calls}`, values)],
      phrase: t("memo.phrase", { rule: rule.phrase, calls }),
    };
  },
  // An entry holds a border only where the run asked for it (a mismatch at
  // j = L) and its scan found one.
  table: {
    what: () => words("memo.table", { table: TABLE }),
    heads: () => [words("head.code", { name: code("L") }), words("memo.head")],
    entries: (run, blocks) =>
      Array.from(run.table, (value, L) => {
        const asked = blocks.some((block) => !block.match && block.j === L);
        const values = { L, table: TABLE, prefix: code(`"${run.pattern.slice(0, L)}"`), value };
        return {
          key: String(L),
          value,
          low: -1,
          high: L - 1,
          name: words("memo.entry", values),
          label: t("memo.entry", values),
          why: words(
            value >= 0 ? "memo.entry.stored" : asked ? "memo.entry.none" : "memo.entry.unasked",
            values,
          ),
        };
      }),
    consulted: (run, block) => String(block.j),
    withheld: (run, { j }) =>
      words("memo.withheld", { call: CALL, prefix: code(`"${run.pattern.slice(0, j)}"`), j }),
    // Whether the table answers the step's first MaxOverlap call, for the
    // prefix matched, without a scan.
    question: (run, { j }) =>
      words("question.table", { call: CALL, prefix: code(`"${run.pattern.slice(0, j)}"`), j }),
  },
  // Entry j as the step began and after it: a border known before answers
  // both calls from the table; one stored by the first call's scan answers
  // the second.
  code: {
    files: ["overlap/prefix-overlap-memo.cpp", "overlap/kmp.cpp"],
    lines: { ...KMP_LINES, known: "return KMPFailureF[L];", store: "KMPFailureF[L] = p;" },
    moved: (run, blocks, k) => {
      const { j, tableBefore } = blocks[k - 1];
      const [before, after] = [tableBefore[j], tableAfter(run, blocks, k)[j]];
      return [
        "test",
        j === 0 ? "byOne" : "byBorder",
        ...(after >= 0 ? ["known"] : []),
        ...(before < 0 && after >= 0 ? ["store"] : []),
      ];
    },
  },
  // The table question's case, from the table's copy as the step began.
  practice: {
    cases: ["from-table", "rescan"],
    caseOf: (run, { j, tableBefore }, blocks, k) => {
      if (j === 0) return null;
      if (tableBefore[j] >= 0) return "from-table";
      return blocks.slice(0, k - 1).some((block) => !block.match && block.j === j)
        ? "rescan"
        : null;
    },
  },
  // Its table slips hold the table as the run's calls would leave it under
  // the slip; `table`, for a wrong "yes" to the table question.
  slips: {
    shift: OVERLAP_SHIFT_SLIPS,
    table: [
      {
        id: "zero-remembered",
        says: ({ run, j }) => ({ prefix: code(`"${run.pattern.slice(0, j)}"`), j }),
      },
      {
        id: "filled-in-advance",
        says: ({ run, j }) => ({ prefix: code(`"${run.pattern.slice(0, j)}"`), j }),
      },
    ],
    entry: [
      {
        id: "zero-stored",
        says: ({ run, key }) => ({ prefix: code(`"${run.pattern.slice(0, key)}"`), key }),
      },
      {
        id: "unasked-filled",
        says: ({ run, key, v }) => ({ prefix: code(`"${run.pattern.slice(0, key)}"`), key, v }),
      },
    ],
  },
  // The tour's stage: what the table adds, its hardest case, its cases
  // (where the border comes from: the table, a scan again of a length met
  // before without a border, a scan of a new length, or none needed), the
  // border the step's MaxOverlap gave, read from the table after it, and what
  // a case chosen wrongly would have needed.
  found: { why: "why.found.overlap" },
  tour: {
    adds: () => words("memo.tour", { call: CALL, table: TABLE, none: code("-1") }),
    hardest: "rescan",
    cases: ["from-table", "rescan", "new", "one"],
    caseOf: (run, block, blocks, k) =>
      block.j === 0 ? "one" : (prefixOverlapMemo.practice.caseOf(run, block, blocks, k) ?? "new"),
    border: (run, { j }, blocks, k) => Math.max(tableAfter(run, blocks, k)[j], 0),
    figure: () => null,
    needs: (run, block, choice, blocks, k) => {
      const { j, tableBefore } = block;
      if (j === 0 || choice === "one") {
        return overlapNeeds(run, j, prefixOverlapMemo.tour.border(run, block, blocks, k), choice);
      }
      return words(`memo.needs.${choice}`, {
        table: TABLE,
        L: code(`KMPFailureF[${j}] = ${tableBefore[j]}`),
        prefix: code(`"${run.pattern.slice(0, j)}"`),
        met: blocks.slice(0, k - 1).some((one) => !one.match && one.j === j),
      });
    },
  },
};

export default prefixOverlapMemo;
