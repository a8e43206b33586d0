// The page's state and its address, written here alone. The address
// (#NAME/k, with ?text=T&pattern=P for one's own input, mode=predict,
// mode=build or mode=tour, or mode=practice&case=CASE&seed=N for an exercise
// made from a seed, mode=worksheet&case=CASE&seed=N&count=K for a sheet of
// them, instance=learner for the learner's own exercise to predict or build,
// present=1 on a projector, embed=1 in a course's frame, lang=LANG, and
// theme=light or theme=dark; or #package for the course package builder)
// names what is shown, so that a link opens the same program, input, step
// and mode; the page keeps it on the step shown.

// The program shown, its input (null for its own demonstration), its run and
// that run's blocks, the comparison k shown (1-based; 0 when the run has
// none), the timer while playing, the number of the latest opening and the
// program it is loading (null once its run is shown), the address last shown,
// the learner's answers while predicting and the table while building, and
// while practising the case and the seed, on the tour its stage, while
// presented whether the class is asked each shift and the steps whose shift
// has been shown, and for the learner's own exercise (instance=learner) the
// case it was drawn for (`drawn`, its case null for any; each null
// otherwise).
export const state = {
  name: null,
  input: null,
  run: null,
  blocks: [],
  k: 0,
  timer: null,
  opening: 0,
  loading: null,
  address: null,
  predict: null,
  build: null,
  practice: null,
  tour: null,
  present: null,
  drawn: null,
};

export const predicting = () => state.predict !== null;
export const building = () => state.build !== null;
// The mode shown, as its address names it.
export const practising = () => state.practice !== null;
export const touring = () => state.tour !== null;
export const modeShown = () =>
  touring()
    ? "tour"
    : practising()
      ? "practice"
      : predicting()
        ? "predict"
        : building()
          ? "build"
          : "";

// Whether the page is embedded (embed=1 in the address it was opened at): it
// shows only what the step or exercise needs, and every address it makes
// keeps it so. The first paint decides, and marks the page.
export const embedded = document.documentElement.classList.contains("embed");
// Whether a course assigned what the page shows: nothing then leads off it.
export const assigned = () => document.documentElement.classList.contains("course");

// The language the address the page was opened at names (lang=), kept in
// every address it makes, so that a link opens in it; none where the page's
// language came from the learner's choice or the browser.
const named = new URLSearchParams(location.hash.split("?")[1] ?? "").get("lang");
const language = named === document.documentElement.lang ? named : null;

// The colour scheme the address named (theme=light or theme=dark, which the
// first paint applies) or present mode's t chose, kept in every address the
// page makes; null while the computer's scheme is followed.
const scheme = new URLSearchParams(location.hash.split("?")[1] ?? "").get("theme");
let theme = scheme === "light" || scheme === "dark" ? scheme : null;
export function chooseTheme(chosen) {
  theme = chosen;
  document.documentElement.dataset.theme = chosen;
  keepAddress();
}

const addressWith = (name, k, query) => {
  if (embedded) query.set("embed", "1");
  if (language) query.set("lang", language);
  if (theme) query.set("theme", theme);
  return `#${name}/${k}${String(query) ? `?${query}` : ""}`;
};

// The address of comparison k of a program and input, in a mode: "predict"
// (predicting the shifts), "build" (building the table) or none.
export function addressOf(name, k, input, mode = "") {
  const query = new URLSearchParams(input ?? {});
  if (mode) query.set("mode", mode);
  return addressWith(name, k, query);
}

// The address of an exercise of a program's case made from a seed, at step k
// (in practice, or as the tour shows one); without a seed, the page picks one.
/**
 * @param {string} name
 * @param {number} k
 * @param {{ case: string, seed?: number }} exercise
 * @param {string} [mode]
 */
export function practiceAddress(name, k, { case: practised, seed }, mode = "practice") {
  return addressWith(
    name,
    k,
    new URLSearchParams({
      mode,
      case: practised,
      ...(seed === undefined ? {} : { seed: String(seed) }),
    }),
  );
}

// The address of step k of the learner's own exercise to predict or build,
// of a case or (null) of any: drawn again from the learner at every opening.
export function learnerAddress(name, k, practised, mode) {
  const query = new URLSearchParams({
    mode,
    ...(practised === null ? {} : { case: practised }),
    instance: "learner",
  });
  return addressWith(name, k, query);
}

// The address of a worksheet of `count` exercises of a program's case, from a seed.
export function worksheetAddress(name, practised, seed, count) {
  const query = new URLSearchParams({
    mode: "worksheet",
    case: practised,
    seed: String(seed),
    count: String(count),
  });
  if (language) query.set("lang", language);
  return `#${name}?${query}`;
}

// An address (the page's own by default) after its "#": the program, the
// step, the input when the query names a text or a pattern, the mode, and the
// case and seed of an exercise, as given (null when missing), and whether
// the learner's own is asked (instance=learner), a worksheet's
// count of exercises (null when missing) and whether it is to be presented.
// The query's values are encoded as URLSearchParams encodes them; a missing
// one is empty.
export function readAddress(address = location.hash) {
  const hash = address.slice(1);
  const query = hash.indexOf("?");
  const head = query < 0 ? hash : hash.slice(0, query);
  let decoded = head;
  try {
    decoded = decodeURIComponent(head);
  } catch {
    // Malformed: the program's name will not be found, and the notice says so.
  }
  const [name = "", step] = decoded.split("/");
  const values = new URLSearchParams(query < 0 ? "" : hash.slice(query + 1));
  const mode =
    ["predict", "build", "practice", "tour", "worksheet"].find(
      (mode) => values.get("mode") === mode,
    ) ?? "";
  const input =
    values.has("text") || values.has("pattern")
      ? { text: values.get("text") ?? "", pattern: values.get("pattern") ?? "" }
      : null;
  return {
    name,
    step,
    input,
    mode,
    practice: {
      case: values.get("case"),
      seed: values.get("seed"),
      learner: values.get("instance") === "learner",
    },
    count: values.get("count"),
    present: values.get("present") === "1",
  };
}

// Whether the address is still the one the page last showed: a link followed
// or an address typed changes it before the page hears of it.
export const addressKept = () => location.hash === state.address;

// The address of step k of the run shown, presented, the class asked its
// shifts (`ask`) or not.
export function presentedAddress(k, ask) {
  const query = new URLSearchParams(state.input ?? {});
  if (ask) query.set("mode", "predict");
  query.set("present", "1");
  return addressWith(state.name, k, query);
}

// The address of step k of the run shown, in the mode shown; presented, its
// run viewed or, where the class is asked, predicted.
export function addressAt(k) {
  if (state.present) return presentedAddress(k, state.present.ask);
  return practising()
    ? practiceAddress(state.name, k, state.practice)
    : state.drawn
      ? learnerAddress(state.name, k, state.drawn.case, modeShown())
      : state.tour?.instance
        ? practiceAddress(state.name, k, state.tour.instance, "tour")
        : addressOf(state.name, k, state.input, modeShown());
}

// Keeps the address on the step shown, as one history entry.
export function keepAddress() {
  state.address = addressAt(Math.max(state.k, 1));
  // Replacing the history entry is costly: only on a change.
  if (location.hash !== state.address) history.replaceState(null, "", state.address);
}

// Takes the address as the one shown: another step of the run shown, which
// a link or Back named, and which the page shows without opening anew.
export const followAddress = () => {
  state.address = location.hash;
};

// A new opening: it, and any before it, loads `name` until its run is shown.
export function beginOpening(name) {
  state.loading = name;
  return ++state.opening;
}

// An opening that failed: the step shown, if any, stays, with its address;
// with none, the address is emptied, so that choosing any program opens it.
export function endOpening() {
  state.loading = null;
  history.replaceState(null, "", state.address ?? "#");
}

// The run opened, in its mode, before any step of it is shown; an exercise
// of a case (`practice`, its case and seed) is predicted. Presented, it is
// viewed, its predicted shifts asked of the class and never graded. The
// learner's own exercise (`drawn`) is predicted or built on its input.
export function openRun({
  name,
  input,
  run,
  blocks,
  mode,
  practice = null,
  present = false,
  drawn = null,
}) {
  Object.assign(state, {
    name,
    input,
    run,
    blocks,
    k: 0,
    loading: null,
    address: null,
    drawn,
    predict: !present && (mode === "predict" || practice) ? newExercise() : null,
    build: mode === "build" ? newTable() : null,
    practice,
    tour: null,
    present: present ? { ask: mode === "predict", shown: new Set() } : null,
  });
}

// A worksheet opened: no run, and no step to show or keep in the address.
export function openWorksheet(name) {
  openNoRun();
  state.name = name;
}

// The course package builder opened: no program, no run, and no step to
// keep in the address, which the builder keeps on its recipe.
export function openNoRun() {
  Object.assign(state, {
    name: null,
    input: null,
    run: null,
    blocks: [],
    k: 0,
    loading: null,
    address: location.hash,
    drawn: null,
    predict: null,
    build: null,
    practice: null,
    tour: null,
    present: null,
  });
}

// Presented, the class asked: step k's shift shown.
export const showShift = (k) => state.present.shown.add(k);

export const showStep = (k) => {
  state.k = k;
};
export const setTimer = (timer) => {
  state.timer = timer;
};

// On the tour: the stage's progress (modes/tour/tour.js), and what its step shows: the
// stage's exercise while a shift is asked (`asked`, the steps that ask one,
// up to the step shown), its table while it is built, and how far the
// learner may step (`lastVisible`).
export function showTourStep(tour, { kind, k }) {
  state.tour = tour;
  state.predict =
    ["probe", "completed", "asked"].includes(kind) && tour.asked.has(k) ? tour.exercise : null;
  state.build = kind === "table" ? tour.table : null;
}

// While predicting: the answers given, by step k, each { guess, right } for a
// shift and { yes, right } for a kept table's question; and each
// question's first answer (`first`), which trying again leaves as it is.
export const newExercise = () => ({
  shifts: new Map(),
  tables: new Map(),
  first: { shifts: new Map(), tables: new Map() },
});
export const restartExercise = () => {
  state.predict = { ...newExercise(), first: state.predict.first };
};
const answerAt = (kind, k, answer) => {
  state.predict[kind].set(k, answer);
  if (!state.predict.first[kind].has(k)) state.predict.first[kind].set(k, answer);
};
export const answerShiftAt = (k, answer) => answerAt("shifts", k, answer);
export const answerTableAt = (k, answer) => answerAt("tables", k, answer);

// While building: the table's entries by key, each entry's grading by key,
// { given, right } (its first answer), and on the tour the keys of the
// entries worked for the learner.
export const newTable = () => ({ entries: null, graded: new Map(), worked: new Set() });
export const setEntries = (entries, worked) => Object.assign(state.build, { entries, worked });
export const gradeEntryAt = (key, grade) => state.build.graded.set(key, grade);
