// The course package builder (#package): a teacher chooses the exercises of
// a SCORM 1.2 package, each by its program, mode, case and step, with its own
// title, the mastery score of them all and the package's title, and
// downloads scorm.zip, or the page alone. What is wrong is named beside its
// field before anything is made. The address keeps the recipe as it is
// edited, so that it can be kept and shared.

import { $ } from "../base/dom.js";
import { english } from "../base/shared.js";
import { NAMES, PROGRAMS } from "../programs/programs.js";
import { code, showWords, t, words } from "../base/i18n.js";
import { exercisesOf, packageTitle } from "./scorm-package.js";
import {
  addressOf,
  masteryProblem,
  modesOf,
  personal,
  problemsOf,
  readRecipe,
  recipeAddress,
  startOf,
  stepped,
} from "./package-recipe.js";
import { fileName, fromDisk, packageZip, pageFetched, pageZip, save } from "./package-zip.js";

const englishWords = (id) => english[id]?.({});

const make = (tag, properties = {}, ...children) => {
  const made = Object.assign(document.createElement(tag), properties);
  made.append(...children);
  return made;
};

let recipe = null; // { exercises, mastery, title }, as the fields hold them
let fieldCount = 0; // fields made, each with an id of its own

// A field: its label, its control and the line that says what is wrong.
function field(labelId, control, hint = null) {
  control.id ||= `package-field-${++fieldCount}`;
  const error = make("span", { className: "field-error", id: `${control.id}-error` });
  control.setAttribute("aria-describedby", [hint?.id, error.id].filter(Boolean).join(" "));
  return make(
    "p",
    { className: "package-field" },
    make("label", { htmlFor: control.id }, t(labelId)),
    control,
    ...(hint ? [hint] : []),
    error,
  );
}

// Marks a field's control right, or wrong with its message beside it.
function mark(control, problem) {
  if (problem) control.setAttribute("aria-invalid", "true");
  else control.removeAttribute("aria-invalid");
  const error = $(`${control.id}-error`);
  if (problem) showWords(error, ...problem);
  else error.replaceChildren();
}

const options = (select, values, label, chosen) => {
  const known = values.includes(chosen) ? values : ["", ...values.filter((value) => value !== "")];
  select.replaceChildren(
    ...known.map((value) =>
      make(
        "option",
        { value, selected: value === chosen },
        value === "" && !values.includes("") ? "—" : label(value),
      ),
    ),
  );
  if (!values.includes(chosen)) select.value = "";
};

// The title an exercise gets when it is given none, as the package writes it.
function titleMadeFor(fields) {
  try {
    return exercisesOf(addressOf({ ...fields, title: "", given: null }), englishWords)[0].title;
  } catch {
    return null;
  }
}

// One exercise's controls, filled from its fields.
function exerciseControls(fields, n) {
  return {
    program: make("select"),
    mode: make("select"),
    practised: make("select"),
    step: make("input", { inputMode: "numeric", size: 4, autocomplete: "off", value: fields.step }),
    title: make("input", { autocomplete: "off", value: fields.title }),
    learner: make("input", { type: "checkbox", checked: fields.learner }),
    hint: make("span", { className: "hint", id: `package-hint-${n}` }),
    remove: make("button", { type: "button", className: "package-remove" }, t("package.remove")),
    rest: make("span", { className: "field-error", id: `package-rest-${n}` }),
  };
}

// The controls laid out in the exercise's fieldset, each with its label.
function exerciseFieldset(controls, n) {
  const { program, mode, practised, step, title, learner, hint, remove, rest } = controls;
  return make(
    "fieldset",
    { className: "package-exercise" },
    make("legend", {}, t("package.exercise", { n })),
    field("package.program", program),
    field("package.mode", mode),
    field("package.case", practised),
    field("package.step", step),
    field("package.title", title, hint),
    make(
      "p",
      { className: "package-field" },
      make("label", {}, learner, " ", t("package.learner")),
    ),
    rest,
    make("p", {}, remove),
  );
}

// The controls brought in step with the fields: the choices the program
// and mode allow, the fields they use shown, each problem marked, the title
// the package would make hinted. Whether the exercise has no problem.
function updateExercise(fields, controls) {
  const { program, mode, practised, step, learner, hint, rest } = controls;
  options(program, NAMES, (name) => name, fields.program);
  for (const option of program.options) option.translate = false; // the programs' names
  options(mode, modesOf(fields.program), (one) => t(`mode.${one || "view"}`), fields.mode);
  const cases = PROGRAMS[fields.program]?.practice?.cases ?? [];
  options(practised, cases, (one) => t(`case.${fields.program}.${one}`), fields.practised);
  practised.closest("p").hidden = fields.mode !== "practice";
  step.closest("p").hidden = !stepped(fields.mode);
  learner.closest("p").hidden = !personal(fields.mode);
  const problems = problemsOf(fields);
  for (const key of ["program", "mode", "practised", "step", "title"])
    mark(controls[key], problems[key]);
  const madeTitle = titleMadeFor(fields);
  if (madeTitle) showWords(hint, "package.titleMade", { title: code(madeTitle) });
  else hint.replaceChildren();
  if (problems.rest) showWords(rest, ...problems.rest);
  else rest.replaceChildren();
  return Object.keys(problems).length === 0;
}

// The fields read from the controls. A case is chosen for practice as soon
// as it is the mode, and again for another program.
function readExercise(fields, controls) {
  const { program, mode, practised, step, title, learner } = controls;
  Object.assign(fields, {
    program: program.value,
    mode: mode.value,
    practised: practised.value,
    step: step.value.trim(),
    title: title.value.trim(),
    learner: learner.checked,
    given: null,
  });
  const cases = PROGRAMS[fields.program]?.practice?.cases ?? [];
  if (fields.mode === "practice" && !cases.includes(fields.practised))
    fields.practised = cases[0] ?? "";
}

// One exercise's fieldset, kept in step with its fields.
function exerciseBox(fields, n) {
  const controls = exerciseControls(fields, n);
  const box = exerciseFieldset(controls, n);
  const read = () => readExercise(fields, controls);
  box.addEventListener("input", () => changed(read));
  box.addEventListener("change", () => changed(read));
  controls.remove.addEventListener("click", () => {
    recipe.exercises.splice(recipe.exercises.indexOf(fields), 1);
    showExercises();
    $("package-add").focus();
  });
  return Object.assign(box, { update: () => updateExercise(fields, controls) });
}

let boxes = [];
function showExercises(keep = true) {
  boxes = recipe.exercises.map((fields, i) => exerciseBox(fields, i + 1));
  $("package-exercises").replaceChildren(...boxes.map((box) => make("li", {}, box)));
  for (const button of /** @type {NodeListOf<HTMLButtonElement>} */ (
    document.querySelectorAll(".package-remove")
  )) {
    button.hidden = boxes.length === 1;
  }
  changed(() => {}, keep);
}

// After any change: every field checked, the package's own title offered,
// and the recipe kept in the address (not at the opening, whose address, as
// written, stays). Whether all is well.
function changed(read = () => {}, keep = true) {
  read();
  recipe.mastery = $("package-mastery").value.trim();
  recipe.title = $("package-title").value.trim();
  const right = boxes.map((box) => box.update()).every(Boolean);
  mark($("package-mastery"), masteryProblem(recipe.mastery));
  const lang = new URLSearchParams(location.hash.split("?")[1] ?? "").get("lang");
  if (keep) history.replaceState(null, "", recipeAddress(recipe, lang));
  const title = right
    ? packageTitle(exercisesOf(startOf(recipe.exercises), englishWords), englishWords)
    : "";
  showWords($("package-title-hint"), "package.titleMade", { title: code(title) });
  $("package-title-hint").hidden = !right;
  return right && !masteryProblem(recipe.mastery);
}

const actionsDisabled = (disabled) => {
  for (const button of $("package-actions").querySelectorAll("button")) button.disabled = disabled;
};

// Makes a zip (`making`) with its progress shown, and saves it as `name`.
async function download(making, name) {
  if (!changed()) {
    showWords($("package-status"), "package.mend");
    /** @type {HTMLElement} */ (document.querySelector("#builder [aria-invalid]"))?.focus();
    return;
  }
  const progress = $("package-progress");
  const shown = (id) => (done, total) => {
    Object.assign(progress, { hidden: false, max: total, value: done });
    showWords($("package-status"), id, { done, total });
  };
  actionsDisabled(true);
  try {
    const zip = await making({
      fetching: shown("package.fetching"),
      packing: shown("package.packing"),
    });
    save(zip, name());
    showWords($("package-status"), "package.made", {
      file: code(name()),
      size: Math.ceil(zip.size / 1024),
    });
  } catch (error) {
    showWords($("package-status"), "package.failed", { error: code(error.message) });
  } finally {
    progress.hidden = true;
    actionsDisabled(fromDisk());
  }
}

// The builder's section, made once: its exercises, the package's mastery
// score and title, and the two downloads, with their progress and outcome.
function builderSection() {
  const mastery = make("input", {
    id: "package-mastery",
    inputMode: "numeric",
    size: 4,
    autocomplete: "off",
  });
  const title = make("input", { id: "package-title", autocomplete: "off" });
  const titleHint = make("span", { className: "hint", id: "package-title-hint" });
  const masteryHint = make(
    "span",
    { className: "hint", id: "package-mastery-hint" },
    t("package.masteryNone"),
  );
  const button = (id, message) => make("button", { type: "button", id }, t(message));
  const section = make(
    "section",
    { id: "builder" },
    make("h2", { id: "builder-heading" }, t("package.heading")),
    make("p", {}, ...words("package.about")),
    make("ol", { id: "package-exercises" }),
    make("p", {}, button("package-add", "package.add")),
    field("package.mastery", mastery, masteryHint),
    field("package.packageTitle", title, titleHint),
    make("p", { id: "package-served", hidden: true }),
    make(
      "p",
      { id: "package-actions" },
      button("package-download", "package.download"),
      " ",
      button("package-page", "package.page"),
    ),
    make("p", { className: "hint" }, t("package.pageAbout")),
    make("progress", { id: "package-progress", hidden: true }),
    make("p", { id: "package-status", role: "status" }),
  );
  section.setAttribute("aria-labelledby", "builder-heading");
  section.querySelector("progress").setAttribute("aria-label", t("package.progress"));
  for (const input of [mastery, title]) input.addEventListener("input", () => changed());
  return section;
}

function listen() {
  $("package-add").addEventListener("click", () => {
    const last = recipe.exercises.at(-1);
    recipe.exercises.push({ ...last, title: "", rest: "", given: null });
    showExercises();
    /** @type {HTMLElement} */ (
      $("package-exercises").lastElementChild.querySelector("select")
    ).focus();
  });
  const start = () => startOf(recipe.exercises);
  // The package named by its title, its own or the one made from its exercises.
  const named = () =>
    fileName(
      recipe.title || packageTitle(exercisesOf(start(), englishWords), englishWords),
      "scorm",
    );
  $("package-download").addEventListener("click", () =>
    download(
      (progress) =>
        packageZip(
          { start: start(), mastery: recipe.mastery, title: recipe.title },
          englishWords,
          progress,
        ),
      named,
    ),
  );
  $("package-page").addEventListener("click", () =>
    download(pageZip, () => fileName(t("page.title"), "page")),
  );
}

/** Opens the builder on the recipe the address names. */
export function openBuilder() {
  if (!$("builder")) {
    $("notice").after(builderSection());
    listen();
  }
  const { unknown, ...read } = readRecipe(location.hash);
  recipe = read;
  $("package-mastery").value = recipe.mastery;
  $("package-title").value = recipe.title;
  $("package-status").replaceChildren(
    ...(unknown === null ? [] : words("package.badRecipe", { asked: code(unknown) })),
  );
  showExercises(false);
  const served = $("package-served");
  served.hidden = !fromDisk();
  if (fromDisk()) showWords(served, "package.served", { command: code("python3 -m http.server") });
  else pageFetched().catch(() => {}); // a failure is said at the click, which tries again
  actionsDisabled(fromDisk());
}
