// ESLint over the page's modules (web/src), with its recommended rules, run
// from the top of the checkout: tests/web/node_modules/.bin/eslint
// --config tests/web/eslint.config.js web/src
import js from "@eslint/js";
import globals from "globals";

// The page's layers, from the bottom up, each a folder of web/src; then the
// entries at its top: open.js over the modes, the course over open.js, and
// main.js and later.js over everything. A module imports from its own folder
// and from the folders below it, never upwards.
const BELOW = {
  base: [],
  programs: ["base"],
  views: ["base", "programs"],
  modes: ["base", "programs", "views"],
  course: ["base", "programs", "views", "modes", "open.js"],
};
const UPWARD = "imports go down the layers: base, programs, views, modes, open.js, course, main.js and later.js";

// What a module of a folder may not import: any other folder or entry than
// those below it.
function upward(folder) {
  const allowed = BELOW[folder].map((name) => name.replace(".", "\\.") + (name.endsWith(".js") ? "$" : "/"));
  return { regex: `^\\.\\./(?!(${allowed.join("|") || "$^"}))`, message: UPWARD };
}

// The later bundle's modules reach the first bundle's state, steps and runs
// through its interface (base/shared.js) alone: a module of the first
// imported there would be a second copy, with a state of its own.
const LATER = ["later.js", "base/shared.js", "views/side.js", "views/families.js", "views/growth.js", "views/map.js",
  "views/map-grid.js", "views/source.js", "views/instances.js"];
const FIRST_ONLY = ["state", "stepper", "exercise", "run", "open", "main", "memo", "predict", "build", "code-box", "keys",
  "practice", "score", "block-view", "tour", "tour-panel", "store", "work", "scorm", "splice", "course", "language"];
const firstOnly = { regex: `(^|/)(${FIRST_ONLY.join("|")})\\.js$`,
  message: "the later bundle reaches the first through base/shared.js" };

const restrict = (patterns) => ({ "no-restricted-imports": ["error", { patterns }] });
const folderOf = (file) => (file.includes("/") ? file.split("/")[0] : null);

export default [
  {
    files: ["**/*.js"],
    ...js.configs.recommended,
    languageOptions: { ecmaVersion: "latest", sourceType: "module", globals: globals.browser },
  },
  ...Object.keys(BELOW).map((folder) => ({ files: [`**/src/${folder}/*.js`], rules: restrict([upward(folder)]) })),
  {
    files: ["**/src/open.js"],
    rules: restrict([{ regex: "^\\./(course/|main\\.js$|later\\.js$)", message: UPWARD }]),
  },
  ...LATER.map((file) => ({
    files: [`**/src/${file}`],
    rules: restrict(folderOf(file) ? [upward(folderOf(file)), firstOnly] : [firstOnly]),
  })),
];
