// naive-rtl on the page: after any mismatch it tries the next shift, so it
// explains every move alike, consults no table and has no slip or case.

import { RTL_LINES } from "./statements.js";
import { moved, moves } from "../why.js";

const naiveRtl = {
  rule: (run, block, move) => ({
    shift: 1,
    text: "Nothing from this alignment is used: after any mismatch the naive scan tries "
      + `the next shift, whatever matched, and starts again at the pattern's last character; ${moves(move, 1)}`,
    phrase: moved(move),
  }),
  table: null,
  code: { files: ["rtl/naive-rtl.cpp"], lines: { ...RTL_LINES, next: "s++;" }, moved: () => ["next"] },
  // The tour's first stage: a move by one consults nothing to ask about.
  tour: { adds: "The naive scan compares the pattern with the text from its last character towards its first, "
    + "and after any mismatch moves it one place right, whatever matched.", hardest: null, figure: () => null },
};

export default naiveRtl;
