// The programs side by side on the input shown: each one's comparisons
// (the blocks read from its run) and the positions it reported, linking to
// that program's run on the same input. Every figure is read from what the
// programs printed. In a mode that asks it holds nothing: the positions
// found would give shifts away.

import { $, cell, nextTask } from "../base/dom.js";
import { occurrences, readBlocks } from "../base/blocks.js";
import { NAMES } from "../programs/programs.js";
import { listText, t } from "../base/i18n.js";
import { addView, addressOf, runOn, state } from "../base/shared.js";

// One row per program, in the order of the program list; a program that
// could not be loaded says so.
function fillSideBySide(blocksOfRuns, input) {
  const rows = blocksOfRuns.map((blocks, i) => {
    const link = document.createElement("a");
    link.href = addressOf(NAMES[i], 1, input);
    Object.assign(link, { textContent: NAMES[i], translate: false });
    const row = document.createElement("tr");
    const name = document.createElement("th");
    name.scope = "row";
    name.append(link);
    if (blocks === null) row.append(name, cell(t("side.failed")), cell(""));
    else {
      const found = occurrences(blocks, input.pattern);
      row.append(
        name,
        cell(blocks.length),
        cell(found.length ? listText(found, { figures: true }) : t("side.none")),
      );
    }
    return row;
  });
  $("side-by-side").tBodies[0].replaceChildren(...rows);
  $("side-by-side").removeAttribute("aria-busy");
}

addView({
  show() {},
  // Each program runs in a task of its own, and its output is read in the next.
  async open(current) {
    if (state.predict !== null || state.tour !== null || state.build !== null) {
      $("side-by-side").tBodies[0].replaceChildren();
      $("side-by-side").removeAttribute("aria-busy");
      return;
    }
    const { text, pattern } = state.run;
    const counted = [];
    for (const program of NAMES) {
      const other = await runOn(program, text, pattern).catch(() => null);
      await nextTask();
      if (!current()) return;
      counted.push(other && readBlocks(other));
      await nextTask();
      if (!current()) return;
    }
    fillSideBySide(counted, { text, pattern });
  },
});
