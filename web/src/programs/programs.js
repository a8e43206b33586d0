// The programs, in the order of their list (programs.json), each described
// in a module of its own in programs/ with what it does differently; and
// what the page asks of them: the explanation of a step, the case of a
// mismatch and whether a step withholds the entry being built. Every figure
// comes from the program's own helpers, which its page file
// (web/programs/NAME.cpp) exports from its module and which its description
// alone asks.

import { explainBy } from "../base/why.js";
import { occurrences } from "../base/blocks.js";
import { readsMemory } from "../base/run.js";
import { code, t, words } from "../base/i18n.js";

export const LIMIT = 80; // characters of text, and of pattern, that a learner may run

// What a program's module describes, checked by TypeScript (checkJs): a
// description with a field of another name or shape fails the check. Every
// figure comes from the program's run and helpers; none is worked out here.
/**
 * A run, as base/run.js makes it (its program, text, pattern and output),
 * and a block of it, as base/blocks.js reads it (s, j, match, the text's
 * character, the lines after it, a kept table before and after).
 * @typedef {any} Run
 * @typedef {any} Block
 * @typedef {Array<string | Node>} Words a message's words, as words() gives them
 * @typedef {{ line: number, from: number, to: number }} Span columns of a block's line: 0 the T
 *   line, 1 the P line
 *
 * @typedef {object} Explanation the rule's explanation of the mismatch at step k
 * @property {Words} text a sentence or two, with the figures
 * @property {string} phrase the same in a few words, for the map
 * @property {number} shift the rule's move: the next block's, or where none follows, the helper's
 *   (past the text's end)
 * @property {Span[]} [evidence] the spans of the block's lines that the rule used
 * @property {number} [decisive] the index of the report line that decided
 * @property {number} [d] a last-occurrence rule's candidate shift j - i
 * @property {number} [entry] a kept table's entry asked for
 *
 * @typedef {object} Entry an entry of the table to build
 * @property {string} key
 * @property {number} value the program's own value
 * @property {number} low the least value an entry may take
 * @property {number} high the largest value an entry may take
 * @property {Words} name
 * @property {string} label its name, for a screen reader
 * @property {Words} why one sentence of why it holds its value
 *
 * @typedef {object} Table the table the rule consults, which a learner builds
 * @property {(run: Run) => Words} what what it holds
 * @property {() => Words[]} heads its columns' heads
 * @property {(run: Run, blocks: Block[]) => Entry[]} entries a kept table's from its blocks too
 * @property {(run: Run, block: Block) => string | null} consulted the key a mismatch consults
 * @property {(run: Run, block: Block) => Words} withheld the explanation without that entry's value
 * @property {(run: Run, block: Block) => Words} [question] asked while predicting, of a program
 *   whose runs copy its table (`memory`), at a mismatch after a matched character: whether the
 *   table, as the step began, answers what the step's call asks of it
 *
 * @typedef {object} Slip the rule with one plausible mistake (web/programs/NAME.cpp), by which a
 *   wrong answer is named
 * @property {string} id its name is the message slip.KIND.ID
 * @property {(figures: any) => object} says the values of its sentence (the message
 *   slip.KIND.ID.says) from the step's figures: `v`, what the slip gives; `j`, `c`, `key` and the
 *   run
 *
 * @typedef {object} Program a program's description: what it does differently
 * @property {(
 *   run: Run, block: Block, move: number | null, blocks: Block[], k: number
 * ) => Explanation} rule the explanation of the mismatch at step k, whose next block moves the
 *   pattern by `move` (null for none)
 * @property {Table | null} table null for a program that consults none
 * @property {Code} code
 * @property {Slips} [slips]
 * @property {Practice} [practice]
 * @property {Tour} tour its stage of the tour
 * @property {(n: number) => number} [largestShift] the largest shift its moves may give on a text
 *   of n characters, where that is not n (a move past the window's end by the character after it)
 * @property {Found} [found] its move after an occurrence, where it is not the driver's, one shift
 *   on
 * @property {Memory} [memory] what the page reads of its module's memory besides its output: its
 *   table
 * @property {string} [convention] the message stating its rule as the program applies it, where a
 *   textbook states it otherwise, which a worksheet's answers depend on
 * @property {string} [legendOf] the start of the report's lines that the legend under the report
 *   explains (the message after.legend)
 *
 * @typedef {object} Found
 * @property {string} [why] the message that explains it (why.found, with the pattern, `at` and
 *   `next`)
 * @property {string} [case] the tour's words for the case (tour.case.found)
 * @property {(run: Run, block: Block) => number} [shift] its move, where no block follows: where
 *   the program's own move after an occurrence (its list's `resume`) puts the pattern, less the
 *   block's shift
 *
 * @typedef {object} Memory read from its module as each call's lines are handed over
 * @property {(module: any) => Iterable<[number, Int32Array]>} copies its table as each block
 *   began, by the index of the block's T line among the lines handed over
 * @property {(module: any) => Int32Array} table what its table holds now
 *
 * @typedef {object} Code the program's code shown
 * @property {string[]} files the files shown
 * @property {Record<string, string>} lines the statements lit, by what they do
 * @property {(run: Run, blocks: Block[], k: number) => string[]} moved the names of those that
 *   made the move at step k, the one that asks the rule's helper first
 *
 * @typedef {object} Slips
 * @property {{ asks: (run: Run, block: Block) => boolean, list: Slip[] }} [shift] asked while
 *   predicting, at the steps it `asks` for
 * @property {Slip[]} [entry] asked while building
 * @property {Slip[]} [table] a kept table's, for a wrong "yes" to its table question
 *
 * @typedef {object} Practice
 * @property {string[]} cases its cases to practise (each one's words the message case.NAME.ID)
 * @property {(run: Run, block: Block, blocks?: Block[], k?: number) => string | null} caseOf the
 *   case of the mismatch at step k
 *
 * @typedef {object} Tour
 * @property {() => Words} adds the intro's words
 * @property {string | null} hardest the case to practise
 * @property {string[]} cases the rule's cases as the tour asks them (each one's words the message
 *   tour.case.NAME.ID)
 * @property {(run: Run, block: Block, blocks: Block[], k: number) => string} caseOf
 * @property {(run: Run, block: Block, blocks?: Block[], k?: number) => Words | null} figure the
 *   rule's figure at a step
 * @property {(
 *   run: Run, block: Block, choice: string, blocks: Block[], k: number
 * ) => Words} [needs] what a case chosen wrongly would have needed there (every stage with cases
 *   has it)
 * @property {(run: Run, block: Block, blocks: Block[], k: number) => number} [border] a border
 *   stage's: the border a step uses
 * @property {(run: Run, block: Block, blocks: Block[], k: number) => number} [index] a rule with no
 *   cases': the text index compared next, which its worked steps ask
 */

/** @type {Record<string, Program>} */
export const PROGRAMS = {};
export const NAMES = [];

// Takes the programs' descriptions by name, in the list's order: the build's
// module of the list (page-programs.js) hands them over before any other
// module of the page runs. A program that keeps a table says how its runs
// read it.
/** @param {Record<string, Program>} described */
export function usePrograms(described) {
  Object.assign(PROGRAMS, described);
  NAMES.push(...Object.keys(described));
  for (const [name, { memory }] of Object.entries(described)) if (memory) readsMemory(name, memory);
}

// The largest shift a learner may give for a run: the text's length, or
// past it where the program's moves go further.
export const largestShift = ({ name, text }) =>
  PROGRAMS[name].largestShift?.(text.length) ?? text.length;

// Whether step k asks a question of case `practised` of its program: a
// mismatch of that case, or for "found" (the tour's move after an
// occurrence), the comparison that completes an occurrence. A program with
// no cases to practise has the tour's one case of its move ("one").
export function ofCase(run, blocks, k, practised) {
  const block = blocks[k - 1];
  if (practised === "found") return occurrences([block], run.pattern).length > 0;
  const { caseOf } = PROGRAMS[run.name].practice ?? PROGRAMS[run.name].tour;
  return !block.match && caseOf(run, block, blocks, k) === practised;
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

// The table question at a block, in its program's words.
export const tableQuestion = (run, block) => PROGRAMS[run.name].table.question(run, block);

// The explanation of step k by its program's rule, or null on a match.
export const explain = (run, blocks, k) => explainBy(PROGRAMS[run.name], run, blocks, k);

// The move after an occurrence: the occurrence driver's, one shift on,
// unless the program says a move of its own. The next search starts at the
// next block's shift, or where none follows, where that move puts the
// pattern. Said with the occurrence as the program's line reports it; null
// unless step k completes one.
export function explainFound(run, blocks, k) {
  const block = blocks[k - 1];
  const [at] = occurrences([block], run.pattern);
  if (at === undefined) return null;
  const found = PROGRAMS[run.name].found;
  const next = blocks[k]?.s ?? block.s + (found?.shift?.(run, block) ?? 1);
  return {
    shift: next - block.s,
    evidence: [],
    decisive: -1,
    phrase: "",
    text: words(found?.why ?? "why.found", {
      pattern: code(`"${run.pattern}"`),
      at,
      next: code(`s = ${next}`),
    }),
  };
}

// How far the pattern moves after step k: to the next block, or where none
// follows, by the rule's move past the text's end or the move after an
// occurrence.
export const moveAfter = (run, blocks, k) =>
  blocks[k]
    ? blocks[k].s - blocks[k - 1].s
    : (explain(run, blocks, k) ?? explainFound(run, blocks, k)).shift;
