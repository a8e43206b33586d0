// What several programs share on the page: the statements that every
// right-to-left and every prefix-overlap program runs at a step (the block
// printed, its pair compared, then the move), by which their code is lit.

export const RTL_LINES = {
  print: "printAlignment(text, pattern, s, j);",
  compare: "if (pattern[j] == text[s + j]) {",
  found: "return s;",
  back: "j--;",
};
export const KMP_LINES = {
  print: RTL_LINES.print,
  compare: RTL_LINES.compare,
  found: "return s;",
  forward: "j++;",
  test: "if (length == MaxOverlap(prefix))",
  byOne: "shift = 1;",
  byBorder: "shift = length - MaxOverlap(prefix);",
};
