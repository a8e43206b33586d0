// A learner's own text and pattern, checked before anything runs: each
// problem is said in a message by its field, and nothing is run.

import { $ } from "../base/dom.js";
import { LIMIT } from "../programs/programs.js";
import { code, gap, t, words } from "../base/i18n.js";

// A character as a message shows it: its code, and itself unless it is a
// control character.
function describe(c) {
  const point = `U+${c.codePointAt(0).toString(16).toUpperCase().padStart(4, "0")}`;
  return /\p{Cc}/u.test(c) ? point : `"${c}" (${point})`;
}

// The first problem with a field's value, or null when it has none. Only
// printable ASCII is allowed, so that a character is one byte and one column.
function problem(field, value, least) {
  const label = t(`own.${field}`);
  const chars = [...value];
  if (chars.length < least) return words("input.empty", { field: label });
  if (chars.length > LIMIT) return words("input.long", { field: label, count: chars.length, limit: LIMIT });
  const i = chars.findIndex((c) => c < " " || c > "~");
  if (i < 0) return null;
  return words("input.char", { field: label, place: code(`${field}[${i}]`), char: code(describe(chars[i])) });
}

// Whether an input has no problem, said nowhere: for input that is not the
// learner's to mend.
export const allowed = ({ text, pattern }) => problem("text", text, 0) === null
  && problem("pattern", pattern, 1) === null;

// Shows the problems of an input, if any, and says whether it has none.
export function checkInput({ text, pattern }) {
  const problems = { text: problem("text", text, 0), pattern: problem("pattern", pattern, 1) };
  for (const [field, message] of Object.entries(problems)) {
    $(field).setAttribute("aria-invalid", String(message !== null));
  }
  const messages = Object.values(problems).filter((message) => message !== null);
  $("input-error").replaceChildren(...messages.flatMap((message, i) => (i ? [gap(), ...message] : message)));
  $("input-error").hidden = messages.length === 0;
  return messages.length === 0;
}
