// A learner's own text and pattern, checked before anything runs: each
// problem is said in a message by its field, and nothing is run.

import { $ } from "../base/dom.js";
import { LIMIT } from "../programs/programs.js";
import { code, sentenceGap, t, words } from "../base/i18n.js";

// A character as a message shows it: its code, and itself unless it is a
// control character.
function describe(c) {
  const point = `U+${c.codePointAt(0).toString(16).toUpperCase().padStart(4, "0")}`;
  return /\p{Cc}/u.test(c) ? point : `"${c}" (${point})`;
}

// The first problem with a field's value, as a message id and its values,
// or null when it has none. Only printable ASCII is allowed, so that a
// character is one byte and one column.
function problemOf(field, value, least) {
  const label = t(`own.${field}`);
  const chars = [...value];
  if (chars.length < least) return ["input.empty", { field: label }];
  if (chars.length > LIMIT)
    return ["input.long", { field: label, count: chars.length, limit: LIMIT }];
  const i = chars.findIndex((c) => c < " " || c > "~");
  if (i < 0) return null;
  return [
    "input.char",
    { field: label, place: code(`${field}[${i}]`), char: code(describe(chars[i])) },
  ];
}
const problem = (field, value, least) => {
  const found = problemOf(field, value, least);
  return found && words(...found);
};

// The first problem of an input named in an address, as a message id and
// its values, or null: what the page would refuse to run.
export const inputProblem = ({ text, pattern }) =>
  problemOf("text", text, 0) ?? problemOf("pattern", pattern, 1);

// Whether an input has no problem, said nowhere: for input that is not the
// learner's to mend.
export const allowed = (input) => inputProblem(input) === null;

// Shows the problems of an input, if any, and says whether it has none.
export function checkInput({ text, pattern }) {
  const problems = { text: problem("text", text, 0), pattern: problem("pattern", pattern, 1) };
  for (const [field, message] of Object.entries(problems)) {
    $(field).setAttribute("aria-invalid", String(message !== null));
  }
  const messages = Object.values(problems).filter((message) => message !== null);
  $("input-error").replaceChildren(
    ...messages.flatMap((message, i) => (i ? [sentenceGap(), ...message] : message)),
  );
  $("input-error").hidden = messages.length === 0;
  return messages.length === 0;
}
