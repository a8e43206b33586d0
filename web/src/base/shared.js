// The first bundle's interface (main.js), which it names `demos`, as the
// later bundle's views and the builder's bundle reach it: the page's state,
// read only; opening a step; registering a step view; the programs' runs; an
// address; registering the maker of exercises; the page's words, and
// English's; what the page would refuse in an input. Modules of the later
// bundle take these from here, never from the modules behind them, which
// would be copies of their own.

import { useCatalog } from "./i18n.js";

export const {
  state,
  show,
  pause,
  addView,
  runOn,
  runEntry,
  addressOf,
  makeExercisesWith,
  english,
  inputProblem,
} = globalThis.demos;
// The words in use, as the first bundle took them.
useCatalog(globalThis.demos.catalogInUse());
