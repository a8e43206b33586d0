// A course package's recipe, as its builder keeps it in the page's address:
// #package?start=ADDRESSES&mastery=SCORE&title=TITLE, where ADDRESSES are
// the exercises' addresses after their "#", separated by ";", as the build's
// DEMOS_SCORM_START holds them (each with its own title=, percent-encoded),
// and the whole query is encoded as URLSearchParams encodes it. Here an
// exercise's address is read into its fields and made again from them, and
// every field checked: what is wrong is given as a message and its values.

import { NAMES, PROGRAMS } from "../programs/programs.js";
import { code } from "../base/i18n.js";
import { inputProblem } from "../base/shared.js";
import { percentDecoded } from "./scorm-package.js";

const LONGEST = 1000; // bytes of an address with its "#": SCORM 1.2's parameters hold no more
// What an exercise's address may name beyond its fields
const KEPT = ["text", "pattern", "seed", "lang"];

// The modes an exercise of a program may be in: "" watches the run; build
// where its rule consults a table, practice where it has cases.
export const modesOf = (name) => [
  "",
  "predict",
  ...(PROGRAMS[name]?.table ? ["build"] : []),
  ...(PROGRAMS[name]?.practice ? ["practice"] : []),
  "tour",
];
// The step is the page's to choose in an exercise that asks questions.
export const stepped = (mode) => ["", "build"].includes(mode);
// Each learner their own exercise: where learners answer questions that
// could be copied from one another.
export const personal = (mode) => ["predict", "build", "practice"].includes(mode);

// An exercise's fields from its address: its program, step, mode, case,
// own title (percent-decoded; "" for the one made from the rest), whether
// each learner gets their own, the rest of its query, and the address as
// given, which stands for them until one is changed, so that the package
// is the one the build makes of the same address.
export function fieldsOf(address) {
  const at = address.indexOf("?");
  const [program = "", step = "1"] = (at < 0 ? address : address.slice(0, at)).split("/");
  const query = at < 0 ? "" : address.slice(at + 1);
  const values = new URLSearchParams(query);
  const own = /(?:^|&)title=([^&]*)/.exec(query);
  const rest = new URLSearchParams(
    [...values].filter(
      ([key]) =>
        !["mode", "case", "instance", "title"].includes(key) ||
        (key === "instance" && values.get(key) !== "learner"),
    ),
  );
  return {
    program,
    step,
    mode: values.get("mode") ?? "",
    practised: values.get("case") ?? "",
    title: own ? percentDecoded(own[1]) : "",
    learner: values.get("instance") === "learner",
    rest: String(rest),
    given: address,
  };
}

// An exercise's address from its fields, its title percent-encoded last;
// the address as given while no field is changed.
export function addressOf({ program, step, mode, practised, title, learner, rest, given = null }) {
  if (given !== null) return given;
  const query = new URLSearchParams(mode ? { mode } : {});
  if (mode === "practice") query.set("case", practised);
  for (const [key, value] of new URLSearchParams(rest)) query.append(key, value);
  if (learner && personal(mode)) query.set("instance", "learner");
  const head = `${program}/${stepped(mode) ? step : "1"}`;
  const titled = title ? [`title=${encodeURIComponent(title)}`] : [];
  const asked = [String(query), ...titled].filter(Boolean).join("&");
  return asked ? `${head}?${asked}` : head;
}

// What is wrong with an exercise's fields, by field: each a message id and
// its values.
export function problemsOf(fields) {
  const { program, step, mode, practised, rest } = fields;
  const problems = {};
  if (!NAMES.includes(program))
    problems.program = ["package.badProgram", { asked: code(`"${program}"`) }];
  else if (!modesOf(program).includes(mode))
    problems.mode = ["package.badMode", { asked: code(`"${mode}"`), name: code(program) }];
  else if (mode === "practice" && !PROGRAMS[program].practice.cases.includes(practised)) {
    problems.practised = [
      "package.badCase",
      { asked: code(`"${practised}"`), name: code(program) },
    ];
  }
  if (stepped(mode) && !/^[1-9][0-9]{0,3}$/.test(step))
    problems.step = ["package.badStep", { asked: code(`"${step}"`) }];
  const values = new URLSearchParams(rest);
  const unknown = [...values.keys()].find((key) => !KEPT.includes(key));
  // An input of one's own the page would refuse to run, as it says it.
  const input =
    values.has("text") || values.has("pattern")
      ? inputProblem({ text: values.get("text") ?? "", pattern: values.get("pattern") ?? "" })
      : null;
  // A case given in another mode (a learner's own exercise of that case) is the program's too.
  const strayCase =
    fields.given !== null &&
    mode !== "practice" &&
    practised !== "" &&
    !(PROGRAMS[program]?.practice?.cases ?? []).includes(practised);
  if (unknown !== undefined) problems.rest = ["package.badParameter", { asked: code(unknown) }];
  else if (strayCase)
    problems.rest = ["package.badCase", { asked: code(`"${practised}"`), name: code(program) }];
  else if (input) problems.rest = input;
  const length = new TextEncoder().encode(`#${addressOf(fields)}`).length;
  if (length > LONGEST) problems.title = ["package.tooLong", { length, most: LONGEST }];
  return problems;
}

// A mastery score: empty for none, else a whole number from 0 to 100.
export const masteryProblem = (mastery) =>
  /^(|[0-9]|[1-9][0-9]|100)$/.test(mastery)
    ? null
    : ["package.badMastery", { asked: code(`"${mastery}"`) }];

// The recipe an address names: its exercises' fields (one new exercise when
// it names none), mastery score and title, and the first of its names the
// builder does not read, if any.
export function readRecipe(hash) {
  const values = new URLSearchParams(hash.split("?").slice(1).join("?"));
  const start = values.get("start") ?? "";
  return {
    exercises: (start ? start.split(";") : [`${NAMES[0]}/1?mode=predict`]).map(fieldsOf),
    mastery: values.get("mastery") ?? "",
    title: values.get("title") ?? "",
    unknown:
      [...values.keys()].find((key) => !["start", "mastery", "title", "lang"].includes(key)) ??
      null,
  };
}

// The exercises' addresses as the build's DEMOS_SCORM_START takes them.
export const startOf = (exercises) => exercises.map(addressOf).join(";");

// The address of a recipe, the page's language kept where the address named it.
export function recipeAddress({ exercises, mastery, title }, lang) {
  const query = new URLSearchParams({ start: startOf(exercises) });
  if (mastery) query.set("mastery", mastery);
  if (title) query.set("title", title);
  if (lang) query.set("lang", lang);
  return `#package?${query}`;
}
