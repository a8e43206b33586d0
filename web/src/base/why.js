// The words of an explanation. After a mismatch each program moves the
// pattern by its own rule, and the page explains the move by the evidence
// that rule used (each program's rule is in its module in programs/). Every
// figure is read from the run or asked of the program itself: the move from
// where the next block puts the pattern, and the rule's figures from the
// program's own helpers, its report or its table's copies. Nothing here
// searches the pattern or computes a border; where no block follows, the
// move is the program's own arithmetic on its helper's answer.

import { LEAD } from "./blocks.js";

// The table a program keeps, after step k: as it stood when the next block was
// printed, or as the run left it.
export const tableAfter = (run, blocks, k) => blocks[k]?.tableBefore ?? run.table;

// The move of a step for a message: where the next block puts the pattern,
// or "none" when no block follows, which a message says by the rule's own
// move past the text's end.
export const moveOf = (move) => move ?? "none";

// Columns of the block's lines: pattern index j at shift s stands in
// column LEAD + s + j.
export const span = (line, s, from, length) => ({
  line,
  from: LEAD + s + from,
  to: LEAD + s + from + length,
});

// The explanation of step k by a program's rule (its description), or null
// on a match; made once for a block. Every rule's explanation has evidence
// (maybe none), a deciding report line (-1 for none) and a table entry (null
// for none).
export function explainBy(program, run, blocks, k) {
  const block = blocks[k - 1];
  if (block.match) return null;
  if (!block.why) {
    const next = blocks[k];
    const move = next ? next.s - block.s : null; // null: no block follows
    block.why = {
      evidence: [],
      decisive: -1,
      entry: null,
      ...program.rule(run, block, move, blocks, k),
    };
  }
  return block.why;
}
