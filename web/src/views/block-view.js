// The step's block, with the compared pair marked and the evidence its rule
// used, the lines printed right after it with the report's deciding line,
// the explanation and the status line, as step k stands.

import { $, keepInView } from "../base/dom.js";
import { LEAD, occurrences } from "../base/blocks.js";
import { pairOf, pendingShift, pendingTable } from "../base/exercise.js";
import { PROGRAMS, tableQuestion } from "../programs/programs.js";
import { predicting, state } from "../base/state.js";
import { code, copy, sentenceGap, list, showWords, t, words } from "../base/i18n.js";

// One line of the block: the character in the caret's column marked as a
// match or a mismatch, with a name for a screen reader, and the span the
// shift rule used (columns from up to to), if any, marked as evidence.
function markedLine(line, column, kind, name, evidence) {
  const plain = (from, to) => {
    if (column < from || column >= to) return [line.slice(from, to)];
    const mark = document.createElement("mark");
    mark.className = kind;
    mark.dataset.name = name;
    mark.textContent = line[column];
    return [line.slice(from, column), mark, line.slice(column + 1, to)];
  };
  if (!evidence) return [...plain(0, line.length), "\n"];
  const used = document.createElement("span");
  used.className = "evidence";
  used.append(...plain(evidence.from, evidence.to));
  return [...plain(0, evidence.from), used, ...plain(evidence.to, line.length), "\n"];
}

// The text's columns, numbered outside the block: units, and tens above them
// where the text is longer than ten.
export function ruler(n) {
  const line = (digit) => " ".repeat(LEAD) + Array.from({ length: n }, (_, i) => digit(i)).join("");
  const units = line((i) => i % 10);
  const tens = line((i) => (i % 10 === 0 && i > 0 ? (i / 10) % 10 : " "));
  return n > 10 ? `${tens}\n${units}` : units;
}

// The status of comparison k: the pair and whether it matched, then where the
// next block puts the pattern when it moves (unless that would give away the
// entry the learner is building), or, after the last one, what the run found,
// read from its occurrence lines; presented, after a last mismatch, first
// the shift past the text's end that the rule gives (`why`), which the class
// may have been asked.
function statusOf(k, held, why) {
  const { blocks } = state;
  const block = blocks[k - 1];
  const status = words("status.comparison", { k, count: blocks.length, ...pairOf(block) });
  const next = blocks[k];
  const found = occurrences(blocks, state.run.pattern);
  const past =
    state.present && !block.match && why
      ? [
          ...words("status.past", { s: code(`s = ${block.s + why.shift}`), move: why.shift }),
          sentenceGap(),
        ]
      : [];
  // Presented, the move the class is asked waits for the next press.
  const then =
    held && state.present
      ? []
      : next === undefined
        ? [
            ...past,
            ...words("status.last", {
              count: found.length,
              positions: list(found, { figures: true }),
            }),
          ]
        : next.s === block.s
          ? []
          : held
            ? words(state.tour ? "status.waits.answer" : "status.waits")
            : words("status.next", { s: code(`s = ${next.s}`), move: next.s - block.s });
  return then.length ? [...status, sentenceGap(), ...then] : status;
}

export function showBlock({ k, block, open, moveHeld, asking, why }) {
  const { run } = state;
  if (block === null) {
    $("why").textContent = "";
    $("block").replaceChildren();
    $("block-box").hidden = $("after-box").hidden = true;
    showWords($("status"), "status.none", { m: run.pattern.length, n: run.text.length });
    return;
  }
  const [textLine, patternLine, caret] = block.lines;
  const kind = block.match ? "match" : "mismatch";
  const evidence = (line) => why?.evidence.find((used) => used.line === line);
  $("block-box").hidden = false;
  const digits = ruler(textLine.length - LEAD);
  if ($("ruler").textContent !== digits) $("ruler").textContent = digits;
  const pair = (what, i) => t("block.pair", { place: code(`${what}[${i}]`), kind });
  $("block").replaceChildren(
    ...markedLine(textLine, block.column, kind, pair("text", block.s + block.j), evidence(0)),
    ...markedLine(patternLine, block.column, kind, pair("pattern", block.j), evidence(1)),
    `${caret}\n`,
    ...guessLine(k, block, why),
    blockEnd(),
  );
  keepInView(
    $("block-box"),
    $("block").querySelector("mark"),
    $("block").querySelectorAll(".evidence"),
  );
  // The report, or the occurrence, may give the answer
  const after = open && !asking ? block.after : [];
  $("after").replaceChildren(
    ...after.flatMap((line, i) => [
      i === why?.decisive
        ? Object.assign(document.createElement("strong"), {
            className: "decisive",
            textContent: line,
          })
        : line,
      "\n",
    ]),
  );
  $("after-box").hidden = after.length === 0;
  scrollDownTo($("after"), $("after").querySelector(".decisive"));
  const { legendOf } = PROGRAMS[state.run.name];
  $("legend").hidden = !legendOf || !after.some((line) => line.startsWith(legendOf));
  // While predicting, the explanation comes with the feedback on the answer.
  $("why").replaceChildren(...(predicting() || !why ? [] : copy(why.text)));
  $("status").replaceChildren(...(predicting() ? predictStatus(k) : statusOf(k, moveHeld, why)));
}

// What the status says of step k while predicting: the comparison and how it
// came out, then the question it asks, if any.
function predictStatus(k) {
  const block = state.blocks[k - 1];
  const status = words("status.predicting", { k, ...pairOf(block) });
  if (pendingTable(k)) return [...status, sentenceGap(), ...tableQuestion(state.run, block)];
  if (pendingShift(k)) return [...status, sentenceGap(), ...words("question.where")];
  return status;
}

// A box that scrolls down, as a long report does, shows its top,
// or, when `line` is below its bottom, scrolls until `line` stands a quarter
// of the box above it.
function scrollDownTo(box, line) {
  box.scrollTop = 0;
  box.scrollLeft = 0;
  if (!line) return;
  const below = line.getBoundingClientRect().bottom - box.getBoundingClientRect().bottom;
  if (below > 0) box.scrollTop = below + box.clientHeight / 4;
}

// The empty line that ends every block, which a phone does not spend a line
// of its screen on.
const blockEnd = () =>
  Object.assign(document.createElement("span"), { className: "block-end", textContent: "\n" });

// After a wrong shift, the pattern where the learner put it, on a line of
// its own under the caret; on the tour, after a wrong shift or Show me, and
// presented, once the class's shift is shown, the rule's placement too,
// dashed, where the rule moves the pattern.
function guessLine(k, block, why) {
  const shift = state.present?.shown.has(k)
    ? { right: false, shown: true }
    : state.predict?.shifts.get(k);
  if (!shift || shift.right) return [];
  const line = (s, className, label) => {
    const pattern = Object.assign(document.createElement("span"), {
      className,
      textContent: state.run.pattern,
    });
    pattern.setAttribute("aria-label", t(label, { s: code(`s = ${s}`) }));
    return [" ".repeat(LEAD + s), pattern, "\n"];
  };
  const rule =
    state.tour || state.present ? (state.blocks[k]?.s ?? (why ? block.s + why.shift : null)) : null;
  return [
    ...(shift.shown ? [] : line(shift.guess, "guess", "block.guess")),
    ...(rule === null || rule > block.lines[0].length - LEAD
      ? []
      : line(rule, "rule", "block.rule")),
  ];
}
