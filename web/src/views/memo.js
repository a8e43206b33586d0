// What a program that keeps its table across calls holds there, beside each
// step: as the step began while its outcome is hidden, else as the step left
// it (the next block's copy, or the table the run left), with the entry the
// step asked for marked. For a program that keeps no table it is hidden.

import { $, cell, columnHead, keepInView } from "../base/dom.js";
import { tableAfter } from "../base/why.js";
import { addView } from "./stepper.js";
import { building, state } from "../base/state.js";
import { t } from "../base/i18n.js";

// Entry L of the overlap table for L = 0 .. m - 1, under a header row of the
// prefixes' lengths, as it stood `when` (after comparison 6, in words); the entry
// that comparison's mismatch asked for is marked.
function fillMemoTable(table, when, asked) {
  $("memo-when").textContent = when;
  const [lengths, entries] = [$("memo-lengths"), $("memo-entries")];
  // Made once per pattern; a step changes only the entries that differ, so
  // that stepping does not lay the whole table out again.
  if (lengths.cells.length !== table.length + 1) {
    lengths.replaceChildren(lengths.cells[0], ...Array.from(table, (_, L) => columnHead(L)));
    entries.replaceChildren(entries.cells[0], ...Array.from(table, () => cell("")));
  }
  table.forEach((entry, L) => {
    const td = entries.cells[L + 1];
    if (td.textContent !== String(entry)) td.textContent = entry;
    for (const row of [lengths, entries]) row.cells[L + 1].classList.toggle("asked", L === asked);
  });
}

addView({
  show({ k, run, blocks, block, open, asking, why }) {
    // While building the table, the learner's own table stands in its place;
    // on the tour it waits until the learner has built it.
    const built = building() || state.tour?.hidesTable === true;
    $("memo-box").hidden = run.table === null || built;
    // Nothing of a table shown before (a step viewed) stays under the one built.
    if (run.table !== null && built)
      for (const row of [$("memo-lengths"), $("memo-entries")]) row.replaceChildren(row.cells[0]);
    if ($("memo-box").hidden) return;
    if (block === null) {
      fillMemoTable(run.table, t("memo.when.run"), null);
      return;
    }
    // Presented, the class asked the shift, its outcome is hidden as while predicting.
    const outcome = open && !(asking && state.present);
    fillMemoTable(
      outcome ? tableAfter(run, blocks, k) : block.tableBefore,
      t("memo.when", { open: outcome, k }),
      outcome ? (why?.entry ?? null) : null,
    );
    keepInView($("memo-table").parentElement, $("memo-table").querySelector("td.asked"));
  },
});
