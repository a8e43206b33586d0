// What the page's tests and its benchmark know of the programs, worked out
// by hand from each run, apart from the page. KNOWN holds, for each program
// of the list (programs.json) by its name, what a test asks of every program:
// `firstTable`, the memo's table at its first comparison (null for a program
// with none); `largest`, its comparisons on the largest input (80 "a"s, and
// 39 "a"s then "b"); `growth`, its comparisons in each family of how the work
// grows, by the text's length n, for the pattern "ab"; `tour`, its stage as a
// strong learner takes it (below); and `slowest`, for the benchmark, the
// practice exercise made from the most instances, if it has cases. The rest
// are the cases worked out for the tests of one concern each: own inputs, the
// explanations, the slips, practice's exercises, the tables built and the
// code lit.
import { readFileSync } from "node:fs";

export const tests = new URL("../", import.meta.url);
// The programs' names, in the order of their list.
export const PROGRAMS = JSON.parse(readFileSync(new URL("../programs.json", tests), "utf8")).map(
  ({ name }) => name,
);
export const query = (text, pattern) => new URLSearchParams({ text, pattern });

// How the work grows, for the pattern "ab" (lengths 2, 6, 10, ..., 80). On
// a...a against a...ab ("a-ab") the right-to-left scans fail at once and move
// by one, the prefix scans compare two characters at each of the n - 1
// shifts; against ba...a ("a-ba") the right-to-left scans compare two at each
// shift but good-suffix moves by m = 2, while the prefix scans fail at once.
// "abcabc" holds "ab" twice ("repeated").
//
// The tour, a strong learner's, always right: `steps`, the kinds of step the
// stage shows; `answers`, each probe's and asked step's answers, in order;
// `table`, the entries of the table built, beyond those worked; and
// `firstAnswers`, the questions the end step counts. Each stage's probe
// right asks every later step, passing over cases already shown (stage 1's
// move by one once two shifts in a row are right, its last comparison
// always); once the demonstration has none left, each case
// practice has that is not shown is asked on an instance (@: the shift its
// program prints next; the memo's border worked out apart), and where the
// demonstration holds no occurrence, one with an occurrence (seed 1's
// "ccacbbaacabccaac" holds "cca" at 0: the next search from s = 1); then a table
// whose first entry and those no mismatch consults are worked
// (last-occurrence's "a" and "c"). The memo's stage asks the case and the
// border ("abaca", 1; at 23 "a" is scanned again, 0).
export const KNOWN = {
  "naive-rtl": {
    firstTable: null,
    largest: 41,
    growth: {
      "a-ab": { 2: 1, 10: 9, 80: 79 },
      "a-ba": { 2: 2, 10: 18, 80: 158 },
      repeated: { 2: 2, 6: 7 },
    },
    tour: {
      steps: "intro probe asked asked asked summary",
      answers: [1, 2, 9, 22],
      firstAnswers: 4,
    },
  },
  "last-occurrence": {
    firstTable: null,
    largest: 41,
    growth: {
      "a-ab": { 2: 1, 10: 9, 80: 79 },
      "a-ba": { 2: 2, 10: 18, 80: 158 },
      repeated: { 2: 2, 6: 6 },
    },
    tour: {
      steps: "intro probe asked asked asked@found table summary",
      answers: [5, 6, 7, 1],
      table: { b: 5, d: -1 },
      firstAnswers: 6,
    },
    slowest: "case=left&seed=10",
  },
  "good-suffix": {
    firstTable: null,
    largest: 41,
    growth: {
      "a-ab": { 2: 1, 10: 9, 80: 79 },
      "a-ba": { 2: 2, 10: 10, 80: 80 },
      repeated: { 2: 2, 6: 7 },
    },
    tour: {
      steps: "intro probe asked asked asked@whole asked@found table summary",
      answers: [4, 5, 10, "@", 1],
      table: { 3: 4, 2: 4 },
      firstAnswers: 7,
    },
    slowest: "case=prefix&seed=50",
  },
  "prefix-overlap": {
    firstTable: null,
    largest: 1640,
    growth: {
      "a-ab": { 2: 2, 10: 18, 80: 158 },
      "a-ba": { 2: 1, 10: 9, 80: 79 },
      repeated: { 2: 2, 6: 7 },
    },
    tour: {
      steps: "intro probe asked asked asked asked@nested table summary",
      answers: [4, 5, 10, 11, "@"],
      table: { 3: 1, 4: 0, 5: 1 },
      firstAnswers: 8,
    },
    slowest: "case=nested&seed=32",
  },
  "prefix-overlap-memo": {
    firstTable: Array(6).fill("-1"),
    largest: 1640,
    growth: {
      "a-ab": { 2: 2, 10: 18, 80: 158 },
      "a-ba": { 2: 1, 10: 9, 80: 79 },
      repeated: { 2: 2, 6: 7 },
    },
    tour: {
      steps: "intro probe asked asked asked asked@from-table table summary",
      answers: ["new 1", "one", "found", "rescan 0", "from-table @"],
      table: { 1: -1, 3: 1, 4: -1, 5: 1 },
      firstAnswers: 12,
    },
  },
};

// What KNOWN holds of a program of the list, or the rows of WHY, SLIPS or
// LIT that name it: a program added to the list needs its line there, and
// its rows in each.
export function known(name, table = "KNOWN") {
  const held =
    table === "KNOWN"
      ? KNOWN[name]
      : { WHY, SLIPS, LIT }[table].filter(([named]) => named.split("/")[0] === name);
  if (!held || held.length === 0) {
    throw new Error(
      `tests/web/programs.mjs knows nothing of ${name}: add what ${table} holds of it`,
    );
  }
  return held;
}

// Own inputs, each shown by one program: every program reports the occurrences
// a plain scan finds, in well-formed blocks, and the page reads them right.
// Of "abaab" only the prefix "aba" has a border, asked after the mismatch at
// shift 6, and remembered.
export const INPUTS = [
  ["naive-rtl", " abab ab a", " a"],
  ["last-occurrence", "ab  ab  ab ", "b  "],
  ["good-suffix", " ab  ab ", " ab "],
  ["prefix-overlap", "aaaaaaaa", "aaa"],
  ["prefix-overlap-memo", "abaabaababaab", "abaab", ["-1", "-1", "-1", "1", "-1"]],
  ["good-suffix", "abc", "abcd"],
  ["naive-rtl", "", "a"],
];

// Each mismatch explained by what its rule used, as worked out by hand: the
// explanation's figures, the evidence's spans (line 0 is T, 1 is P; from and
// to are columns), the report line that decided, the map's phrase and, for
// the memo, its table after the step with the entry asked for starred.
const own = query("abababc", "ababc");
export const WHY = [
  ["naive-rtl", 4, ["whatever matched", "moves by 1."], [], "", "moved 1"],
  [
    "last-occurrence",
    3,
    ['"d" does not occur', "d = j - i = 4 - (-1) = 5", "moves by 5"],
    [],
    "",
    '"d" not in the pattern, d = 5, moved 5',
  ],
  [
    "last-occurrence",
    4,
    ['last "b" is at index i = 5', "d = j - i = 6 - 5 = 1", "moves by 1,"],
    [[1, 13, 14]],
    "",
    'last "b" at 5, d = 1, moved 1',
  ],
  [
    "last-occurrence",
    11,
    ['last "a" is at index i = 6', "d = j - i = 0 - 6 = -6", "would move by 1, past"],
    [[1, 15, 16]],
    "",
    "d = -6, the pattern no longer fits",
  ],
  [
    `last-occurrence/1?${query("ab  ab  ab ", "b  ")}`,
    6,
    ['"a" does not occur', "moves by 3"],
    [],
    "",
    "moved 3",
  ],
  [
    "good-suffix",
    4,
    ['good suffix "bab"', "prefix of length k = 2", "moves by 4"],
    [[1, 3, 5]],
    "2: ab ?== ab",
    'prefix "ab" of "bab", moved 4',
  ],
  [
    "good-suffix",
    5,
    ["no good suffix and no report", "moves by 1"],
    [],
    "",
    "nothing matched, moved 1",
  ],
  [
    "good-suffix",
    9,
    ['good suffix "ab"', "copy of it at k = 0", "moves by 4"],
    [[1, 9, 11]],
    "1: ab ?== ab",
    'copy of "ab" at 0, moved 4',
  ],
  [
    "good-suffix",
    14,
    ['good suffix "ab"', "copy of it at k = 0", "would move by 4, past"],
    [[1, 15, 17]],
    "1: ab ?== ab",
    "the pattern no longer fits",
  ],
  [
    `good-suffix/1?${query(" ab  ab ", " ab ")}`,
    6,
    ['good suffix " "', "k = 0", "moves by 3"],
    [[1, 4, 5]],
    "1:   ?==  ",
    'copy of " " at 0, moved 3',
  ],
  [
    "prefix-overlap",
    6,
    ['prefix "abaca"', 'border "a" (MaxOverlap gives 1)', "5 - 1 = 4"],
    [
      [0, 7, 8],
      [1, 3, 4],
    ],
    "",
    'border "a", moved 4',
  ],
  [
    "prefix-overlap",
    13,
    ['prefix "abac" has no border', "4 - 0 = 4"],
    [],
    "",
    "no border, moved 4",
  ],
  ["prefix-overlap", 14, ["empty prefix", "moves by 1"], [], "", "empty prefix, moved 1"],
  [
    "prefix-overlap",
    28,
    ['prefix "aba"', "(MaxOverlap gives 1)", "would move by 2, past"],
    [
      [0, 19, 20],
      [1, 17, 18],
    ],
    "",
    'border "a", the pattern no longer fits',
  ],
  [
    `prefix-overlap/1?${own}`,
    5,
    ['border "ab" (MaxOverlap gives 2)', "4 - 2 = 2"],
    [
      [0, 5, 7],
      [1, 3, 5],
    ],
    "",
    'border "ab", moved 2',
  ],
  ["prefix-overlap-memo", 5, [], [], "", "", "-1 -1 -1 -1 -1 -1"],
  [
    "prefix-overlap-memo",
    6,
    ["5 - 1 = 4", 'scanned "abaca" and stored 1 in entry 5', "second was answered from the table"],
    [
      [0, 7, 8],
      [1, 3, 4],
    ],
    "",
    "scanned and stored, then from the table",
    "-1 -1 -1 -1 -1 1*",
  ],
  [
    "prefix-overlap-memo",
    8,
    ['Both calls of MaxOverlap scanned "a"', "entry 1 stays -1"],
    [],
    "",
    "scanned twice",
    "-1 -1* -1 -1 -1 1",
  ],
  [
    "prefix-overlap-memo",
    13,
    ['Both calls of MaxOverlap scanned "abac"'],
    [],
    "",
    "scanned twice",
    "-1 -1 -1 -1 -1* 1",
  ],
  [
    "prefix-overlap-memo",
    14,
    ["entry 0 held -1, so it was scanned"],
    [],
    "",
    "empty prefix, moved 1; scanned",
    "-1* -1 -1 -1 -1 1",
  ],
  ["prefix-overlap-memo", 27, [], [], "", "", "-1 -1 -1 -1 -1 1"],
  [
    "prefix-overlap-memo",
    28,
    ['scanned "aba" and stored 1 in entry 3', "would move by 2, past"],
    [
      [0, 19, 20],
      [1, 17, 18],
    ],
    "",
    "scanned and stored, then from the table",
    "-1 -1 -1 1* -1 1",
  ],
  [
    `prefix-overlap-memo/1?${own}`,
    5,
    ['scanned "abab" and stored 2 in entry 4'],
    [
      [0, 5, 7],
      [1, 3, 5],
    ],
    "",
    'border "ab", moved 2; scanned and stored, then from the table',
    "-1 -1 -1 -1 2*",
  ],
];

// Each slip where it gives a wrong answer, worked out by hand (the rule's in the
// comment): the move after a mismatch at j on c, or the entry for c or the
// length L, the memo's after MaxOverlap's calls for the lengths asked.
export const SLIPS = [
  ["last-occurrence", "shift", "no-guard", "babacba", 0, "a", -6], // 1
  ["last-occurrence", "shift", "left-of-j", "abcba", 3, "a", 3], // 1
  ["last-occurrence", "shift", "from-the-end", "babacba", 4, "d", 7], // 5
  ["last-occurrence", "entry", "first-occurrence", "babacba", 0, "a", 1], // 6
  ["last-occurrence", "entry", "distance-from-end", "babacba", 0, "c", 2], // 4
  ["good-suffix", "shift", "no-prefix-phase", "abcbab", 2, "x", 6], // 4
  ["good-suffix", "shift", "strong-rule", "yabyab", 3, "x", 6], // 3
  ["good-suffix", "shift", "leftmost-copy", "ababab", 3, "x", 4], // 2
  ["good-suffix", "shift", "bad-character", "abcbab", 2, "x", 3], // 4
  ["prefix-overlap", "shift", "by-the-border", "abacab", 5, "x", 1], // 4
  ["prefix-overlap", "shift", "past-the-prefix", "abacab", 5, "x", 5], // 4
  ["prefix-overlap", "shift", "shortest-border", "aabaab", 5, "x", 4], // 3
  ["prefix-overlap-memo", "shift", "wrong-prefix", "abacab", 5, "x", 3], // 4
  ["prefix-overlap", "entry", "shortest-border", "aabaab", 5, "x", 1], // 2
  ["prefix-overlap", "entry", "prefix-elsewhere", "abacab", 4, "x", 1], // 0
  ["prefix-overlap-memo", "entry", "zero-remembered", "abacab", 1, "x", 0, [5, 1]], // -1
  ["prefix-overlap-memo", "entry", "filled-in-advance", "abacab", 3, "x", 1, [5]], // -1
  ["prefix-overlap-memo", "entry", "zero-stored", "abacab", 4, "x", 0, [5, 1, 4, 0]], // -1
  ["prefix-overlap-memo", "entry", "unasked-filled", "aabaab", 2, "x", 1, [5]], // -1
  // -1: a border of 0 filled too
  ["prefix-overlap-memo", "entry", "filled-in-advance", "abacab", 1, "x", 0, [5]],
  // -1: asked, so as the program leaves it
  ["prefix-overlap-memo", "entry", "unasked-filled", "abacab", 2, "x", -1, [2]],
];

// Practising: for each case, the exercise made from one seed, worked out by hand from the
// generator (instances.js; the seed's first instances without the case passed over), and its
// first comparison whose question is of the case.
export const PRACTICE = [
  ["last-occurrence", "absent", 4, "aaabaacaacaaacaac", "aca", 3],
  ["last-occurrence", "left", 9, "babcacbaabcabcacbacbcb", "bcacbac", 1],
  ["last-occurrence", "right", 2, "cccbccccb", "cccbbac", 2],
  ["good-suffix", "copy", 2, "cccbccccb", "cccbbac", 2],
  ["good-suffix", "prefix", 2, "acbcbbbbcacbcbbbccb", "bcb", 3],
  ["good-suffix", "whole", 2, "bbbbabccbba", "bbabaac", 2],
  ["prefix-overlap", "border", 3, "dcabcacabccccab", "cabcaa", 7],
  ["prefix-overlap", "no-border", 4, "cdcddbbcddbdbccd", "cddbb", 3],
  ["prefix-overlap", "nested", 1, "bbabbabbabbabbabbbabbba", "bbabbb", 6],
  ["prefix-overlap-memo", "from-table", 2, "bbbbabccbba", "bbabaac", 6],
  ["prefix-overlap-memo", "rescan", 1, "ccacbbaacabccaac", "cca", 8],
];

// Each demonstration's table built by hand: its keys in order with their
// values, worked out apart; an entry first given a wrong value; and the
// entry consulted at a mismatch.
export const BUILT = [
  [
    "last-occurrence",
    [
      ["a", 6],
      ["b", 5],
      ["d", -1],
      ["c", 4],
    ],
    ["a", 5],
    3,
    "d",
  ],
  [
    "good-suffix",
    [
      ["4", 2],
      ["3", 4],
      ["2", 4],
      ["1", 4],
      ["0", 4],
    ],
    ["4", 0],
    4,
    "2",
  ],
  [
    "prefix-overlap",
    [
      ["1", 0],
      ["2", 0],
      ["3", 1],
      ["4", 0],
      ["5", 1],
    ],
    ["3", 0],
    6,
    "5",
  ],
  [
    "prefix-overlap-memo",
    [
      ["0", -1],
      ["1", -1],
      ["2", -1],
      ["3", 1],
      ["4", -1],
      ["5", 1],
    ],
    ["3", -1],
    6,
    "5",
  ],
];

// The program's own code. Every statement the page lights stands once in the
// files shown, and each line shown is the file's own. The lines lit, beyond
// the block's print and comparison, at steps worked out by hand: at memo's
// comparison 6 the first MaxOverlap call scans "abaca" and stores entry 5,
// the second reads it; at 8 both scan "a".
const [lastPos, call, test_, byBorder] = [
  "int d = j - findLastPos(pattern, text[s + j]);",
  "shift = goodSuffixShift(pattern, j);",
  "if (length == MaxOverlap(prefix))",
  "shift = length - MaxOverlap(prefix);",
];
export const LIT = [
  ["naive-rtl", 1, ["j--;"]],
  ["naive-rtl", 4, ["s++;"]],
  ["last-occurrence", 3, [lastPos, "s += d;"]],
  ["last-occurrence", 11, [lastPos, "s += 1;"]],
  ["good-suffix", 4, [call, "return m - k;"]],
  ["good-suffix", 5, ["int shift = 1;"]],
  ["good-suffix", 9, [call, "return m - k - g;"]],
  ["prefix-overlap", 14, [test_, "shift = 1;"]],
  ["prefix-overlap", 20, ["j++;", "return s;"]],
  ["prefix-overlap-memo", 6, [test_, byBorder, "return KMPFailureF[L];", "KMPFailureF[L] = p;"]],
  ["prefix-overlap-memo", 8, [test_, byBorder]],
];
