// ESLint over the page's modules (web/src), with its recommended rules, run
// from the top of the checkout: tests/web/node_modules/.bin/eslint
// --config tests/web/eslint.config.js web/src
import { existsSync, readFileSync } from "node:fs";
import { basename, join, resolve } from "node:path";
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
const UPWARD =
  "imports go down the layers: base, programs, views, modes, open.js, course, main.js and later.js";

// What a module of a folder may not import: any other folder or entry than
// those below it. A module `depth` folders down (modes/tour/plan.js is 2)
// reaches its layer's other modules with fewer "../" than the layers below.
function upward(folder, depth = 1) {
  const allowed = BELOW[folder].map(
    (name) => name.replace(".", "\\.") + (name.endsWith(".js") ? "$" : "/"),
  );
  const up = "\\.\\./".repeat(depth);
  return { regex: `^${up}(?!(${allowed.join("|") || "$^"}))`, message: UPWARD };
}

// The later bundle's modules reach the first bundle's state, steps and runs
// through its interface (base/shared.js) alone: a module of the first
// imported there would be a second copy, with a state of its own. Which
// module is in which bundle is read from esbuild's metafiles, which the
// page's build writes beside the page's folder (PAGE, default build-web/web):
// LATER, the modules the later bundle or the builder's alone hold; FIRST_ONLY, those of the
// first that the programs' modules do not need, and the later bundle may
// therefore not copy.
const built = resolve(process.env.PAGE ?? "build-web/web", "..");
function inputsOf(bundle) {
  const file = join(built, `${bundle}.meta.json`);
  if (!existsSync(file))
    throw new Error(`no ${file}: build the page first (README.md, In a web browser)`);
  const { inputs } = JSON.parse(readFileSync(file, "utf8"));
  const module = (path) => /(?:^|\/)web\/src\/(.*)$/.exec(path)?.[1];
  return new Map(
    Object.entries(inputs)
      .filter(([path]) => module(path))
      .map(([path, { imports }]) => [
        module(path),
        imports.map(({ path: to }) => module(to)).filter(Boolean),
      ]),
  );
}
const [first, later, builder] = [inputsOf("page"), inputsOf("later"), inputsOf("builder")];
const needed = new Set([...first.keys()].filter((module) => module.startsWith("programs/")));
for (const module of needed) for (const imported of first.get(module)) needed.add(imported);
const LATER = [...new Set([...later.keys(), ...builder.keys()])].filter(
  (module) => !first.has(module),
);
const FIRST_ONLY = [...first.keys()]
  .filter((module) => !needed.has(module))
  .map((module) => basename(module, ".js"));
const firstOnly = {
  regex: `(^|/)(${FIRST_ONLY.join("|")})\\.js$`,
  message: "the later bundle reaches the first through base/shared.js",
};

const restrict = (patterns) => ({ "no-restricted-imports": ["error", { patterns }] });
const folderOf = (file) => (file.includes("/") ? file.split("/")[0] : null);
const depthOf = (file) => file.split("/").length - 1;

export default [
  {
    files: ["**/*.js"],
    ...js.configs.recommended,
    languageOptions: { ecmaVersion: "latest", sourceType: "module", globals: globals.browser },
  },
  ...Object.keys(BELOW).flatMap((folder) => [
    { files: [`**/src/${folder}/*.js`], rules: restrict([upward(folder)]) },
    { files: [`**/src/${folder}/*/*.js`], rules: restrict([upward(folder, 2)]) },
  ]),
  // Every function reads on one screen, and every line keeps within the
  // width Prettier lays code out to: comments, strings and addresses too,
  // which Prettier leaves as they are.
  {
    files: ["**/src/**/*.js"],
    rules: {
      "max-lines-per-function": ["error", { max: 50, skipBlankLines: true, skipComments: true }],
      "max-len": ["error", { code: 100 }],
    },
  },
  {
    files: ["**/src/open.js"],
    rules: restrict([{ regex: "^\\./(course/|main\\.js$|later\\.js$)", message: UPWARD }]),
  },
  ...LATER.map((file) => ({
    files: [`**/src/${file}`],
    rules: restrict(
      folderOf(file) ? [upward(folderOf(file), depthOf(file)), firstOnly] : [firstOnly],
    ),
  })),
];
