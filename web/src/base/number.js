// A whole number as a learner types it into any field of the page: in the
// digits 0-9, or the Arabic-Indic (٠-٩), Persian (۰-۹) or full-width (０-９)
// ones a keyboard may give, leading zeros and all, after a minus sign for a
// negative one. Its value, or null for text that is no whole number.

const ZEROS = [0x30, 0x660, 0x6f0, 0xff10]; // the code points of each set's 0

const digitOf = (c) => {
  const point = c.codePointAt(0);
  const zero = ZEROS.find((first) => point >= first && point <= first + 9);
  return zero === undefined ? c : String(point - zero);
};

export function wholeNumber(typed) {
  const read = /^([-−－]?)(\d+)$/.exec([...typed.trim()].map(digitOf).join(""));
  if (read === null) return null;
  return read[1] ? 0 - Number(read[2]) || 0 : Number(read[2]);
}
