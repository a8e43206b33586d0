// The programs, in the order of their list (programs.json), each described
// in a module of its own in programs/ with what it does differently; and
// what the page asks of them: the explanation of a step, the case of a
// mismatch and whether a step withholds the entry being built. Every figure
// comes from the program's own helpers, which its page file
// (web/programs/NAME.cpp) exports from its module and which its description
// alone asks.

import { explainBy } from "../base/why.js";
import { t } from "../base/i18n.js";

export const LIMIT = 80; // characters of text, and of pattern, that a learner may run

// Each program: `rule(run, block, move, blocks, k)`, the explanation of the
// mismatch at step k, whose next block moves the pattern by `move` (null when
// none follows): `text`, a sentence or two with the figures, as nodes;
// `phrase`, the same in a few words for the map, as text; `shift`, the rule's move: `move`, or where
// no block follows, what the program's helper gives, as its code moves the
// pattern (past the text's end); `evidence`, the spans of the block's lines
// (0 the T line, 1 the P line) that the rule used; `decisive`, the index of
// the report line that decided; `entry`, the table entry asked for; `d`, for
// last-occurrence, the candidate shift j - i. `table`, null for naive-rtl:
// what it holds, its rows' heads, its entries (each with its key, the
// program's value, the range an entry may take, a name for a screen reader
// and one sentence of why), the key each mismatch consults and `withheld`,
// the explanation of such a mismatch without that entry's value, while the
// learner builds it. `code`: the files, the statements by what they do, and
// the names of those that made the move at step k, the one that asks the
// rule's helper first. `slips`: the rule with one plausible mistake each
// (web/programs/NAME.cpp), by which a wrong answer is named: `shift`, at the steps it
// `asks` for them, `entry`, for the table built, and the memo's `table`, for
// its table question; each with its id (its name the message
// slip.KIND.ID) and `says(figures)`, the values of its sentence (the message
// slip.KIND.ID.says) from the step's figures: `v`, what the slip gives; `j`,
// `c` and `key`. `practice`, for every program but naive-rtl: its cases'
// ids (each one's words the message case.NAME.ID), and
// `caseOf(run, block, blocks, k)`, the case of the mismatch at step k (null
// for none), read from the program's helpers and the run as the explanation
// reads them. `tour`, its stage of the tour: `adds()`, the intro's words;
// `hardest`, the case to practise; `cases` and `caseOf(run, block, blocks,
// k)`, the rule's cases as the tour asks them; `figure(run, block, blocks,
// k)`, the rule's figure at a step (null for none); `needs(run, block,
// choice, blocks, k)`, what a case chosen wrongly would have needed there;
// and the memo's `border(run, block, blocks, k)`, the border a step uses.
export const PROGRAMS = {};
export const NAMES = [];

// Takes the programs' descriptions by name, in the list's order: the build's
// module of the list (page-programs.js) hands them over before any other
// module of the page runs.
export function usePrograms(described) {
  Object.assign(PROGRAMS, described);
  NAMES.push(...Object.keys(described));
}

// Whether step k, a mismatch, asks a question of case `practised` of its
// program.
export function ofCase(run, blocks, k, practised) {
  const block = blocks[k - 1];
  return !block.match && PROGRAMS[run.name].practice?.caseOf(run, block, blocks, k) === practised;
}

// Whether, while the learner builds the table (`build`, with its entries'
// grades), the mismatch of `block` consults an entry not yet answered (nor
// worked by the tour): until it is, every figure that would give that entry
// away is withheld.
export function withholds(run, block, build) {
  const key = build && !block.match ? PROGRAMS[run.name].table?.consulted(run, block) : null;
  return key !== null && key !== undefined && !build.graded.has(key) && !build.worked.has(key);
}

// A withheld move, in a few words for the map.
export const withheldPhrase = () => t("withheld.phrase");

// The explanation of step k by its program's rule, or null on a match.
export const explain = (run, blocks, k) => explainBy(PROGRAMS[run.name], run, blocks, k);
