// Writes the page's index.html: web/index.html with the stylesheet inline and
// the first comparison of each program's demonstration written in, so that
// the page shows it from its own HTML, before any script or module has
// arrived. Each first step is what the page itself shows: the built modules
// run their main under Node, and the page's own modules show step 1 of that
// run in a DOM made from the page (linkedom), as viewing and as predicting,
// in each language. The status, the ruler, the block and the memo table's
// caption are written into their elements as variants, each marked with the
// openings that show it (data-first-of, e.g. "naive-rtl@en
// naive-rtl/predict@en"); the page's head names the opening on <html
// data-first>, and the rules written here show that opening's variants in
// the page's language. The memo's table, which no other program has, is
// written as it stands at its first comparison, its box shown while the
// memo's step is.
//
// After the stage go the page's own words in each language but English,
// each marked element's content as the page's translatePage makes it, which
// the page puts in place as the HTML is parsed, long before its scripts and
// the language's catalog (messages-LANGUAGE.js) have arrived: those of the
// stage and all above it there, the rest at its end, so that an English
// page need not wait for them, nor the stage in another language for the
// rest. Then go the first comparisons of each demonstration viewed, and last
// of all the page's two bundles (see below).
//
// First of all, each program of the list gets its link in the program list
// and its paragraph in the description, from the one of each that
// web/index.html holds, with its name, its text and pattern (from its run)
// and, in English, its description; and the page's description, in the
// header and the head, says how many programs the list holds.
//
//   node first-steps.mjs SOURCE PAGE_FOLDER CATALOGS BUILD_FOLDER BUNDLES LANGUAGE...
// SOURCE is the folder web/ of the source; the modules are in PAGE_FOLDER,
// where index.html is written; CATALOGS holds each language's compiled
// catalog, LANGUAGE.js. BUILD_FOLDER holds the list's module,
// page-programs.js, and the stylesheet minified, page.min.css; there, for
// the page's test, goes index-pseudo.html, the same page with the
// pseudo-language's words in Spanish's place. BUNDLES holds the page's
// bundles, page.js and later.js.
import { readFileSync, writeFileSync } from "node:fs";
import vm from "node:vm";
import { pathToFileURL } from "node:url";
import { parseHTML } from "linkedom";

const [source, folder, catalogs, built, bundles, ...languages] = process.argv.slice(2);
const load = (path) => import(pathToFileURL(`${source}/src/${path}`));
const catalogOf = async (language) =>
  (await import(pathToFileURL(`${catalogs}/${language}.js`))).default;
const { makeProgram, mainRunOf } = await load("base/run.js");

// A program's module, from its script, as the page makes it.
async function moduleOf(name) {
  const context = vm.createContext({ WebAssembly, TextDecoder, atob, console });
  context.window = context;
  vm.runInContext(readFileSync(`${folder}/${name}.js`, "utf8"), context);
  return makeProgram(name, context[`demo_${name.replaceAll("-", "_")}`]);
}

// The list's programs, by name in its order, as the build's module of the
// list hands them to the page, with the run of each one's main.
await import(pathToFileURL(`${built}/page-programs.js`));
const { NAMES } = await load("programs/programs.js");
const runs = new Map();
for (const name of NAMES) runs.set(name, mainRunOf(name, await moduleOf(name)));

// web/index.html with its one program item and paragraph (the first element
// of each in the HTML that names {name}) written once for each program.
const english = await catalogOf("en");
const escaped = (text) =>
  text.replaceAll("&", "&amp;").replaceAll("<", "&lt;").replaceAll(">", "&gt;");
function eachProgram(page, tag) {
  const one = new RegExp(`[ ]*<${tag}\\b(?:(?!</${tag}>).)*?\\{name\\}.*?</${tag}>\n`, "s");
  if (!one.test(page)) throw new Error(`index.html has no <${tag}> that names {name}`);
  return page.replace(one, (item) =>
    NAMES.map((name) =>
      item
        .replaceAll("{name}", name)
        .replace("{text}", () => escaped(runs.get(name).text))
        .replace("{pattern}", () => escaped(runs.get(name).pattern))
        .replace("{about}", () => escaped(english[`about.${name}`]())),
    ).join(""),
  );
}
const listed = "const programs = [];"; // the head script's list of the names
const template = readFileSync(`${source}/index.html`, "utf8");
if (!template.includes(listed)) throw new Error(`index.html has no ${listed}`);
const about = escaped(english["page.about"]({ count: NAMES.length })).replaceAll('"', "&quot;");
const html = eachProgram(eachProgram(template, "li"), "p")
  .replace(listed, () => `const programs = ${JSON.stringify(NAMES)};`)
  .replaceAll("{count}", NAMES.length)
  .replaceAll("{page.about}", () => about);

// The page's DOM, with what the page uses that linkedom lacks (a row's
// cells, and `translate` reflected as its attribute), and what its modules
// read of the browser as they load.
const { window, document, Node, HTMLElement } = parseHTML(html);
for (const row of document.querySelectorAll("tr")) {
  Object.defineProperty(row, "cells", {
    get: () => [...row.children].filter((cell) => /^T[DH]$/.test(cell.tagName)),
  });
}
Object.defineProperty(HTMLElement.prototype, "translate", {
  get() {
    return this.getAttribute("translate") !== "no";
  },
  set(value) {
    this.setAttribute("translate", value ? "yes" : "no");
  },
});
const location = { hash: "" }; // the address, which the stepper keeps on the step shown
Object.assign(globalThis, {
  window,
  document,
  Node,
  location,
  history: {
    replaceState(_, __, address) {
      location.hash = address;
    },
  },
});
const { t, translatePage, useCatalog } = await load("base/i18n.js");
const { LEAD, readBlocks } = await load("base/blocks.js");
const { openRun, state } = await load("base/state.js");
await load("views/memo.js");
await load("modes/predict.js");
const { show } = await load("views/stepper.js");

// The page's own words in each language but English, put in a page of their
// own: its title, each message's markup by its id and each label's text by
// its id.
const pageWords = {};
for (const language of [...languages.filter((one) => one !== "en"), "pseudo"]) {
  const own = parseHTML(html).document;
  Object.assign(globalThis, { document: own });
  useCatalog(await catalogOf(language));
  translatePage();
  const words = { title: t("page.title"), m: {}, labels: {} };
  for (const element of own.querySelectorAll("[data-m]")) {
    if ((words.m[element.dataset.m] ??= element.innerHTML) !== element.innerHTML) {
      throw new Error(
        `${language}: the message ${element.dataset.m} has two contents in index.html`,
      );
    }
  }
  for (const element of own.querySelectorAll("[data-m-label]")) {
    words.labels[element.dataset.mLabel] = element.getAttribute("aria-label");
  }
  pageWords[language] = words;
}
Object.assign(globalThis, { document });

// Each region's variants: its markup, and the openings that show it, each
// with its language.
const REGIONS = ["status", "ruler", "block", "memo-when"];
const variants = Object.fromEntries(REGIONS.map((id) => [id, new Map()]));
const openings = [];
let memo = null;
for (const name of NAMES) {
  const run = runs.get(name);
  for (const mode of ["", "predict"]) {
    const opening = mode ? `${name}/${mode}` : name;
    for (const language of languages) {
      useCatalog(await catalogOf(language));
      document.documentElement.lang = language;
      openRun({ name, input: null, run, blocks: readBlocks(run), mode });
      show(1);
      // What else a first step may show is not written here: it would be
      // missing from the HTML, and appear only once the page takes over.
      const shown = ["why", "after"].filter((id) => document.getElementById(id).textContent !== "");
      const buttons = ["first", "previous", "next", "last", "play"].map(
        (id) => document.getElementById(id).disabled,
      );
      if (
        shown.length ||
        !document.getElementById("question").hidden ||
        buttons.join() !== "true,true,false,false,false"
      ) {
        throw new Error(
          `${opening}: its first step shows more than the HTML holds (${shown.join(", ")})`,
        );
      }
      const memoShown = !document.getElementById("memo-box").hidden;
      for (const id of REGIONS.filter((id) => memoShown || id !== "memo-when")) {
        const markup = document.getElementById(id).innerHTML;
        variants[id].set(markup, [...(variants[id].get(markup) ?? []), `${opening}@${language}`]);
      }
      if (memoShown && language === "en") {
        memo = {
          openings: [...(memo?.openings ?? []), opening],
          rows: ["memo-lengths", "memo-entries"].map((id) => document.getElementById(id).outerHTML),
        };
      }
    }
    openings.push(opening);
  }
}

// Each demonstration's first comparisons viewed, in each language, as the
// page shows them: what each changes of the stage (its regions' markup, which
// parts are hidden and which step buttons disabled), for the HTML's own
// stepper (index.html's last script), which shows them from an address or a
// press of Next before the page's scripts have arrived. Anything else a step
// would change of the stage is not written here: it would be missing until
// the page takes over, so the build stops, naming the step.
// Eight of each: a first visit's early presses of Next and an address from
// early in a run, at about 1.4 KB gzipped a comparison for all the programs
// and languages, after everything the first paint needs.
const HELD = 8;
const STEP_REGIONS = ["status", "why", "ruler", "block", "after", "memo-when"];
const STEP_ROWS = ["memo-lengths", "memo-entries"];
const STEP_PARTS = ["after-box", "legend", "memo-box"];
const STEP_BUTTONS = ["first", "previous", "next", "last", "play"];
function stageApartFromStep() {
  const stage = document.getElementById("stage-row").cloneNode(true);
  for (const id of [...STEP_REGIONS, ...STEP_ROWS]) stage.querySelector(`#${id}`).innerHTML = "";
  for (const id of STEP_PARTS) stage.querySelector(`#${id}`).removeAttribute("hidden");
  for (const id of STEP_BUTTONS) stage.querySelector(`#${id}`).removeAttribute("disabled");
  return stage.outerHTML;
}
function heldSteps(name, language) {
  const run = runs.get(name);
  useCatalog(catalogFor.get(language));
  translatePage(); // the words of the stage's rows and headings, as the page puts them
  document.documentElement.lang = language;
  openRun({ name, input: null, run, blocks: readBlocks(run), mode: "" });
  const steps = [];
  let apart = null;
  for (let k = 1; k <= Math.min(HELD, state.blocks.length); k++) {
    show(k);
    const byId = (id) => document.getElementById(id);
    apart ??= stageApartFromStep();
    if (stageApartFromStep() !== apart)
      throw new Error(
        `${name}/${k}@${language}: the step changes more of the stage than the HTML holds`,
      );
    if (state.k !== k) throw new Error(`${name}/${k}@${language}: the page shows step ${state.k}`);
    // What a hidden part holds is left as it is (null): the page fills it
    // when it shows it, from the heading the memo's rows keep.
    const inView = (id) => !byId(id).closest("[hidden]");
    steps.push([
      ...[...STEP_REGIONS, ...STEP_ROWS].map((id) => (inView(id) ? byId(id).innerHTML : null)),
      STEP_PARTS.map((id) => byId(id).hidden),
      STEP_BUTTONS.map((id) => byId(id).disabled),
    ]);
  }
  return steps;
}
const catalogFor = new Map();
for (const language of languages) catalogFor.set(language, await catalogOf(language));
const held = Object.fromEntries(
  NAMES.map((name) => [
    name,
    Object.fromEntries(languages.map((language) => [language, heldSteps(name, language)])),
  ]),
);

// An element's content in the HTML, given by its id; it must be empty there.
function fill(page, id, content) {
  const empty = new RegExp(`(<(\\w+) id="${id}"[^>]*>)(</\\2>)`);
  if (!empty.test(page)) throw new Error(`index.html has no empty element with id "${id}"`);
  return page.replace(empty, (_, open, tag, close) => `${open}${content}${close}`);
}
// An element of the HTML replaced, given by its id.
function replace(page, id, element) {
  const whole = new RegExp(`<(\\w+) id="${id}"[^>]*>.*?</\\1>`, "s");
  if (!whole.test(page)) throw new Error(`index.html has no element with id "${id}"`);
  return page.replace(whole, () => element);
}

let page = html;
for (const id of REGIONS) {
  page = fill(
    page,
    id,
    [...variants[id]]
      .map(([markup, shownBy]) => `<span data-first-of="${shownBy.join(" ")}">${markup}</span>`)
      .join(""),
  );
}
if (memo) {
  for (const [i, id] of ["memo-lengths", "memo-entries"].entries())
    page = replace(page, id, memo.rows[i]);
  const box = '<section id="memo-box" hidden>';
  if (!page.includes(box)) throw new Error(`index.html has no ${box}`);
  page = page.replace(
    box,
    () => `<section id="memo-box" data-first-of="${memo.openings.join(" ")}">`,
  );
}
const rules = [
  ...openings.flatMap((opening) =>
    languages.map(
      (language) =>
        `html[data-first="${opening}"][lang="${language}"] ` +
        `[data-first-of~="${opening}@${language}"] { display: inline; }`,
    ),
  ),
  ...(memo?.openings ?? []).map(
    (opening) => `html[data-first="${opening}"] #memo-box[data-first-of] { display: block; }`,
  ),
  // Present mode sizes the block's characters by its text's line, which
  // the page sets once a step is shown: the demonstration's from the first
  // paint, so that the block keeps its room as it arrives.
  ...NAMES.map(
    (name) => `html[data-program="${name}"] { --columns: ${LEAD + runs.get(name).text.length}; }`,
  ),
];
const css = readFileSync(`${built}/page.min.css`, "utf8"); // page.css, minified by the build
const link = '<link rel="stylesheet" href="page.css">';
if (!page.includes(link)) throw new Error(`index.html has no ${link}`);
page = page.replace(
  link,
  () =>
    `<style>\n${css}\n` +
    "/* Made by first-steps.mjs: the openings whose first step the HTML holds,\n" +
    "   and the width of each demonstration's block. */\n" +
    `${rules.join("\n")}\n</style>`,
);
// The page's own words, in two parts: those of the stage and everything
// above it but the keys' list (a dialog, closed), which the stage waits for
// in a language other than English, right after the stage, and the rest at
// the HTML's end, which the English page need not wait for.
const earlyHere =
  "<!-- The page's own words of all above, in each other language, written here by the build. -->";
const restHere =
  "<!-- The page's own words of the rest, in each other language, written here by the build. -->";
for (const here of [earlyHere, restHere])
  if (!page.includes(here)) throw new Error(`index.html has no ${here}`);
const [dialogStart, dialogEnd] = [page.indexOf("<dialog"), page.indexOf("</dialog>")];
const early = (attribute, id) => {
  const at = page.indexOf(`${attribute}="${id}"`);
  return at < page.indexOf(earlyHere) && !(at > dialogStart && at < dialogEnd);
};
function splitWords(words) {
  const part = (wanted) => ({
    m: Object.fromEntries(Object.entries(words.m).filter(([id]) => early("data-m", id) === wanted)),
    labels: Object.fromEntries(
      Object.entries(words.labels).filter(([id]) => early("data-m-label", id) === wanted),
    ),
  });
  return [{ title: words.title, ...part(true) }, part(false)];
}
// Each program's steps in each language as JSON, read only by the opening
// that shows them, so that no other pays for parsing them.
const heldHere = "<!-- The demonstrations' first comparisons, written here by the build. -->";
if (!page.includes(heldHere)) throw new Error(`index.html has no ${heldHere}`);
const inScript = (value) => JSON.stringify(value).replaceAll("</", "<\\/");
page = page.replace(heldHere, () =>
  Object.entries(held)
    .flatMap(([name, byLanguage]) =>
      Object.entries(byLanguage).map(
        ([language, steps]) =>
          `<script type="application/json" data-held="${name} ${language}">` +
          `${inScript(steps)}</script>`,
      ),
    )
    .join("\n  "),
);
// The page's bundles, last of all: later.js as text the page runs when it
// first asks for it (base/bundles.js), which may be as page.js starts, and
// page.js as a script run where the HTML ends, as a deferred one would be,
// after the HTML's own stepper. Both arrive with the HTML, in the time a
// request of their own would spend waiting for its answer. Each names
// itself for a debugger, whose source map is beside the page.
const bundlesHere = "<!-- The page's bundles, written here by the build. -->";
if (!page.includes(bundlesHere)) throw new Error(`index.html has no ${bundlesHere}`);
function bundle(name, type = "") {
  const text = readFileSync(`${bundles}/${name}`, "utf8");
  // Either would end the script, or change how the HTML reads its end.
  if (/<\/script|<!--/i.test(text)) throw new Error(`${name} holds </script or <!--`);
  return `<script${type} data-bundle="${name}">${text}//# sourceURL=${name}\n</script>`;
}
page = page.replace(
  bundlesHere,
  () => `${bundle("later.js", ' type="text/plain"')}\n  ${bundle("page.js")}`,
);
function withWords(words) {
  const parts = Object.entries(words).map(([language, all]) => [language, splitWords(all)]);
  const part = (i) =>
    inScript(Object.fromEntries(parts.map(([language, two]) => [language, two[i]])));
  return page
    .replace(earlyHere, () => `<script>window.pageWords = ${part(0)};</script>`)
    .replace(restHere, () => `<script>window.pageWordsRest = ${part(1)};</script>`);
}
const { pseudo, ...real } = pageWords;
writeFileSync(`${folder}/index.html`, withWords(real));
writeFileSync(`${built}/index-pseudo.html`, withWords({ ...real, es: pseudo }));
