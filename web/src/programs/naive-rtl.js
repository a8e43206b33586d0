// naive-rtl on the page: after any mismatch it tries the next shift, so it
// explains every move alike, consults no table and has no slip or case.

import { RTL_LINES } from "./statements.js";
import { moveOf } from "../base/why.js";
import { code, t, term, words } from "../base/i18n.js";

/** @type {import("./programs.js").Program} */
const naiveRtl = {
  rule: (run, block, move) => ({
    shift: 1,
    text: words("naive.rule", { move: moveOf(move), shift: 1 }),
    phrase: t("naive.phrase", { move: moveOf(move) }),
  }),
  table: null,
  code: {
    files: ["rtl/naive-rtl.cpp"],
    lines: { ...RTL_LINES, next: "s++;" },
    moved: () => ["next"],
  },
  // The tour's first stage: a move by one consults nothing, so no case is
  // asked; a worked step asks the text index compared next, where the next
  // block's caret stands: the move by one and the scan's start from the
  // pattern's last character together.
  tour: {
    adds: () =>
      words("naive.tour", {
        s: code("s"),
        j: code("j"),
        shift: term("shift"),
        mismatch: term("mismatch"),
      }),
    hardest: null,
    cases: [],
    caseOf: () => "one",
    figure: () => null,
    index: (run, block, blocks, k) => blocks[k].s + blocks[k].j,
  },
};

export default naiveRtl;
