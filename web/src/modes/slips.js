// Naming a wrong answer by the slips it matches. A slip is the program's rule
// with one plausible mistake, compiled into the program's module
// (web/programs/NAME.cpp) and described with its program (programs/). The page
// grades every answer by the program itself; a wrong one that equals what a
// slip gives is named by that slip, and by every other slip that gives it.
// Each slip met is { id, v }: its id and what it gave.

import { PROGRAMS } from "../programs/programs.js";
import { sentenceGap, t, words } from "../base/i18n.js";

// What a slip gives, asked of the program's module: the move after a mismatch
// at j on the text character c, or the table's entry for c or for the index
// or length L; a kept table's, after the run's calls for the lengths
// `asked`.
const shiftSlip = (run, id, j, c) =>
  run.program.module.ccall(
    "shiftSlip",
    "number",
    ["string", "string", "number", "number"],
    [id, run.pattern, j, c.charCodeAt(0)],
  );
const entrySlip = (run, id, L, c, asked = []) =>
  run.program.module.ccall(
    "entrySlip",
    "number",
    ["string", "string", "number", "number", "array", "number"],
    [id, run.pattern, L, c.charCodeAt(0), Uint8Array.from(asked), asked.length],
  );

const slipsOf = (name) => PROGRAMS[name].slips ?? {};
// A program's slips of a kind: "shift", "table" (a kept table's question)
// or "entry" (the table built).
const listOf = (name, kind) =>
  (kind === "shift" ? slipsOf(name).shift?.list : slipsOf(name)[kind]) ?? [];

// The slips whose move after the mismatch of `block` brings the pattern to
// the wrong shift `guess`.
export function shiftSlipsOf(run, block, guess) {
  const { shift } = slipsOf(run.name);
  if (!shift || block.match || !shift.asks(run, block)) return [];
  return shift.list
    .map(({ id }) => ({ id, v: shiftSlip(run, id, block.j, block.textChar) }))
    .filter(({ v }) => block.s + v === guess);
}

// The table slips whose table, as the run's calls before step k leave it
// under the slip, answers the step's call: a wrong "yes".
export function tableSlipsOf(run, blocks, k) {
  const { j } = blocks[k - 1];
  const asked = blocks
    .slice(0, k - 1)
    .filter((block) => !block.match)
    .map((block) => block.j);
  return listOf(run.name, "table")
    .map(({ id }) => ({ id, v: entrySlip(run, id, j, " ", asked) }))
    .filter(({ v }) => v >= 0);
}

// The slips that give the wrong entry `given`, a whole number in the entry's
// range, for the entry of key `key`: a character, an index or a length. A
// kept table's are the table as all the run's calls leave it.
export function entrySlipsOf(run, blocks, key, given) {
  const asked = blocks.filter((block) => !block.match).map((block) => block.j);
  return listOf(run.name, "entry")
    .map(({ id }) => ({ id, v: entrySlip(run, id, Number(key) || 0, key, asked) }))
    .filter(({ v }) => v === given);
}

// The name of a program's slip `id` of a kind.
export const slipName = (kind, id) => t(`slip.${kind}.${id}`);

// An element for each slip of a kind met, with its name and its sentence on
// the step's figures.
export function slipElements(run, kind, met, figures) {
  return met.map(({ id, v }) => {
    const slip = listOf(run.name, kind).find((one) => one.id === id);
    const element = document.createElement("span");
    element.className = "slip";
    element.dataset.slip = id;
    const name = document.createElement("strong");
    name.textContent = t("slip.name", { name: slipName(kind, id) });
    element.append(
      name,
      sentenceGap(),
      ...words(`slip.${kind}.${id}.says`, slip.says({ run, v, ...figures })),
    );
    return element;
  });
}
