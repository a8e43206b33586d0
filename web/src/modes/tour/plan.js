// The steps a tour's stage may show on its demonstration (tour.js shows
// them, each at its case's level, passing over the cases learned).

import { PROGRAMS } from "../../programs/programs.js";
import { occurrences } from "../../base/blocks.js";

export const FOUND = "found"; // the move after an occurrence, a case of every rule

// The steps a stage may show: its mismatches with their cases, at most two
// of one case in a row, and its first occurrence. A rule with no cases to
// tell apart (a move by one) shows its mismatches at pattern
// indices not met before, so that its shift is seen not to depend on the
// index, its first occurrence, and its last comparison, the search's end.
export const noCases = (name) => PROGRAMS[name].tour.cases.length === 0;
export function planOf(name, run, blocks) {
  const { caseOf } = PROGRAMS[name].tour;
  const found = blocks.findIndex((block) => occurrences([block], run.pattern).length > 0) + 1;
  const [plan, indices] = [[], new Set()];
  blocks.forEach((block, i) => {
    const k = i + 1;
    const caseId = k === found ? FOUND : block.match ? null : caseOf(run, block, blocks, k);
    const shows = noCases(name)
      ? k === blocks.length || !indices.has(block.j)
      : plan.at(-1)?.case !== caseId || plan.at(-2)?.case !== caseId;
    if (caseId && (caseId === FOUND || shows)) plan.push({ k, case: caseId });
    if (caseId && caseId !== FOUND) indices.add(block.j);
  });
  return plan;
}
