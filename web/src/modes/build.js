// Building the tables (mode=build): the learner fills in the table that the
// program's shift rule consults, entry by entry, and the program grades each
// entry. Every value is the program's own (programs/). While the run is
// stepped, the entry that each mismatch's rule consults is marked.

import { $, columnHead, focusHere, keepInView } from "../base/dom.js";
import { PROGRAMS } from "../programs/programs.js";
import { entrySlipsOf, slipElements } from "./slips.js";
import { addView, show } from "../views/stepper.js";
import {
  addressOf,
  building,
  gradeEntryAt,
  modeShown,
  setEntries,
  state,
  touring,
} from "../base/state.js";
import { code, copy, sentenceGap, asOneValue, opening, showWords, t, words } from "../base/i18n.js";
import { wholeNumber } from "../base/number.js";

// The table as step k stands: made once for a run, with the entry consulted
// at step k marked and kept in view.
function showBuild({ run, block }) {
  const { table } = PROGRAMS[state.name];
  $("build").disabled = !table;
  $("build").setAttribute("aria-pressed", String(modeShown() === "build"));
  $("build-box").hidden = !building();
  if (!building()) return;
  $("build-scroll").hidden = $("build-score").hidden = !table;
  $("build-show-row").hidden = !table || !touring();
  if (!table) {
    showWords($("build-what"), "build.noTable", { name: code(state.name) });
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
  const under =
    consulted &&
    $("build-entries").cells[0].getBoundingClientRect().right -
      consulted.getBoundingClientRect().left;
  if (under > 0) $("build-scroll").scrollLeft -= under + 8;
}

// The table each field was made for: a field left as its table goes (focus
// moving on as another run opens) may still report a change.
const tableOf = new WeakMap();

// On the tour the first entry, and every entry that no mismatch of the run
// consults, is worked for the learner, with its reason.
function workedOf(table, entries) {
  if (!state.tour) return new Set();
  const consulted = new Set(
    state.blocks.filter((block) => !block.match).map((block) => table.consulted(state.run, block)),
  );
  return new Set(
    entries.filter((entry, i) => i === 0 || !consulted.has(entry.key)).map((entry) => entry.key),
  );
}

function makeBuildTable(table) {
  const entries = table.entries(state.run, state.blocks);
  setEntries(new Map(entries.map((entry) => [entry.key, entry])), workedOf(table, entries));
  $("build-what").replaceChildren(...table.what(state.run));
  const [keys, row] = [$("build-keys"), $("build-entries")];
  const [keysHead, rowHead] = table.heads();
  keys.cells[0].replaceChildren(...keysHead);
  row.cells[0].replaceChildren(...rowHead);
  keys.replaceChildren(
    keys.cells[0],
    ...entries.map((entry) => columnHead(entry.key === " " ? "␣" : entry.key)),
  );
  row.replaceChildren(
    row.cells[0],
    ...entries.map((entry) => {
      const input = document.createElement("input");
      // A phone's numeric keypad may have no minus: only where no entry is negative.
      Object.assign(
        input,
        { autocomplete: "off", spellcheck: false, size: 3 },
        entry.low < 0 ? {} : { inputMode: "numeric" },
      );
      input.dataset.key = entry.key;
      tableOf.set(input, state.build);
      input.setAttribute("aria-label", entry.label);
      const td = document.createElement("td");
      td.append(input);
      return td;
    }),
  );
  // A table graded before (the tour's, opened again) shows what was given.
  for (const input of row.querySelectorAll("input")) {
    const grade = state.build.graded.get(input.dataset.key);
    if (grade) markGrade(input, grade);
    if (state.build.worked.has(input.dataset.key)) {
      Object.assign(input, {
        value: state.build.entries.get(input.dataset.key).value,
        readOnly: true,
        className: "worked",
      });
    }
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

// R of the N entries whose first answer was right.
function showBuildScore() {
  const right = [...state.build.graded.values()].filter((grade) => grade.right).length;
  $("build-score").textContent = t("build.score", {
    right,
    count: state.build.entries.size - state.build.worked.size,
  });
}

// An answer is a whole number, right when it is the program's value; a value
// out of the entry's range is simply wrong.
export const gradeOf = (entry, given) => ({ given, right: Number(given) === entry.value });

// Grades the entry of a field, saying why and which slips a wrong value
// matches; gives whether it was graded. Only an entry's first answer is
// scored: the feedback says the value, so a retyped one earns nothing. Text
// that is no whole number is refused, not graded.
function gradeEntry(input) {
  if (tableOf.get(input) !== state.build || input.readOnly) return false;
  const entry = state.build.entries.get(input.dataset.key);
  // A number typed in other digits or with leading zeros is graded, and said, as its value.
  const typed = input.value.trim();
  const given = wholeNumber(typed) === null ? typed : String(wholeNumber(typed));
  const values = {
    name: asOneValue(copy(entry.name)),
    value: entry.value,
    given: code(given === "" ? "" : `"${given}"`),
  };
  if (wholeNumber(given) === null) {
    input.setAttribute("aria-invalid", "true");
    $("build-feedback").replaceChildren(
      ...words(given === "" ? "build.empty" : "build.notValue", {
        ...values,
        name: asOneValue(opening(copy(entry.name))),
      }),
    );
    return false;
  }
  const grade = gradeOf(entry, given);
  const first = !state.build.graded.has(entry.key);
  if (first) gradeEntryAt(entry.key, grade);
  const inRange = Number(given) >= entry.low && Number(given) <= entry.high;
  const slips =
    grade.right || !inRange
      ? []
      : slipElements(
          state.run,
          "entry",
          entrySlipsOf(state.run, state.blocks, entry.key, Number(given)),
          { key: entry.key, j: Number(entry.key) },
        );
  const feedback = grade.right
    ? words("build.right", values)
    : [
        ...words("build.wrong", { ...values, given: code(given) }),
        sentenceGap(),
        ...copy(entry.why),
      ];
  markGrade(input, grade);
  $("build-feedback").replaceChildren(
    ...feedback,
    ...slips.flatMap((slip) => [sentenceGap(), slip]),
  );
  showBuildScore();
  if (first) show(state.k); // an entry answered lets the explanation give its value
  return true;
}

// On the tour, Show me gives the entry being built (the one last focused,
// else the first not yet given) with its reason, for no credit.
let current = null;
function showEntry() {
  const open = [...$("build-entries").querySelectorAll("input:not([readonly])")];
  const input =
    open.includes(current) && !state.build.graded.has(current.dataset.key)
      ? current
      : open.find((field) => !state.build.graded.has(field.dataset.key));
  if (!input) return;
  const entry = state.build.entries.get(input.dataset.key);
  const grade = { given: String(entry.value), right: false, shown: true };
  gradeEntryAt(entry.key, grade);
  markGrade(input, grade);
  $("build-feedback").replaceChildren(
    ...words("build.shown", { name: asOneValue(opening(copy(entry.name))), value: entry.value }),
    sentenceGap(),
    ...copy(entry.why),
  );
  showBuildScore();
  show(state.k);
  focusHere(open.find((field) => !state.build.graded.has(field.dataset.key)) ?? $("tour-next"));
}

addView({ show: showBuild });
$("build-entries").addEventListener("focusin", (event) => {
  current = event.target;
});
$("build-show").addEventListener("click", showEntry);
// An entry is graded on Enter, which then moves on to the next one (after
// the last, on the tour, to Continue), and on leaving it changed.
$("build-entries").addEventListener("keydown", (event) => {
  if (event.key !== "Enter" || !event.target.matches("input")) return;
  event.preventDefault();
  if (!gradeEntry(event.target)) return;
  const fields = [...$("build-entries").querySelectorAll("input:not([readonly])")];
  const next = fields[fields.indexOf(event.target) + 1];
  if (next) focusHere(next);
  else if (touring() && !$("tour-next").disabled) {
    // the table done: on with the tour, the panel's end in view
    focusHere($("tour-next"));
    if (window.parent === window) $("tour-feedback").scrollIntoView({ block: "nearest" });
  }
});
$("build-entries").addEventListener("change", (event) => gradeEntry(event.target));
$("build").addEventListener("click", () => {
  location.hash = addressOf(
    state.name,
    Math.max(state.k, 1),
    state.input,
    modeShown() === "build" ? "" : "build",
  );
});
