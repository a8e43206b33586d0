// Building the tables (mode=build): the learner fills in the table that the
// program's shift rule consults, entry by entry, and the program grades each
// entry. Every value is the program's own (programs/). While the run is
// stepped, the entry that each mismatch's rule consults is marked.

import { $, columnHead, keepInView } from "../base/dom.js";
import { PROGRAMS } from "../programs/programs.js";
import { entrySlipsOf, slipElements } from "./slips.js";
import { addView, show } from "../views/stepper.js";
import { addressOf, building, gradeEntryAt, modeShown, setEntries, state } from "../base/state.js";
import { code, copy, group, say, t, words } from "../base/i18n.js";

// The table as step k stands: made once for a run, with the entry consulted
// at step k marked and kept in view.
function showBuild({ run, block }) {
  const { table } = PROGRAMS[state.name];
  $("build").disabled = !table;
  $("build").setAttribute("aria-pressed", String(modeShown() === "build"));
  $("build-box").hidden = !building();
  if (!building()) return;
  $("build-scroll").hidden = $("build-score").hidden = !table;
  if (!table) {
    say($("build-what"), "build.noTable", { name: code(state.name) });
    return;
  }
  if (state.build.entries === null) makeBuildTable(table);
  const key = block && !block.match ? table.consulted(run, block) : null;
  for (const input of $("build-entries").querySelectorAll("input")) {
    input.classList.toggle("consulted", input.dataset.key === key);
    if (input.dataset.key === key) input.setAttribute("aria-current", "true");
    else input.removeAttribute("aria-current");
  }
  const consulted = $("build-entries").querySelector(".consulted");
  keepInView($("build-scroll"), consulted);
  // Not under the row heads, which stay at the box's left edge.
  const under = consulted && $("build-entries").cells[0].getBoundingClientRect().right
    - consulted.getBoundingClientRect().left;
  if (under > 0) $("build-scroll").scrollLeft -= under + 8;
}

function makeBuildTable(table) {
  const entries = table.entries(state.run, state.blocks);
  setEntries(new Map(entries.map((entry) => [entry.key, entry])));
  $("build-what").replaceChildren(...table.what(state.run));
  const [keys, row] = [$("build-keys"), $("build-entries")];
  const [keysHead, rowHead] = table.heads();
  keys.cells[0].replaceChildren(...keysHead);
  row.cells[0].replaceChildren(...rowHead);
  keys.replaceChildren(keys.cells[0], ...entries.map((entry) => columnHead(entry.key === " " ? "␣" : entry.key)));
  row.replaceChildren(row.cells[0], ...entries.map((entry) => {
    const input = document.createElement("input");
    Object.assign(input, { inputMode: "numeric", autocomplete: "off", spellcheck: false, size: 3 });
    input.dataset.key = entry.key;
    input.setAttribute("aria-label", entry.label);
    const td = document.createElement("td");
    td.append(input);
    return td;
  }));
  // A table graded before (the tour's, opened again) shows what was given.
  for (const input of row.querySelectorAll("input")) {
    const grade = state.build.graded.get(input.dataset.key);
    if (grade) markGrade(input, grade);
  }
  $("build-feedback").textContent = "";
  showBuildScore();
}

function markGrade(input, { given, right }) {
  input.value = given;
  input.classList.toggle("right", right);
  input.classList.toggle("wrong", !right);
  input.setAttribute("aria-invalid", String(!right));
}

// R of the N entries whose value, as last graded, is right.
function showBuildScore() {
  const right = [...state.build.graded.values()].filter((grade) => grade.right).length;
  $("build-score").textContent = t("build.score", { right, count: state.build.entries.size });
}

// An entry as typed, graded: a whole number in its range, right when it is
// the program's value; anything else is not a value and counts as nothing.
const inRange = (entry, given) => /^-?\d+$/.test(given) && Number(given) >= entry.low
  && Number(given) <= entry.high;
export const gradeOf = (entry, given) => ({ given, right: inRange(entry, given) && Number(given) === entry.value });

// Grades the entry of a field, saying why and which slips a wrong value matches.
function gradeEntry(input) {
  const entry = state.build.entries.get(input.dataset.key);
  const given = input.value.trim();
  const values = { name: group(copy(entry.name)), low: entry.low, high: entry.high, value: entry.value,
    given: code(given === "" ? "" : `"${given}"`) };
  let feedback;
  let slips = [];
  const { right } = gradeOf(entry, given);
  if (!inRange(entry, given)) {
    feedback = words(given === "" ? "build.empty" : "build.notValue", values);
  } else {
    feedback = right ? words("build.right", values)
      : [...words("build.wrong", { ...values, given: code(given) }), " ", ...copy(entry.why)];
    if (!right) {
      slips = slipElements(state.run, "entry", entrySlipsOf(state.run, state.blocks, entry.key, Number(given)),
        { key: entry.key, j: Number(entry.key) });
    }
  }
  gradeEntryAt(entry.key, { given, right });
  markGrade(input, { given, right });
  $("build-feedback").replaceChildren(...feedback, ...slips.flatMap((slip) => [" ", slip]));
  showBuildScore();
  show(state.k); // an entry graded right lets the explanation give its value
}

addView({ show: showBuild });
// An entry is graded on Enter, which then moves on to the next one, and on
// leaving it changed.
$("build-entries").addEventListener("keydown", (event) => {
  if (event.key !== "Enter" || !event.target.matches("input")) return;
  event.preventDefault();
  gradeEntry(event.target);
  event.target.closest("td").nextElementSibling?.querySelector("input").focus();
});
$("build-entries").addEventListener("change", (event) => gradeEntry(event.target));
$("build").addEventListener("click", () => {
  location.hash = addressOf(state.name, Math.max(state.k, 1), state.input, modeShown() === "build" ? "" : "build");
});
