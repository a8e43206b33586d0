// The page on a slow phone: served over HTTP, gzipped as static hosts do,
// in headless Chromium with Lighthouse's slow mobile profile (CPU 4x slower,
// 1.47 Mbit/s down, 562.5 ms latency). Prints each program module's size;
// for each opening, the time to the first comparison painted, the bytes
// fetched before it and what they were, the layout shifts and the longest
// task, and for some the time to comparison 2, Next being pressed from the
// first comparison on, and the bytes fetched before that; then the longest task while the
// largest input runs on every program, a press of Previous and of Next at
// the end of that run while predicting; for a worksheet of 12 exercises, the
// times to its heading, its first exercise and the whole sheet shown, its
// layout shifts and longest task; the layout shifts at every program's
// opening at five widths in each language, and as present mode and a
// worksheet open; and the time to make a course package of three exercises
// in the builder, and its size. First of all, every program's opening in
// each language, with Next pressed at its first comparison, and a later
// step's address. `node bench.mjs package`, `worksheets`, `shifts` or
// `openings` runs those alone. Figures only: nothing is asserted, the
// machines being shared. PAGE names the page's folder.
import { createServer } from "node:http";
import { readFile, readdir } from "node:fs/promises";
import { extname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";
import { chromium } from "playwright-core";
import { PROGRAMS, known } from "./programs.mjs";

const folder = resolve(
  fileURLToPath(new URL("../..", import.meta.url)),
  process.env.PAGE ?? "build-web/web",
);
const TYPES = {
  ".html": "text/html",
  ".css": "text/css",
  ".js": "text/javascript",
  ".svg": "image/svg+xml",
  ".ico": "image/x-icon",
};
const server = createServer(async (request, response) => {
  const { pathname } = new URL(request.url, "http://page");
  const path = pathname === "/" ? "/index.html" : pathname;
  try {
    let body = await readFile(join(folder, path));
    const headers = { "Content-Type": TYPES[extname(path)] ?? "application/octet-stream" };
    if (/\bgzip\b/.test(request.headers["accept-encoding"] ?? "")) {
      body = gzipSync(body);
      headers["Content-Encoding"] = "gzip";
    }
    response.writeHead(200, headers).end(body);
  } catch {
    missing.push(path);
    response.writeHead(404).end();
  }
});
const missing = [];
await new Promise((ready) => server.listen(0, "127.0.0.1", ready));
const origin = `http://127.0.0.1:${server.address().port}`;
const kb = (bytes) => `${(bytes / 1024).toFixed(0)} KB`;

const files = await Promise.all(
  (await readdir(folder)).map(async (name) => {
    const body = await readFile(join(folder, name));
    return [name, body.length, gzipSync(body).length];
  }),
);
const modules = files.filter(([name]) => PROGRAMS.includes(name.slice(0, -3)));
console.log(
  `the program modules, each as stored and gzipped: ${modules
    .map(([name, size, sent]) => `${name} ${kb(size)} (${kb(sent)})`)
    .join(", ")}; the folder: ${kb(files.reduce((sum, [, size]) => sum + size, 0))}`,
);

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
  args: ["--no-sandbox", "--disable-gpu"],
});

// Watches the page from its first script on: when the first comparison is
// in view (its block's text shown, in its language), when comparison 2 is,
// and every layout shift and long task; with `next`, presses Next from the
// first comparison on (once, as soon as it may be pressed). It says "settled" on the console
// each time the tables and the map are done: waiting for that costs the page
// nothing, where Playwright's own waiting would add a long task of its own
// (its script, injected into the page).
function watch(next) {
  window.seen = { shifts: [], tasks: [], paint: 0, first: null, second: null, resources: null };
  new PerformanceObserver((list) =>
    seen.shifts.push(
      ...list
        .getEntries()
        .filter((shift) => !shift.hadRecentInput)
        .map((shift) => [shift.startTime, shift.value]),
    ),
  ).observe({ type: "layout-shift", buffered: true });
  new PerformanceObserver((list) =>
    seen.tasks.push(...list.getEntries().map((task) => [task.startTime, task.duration])),
  ).observe({ type: "longtask", buffered: true });
  // A first comparison in the HTML is in view once the page's first paint is.
  new PerformanceObserver((list) => {
    seen.paint = list.getEntries().at(-1).startTime;
  }).observe({ type: "paint", buffered: true });
  new MutationObserver(() => {
    const block = document.getElementById("block");
    if (
      seen.first === null &&
      block?.checkVisibility({ visibilityProperty: true }) &&
      block.innerText.trim()
    ) {
      seen.first = performance.now();
    }
    const button = document.getElementById("next");
    if (next && seen.first !== null && !seen.pressed && button && !button.disabled) {
      seen.pressed = true;
      button.click();
    }
    if (seen.pressed && seen.second === null && /\/2(\?|$)/.test(location.hash))
      seen.second = performance.now();
    // (busy too while the HTML has not yet brought them)
    const busy = ["side-by-side", "map-box"].some(
      (id) => document.getElementById(id)?.hasAttribute("aria-busy") ?? true,
    );
    if (seen.first !== null && !busy && !seen.settled) console.log("settled");
    seen.settled = seen.first !== null && !busy;
  }).observe(document, {
    subtree: true,
    childList: true,
    characterData: true,
    attributeFilter: ["aria-busy", "class", "data-first", "disabled"],
  });
}

// At 768 px, a tablet held upright: touch, and a screen tall enough to show
// what the page fills in below the stage.
async function phone(width, next, on = browser) {
  const context = await on.newContext({
    viewport: { width, height: width === 768 ? 1024 : width > 1300 ? 768 : 740 },
    isMobile: width < 500,
    hasTouch: width <= 768,
  });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send("Network.enable");
  await cdp.send("Network.emulateNetworkConditions", {
    offline: false,
    latency: 562.5,
    downloadThroughput: (1474.56 * 1024) / 8,
    uploadThroughput: (675 * 1024) / 8,
  });
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
  await page.addInitScript(watch, next);
  return { context, page };
}

const settled = (page) =>
  page.waitForEvent("console", {
    predicate: (message) => message.text() === "settled",
    timeout: 120000,
  });

const round = (ms) => `${Math.round(ms)} ms`;
const largest = new URLSearchParams({ text: "a".repeat(80), pattern: `${"a".repeat(39)}b` });

// A worksheet watched from the page's first script on: when its heading is
// shown, when its first exercise is and when the sheet is whole, each from
// navigation; it says "sheet" on the console once the sheet is whole.
function watchSheet() {
  window.sheet = { shown: null, first: null, whole: null };
  new MutationObserver(() => {
    const now = performance.now();
    if (sheet.shown === null && document.getElementById("sheet-heading")?.textContent)
      sheet.shown = now;
    if (sheet.first === null && document.querySelector("#sheet-exercises .exercise"))
      sheet.first = now;
    if (sheet.whole === null && document.getElementById("sheet")?.ariaBusy === "false") {
      sheet.whole = now;
      console.log("sheet");
    }
  }).observe(document, { subtree: true, childList: true, attributes: true, characterData: true });
}

// A browser that shows its scrollbars, as a laptop's does, unlike
// Playwright's headless default: one that appears as a page grows narrows it.
let withScrollbars = null;

// One opening on the slow phone at `width`, watched until it is settled (a
// worksheet: until it is whole), and a second after for what moves late:
// what `watch` and `watchSheet` saw.
async function opened(address, width) {
  withScrollbars ??= await chromium.launch({
    executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
    args: ["--no-sandbox", "--disable-gpu"],
    ignoreDefaultArgs: ["--hide-scrollbars"],
  });
  const { context, page } = await phone(width, false, withScrollbars);
  const sheet = address.includes("mode=worksheet");
  if (sheet) await page.addInitScript(watchSheet);
  const done = sheet
    ? page.waitForEvent("console", {
        predicate: (message) => message.text() === "sheet",
        timeout: 120000,
      })
    : settled(page);
  await page.goto(`${origin}/#${address}`, { waitUntil: "commit" });
  await done;
  await page.waitForTimeout(1000);
  const seen = await page.evaluate(() => ({ ...seen, sheet: window.sheet }));
  await context.close();
  return {
    ...seen.sheet,
    shift: seen.shifts.reduce((sum, [, value]) => sum + value, 0),
    longest: Math.max(0, ...seen.tasks.map(([, ms]) => ms)),
  };
}

// A worksheet of 12 exercises of each case whose exercise is made from the
// most instances, on the slow phone at 360 and 1366 px: its heading, its
// first exercise and the whole sheet shown, from navigation; its layout
// shifts and its longest task.
async function sheetFigures() {
  for (const name of PROGRAMS.filter((one) => known(one).slowest)) {
    for (const width of [360, 1366]) {
      const sheet = await opened(`${name}?mode=worksheet&${known(name).slowest}&count=12`, width);
      console.log(
        `a worksheet of 12 exercises, ${name} (${known(name).slowest}) at ${width} px: shown at ` +
          `${round(sheet.shown)}, its first exercise at ${round(sheet.first)}, whole at ` +
          `${round(sheet.whole)}; layout shifts ${sheet.shift.toFixed(3)}; longest task ` +
          round(sheet.longest),
      );
    }
  }
}

// Layout shifts at every program's opening, at five widths, in each
// language, and as present mode and a worksheet open; a line a width and
// language.
async function shiftFigures() {
  const sheet = `good-suffix?mode=worksheet&${known("good-suffix").slowest}&count=12`;
  for (const width of [360, 768, 1100, 1366, 1920]) {
    for (const lang of ["en", "es", "zh-Hans", "ar"]) {
      const figures = [];
      for (const [label, address] of [
        ...PROGRAMS.map((name) => [name, `${name}/1`]),
        ["present", "good-suffix/4?present=1"], // a later step, its block as wide as its text
        ["worksheet", sheet],
      ]) {
        const join = address.includes("?") ? "&" : "?";
        const { shift } = await opened(
          lang === "en" ? address : `${address}${join}lang=${lang}`,
          width,
        );
        figures.push(`${label} ${shift.toFixed(3)}`);
      }
      console.log(`layout shifts at ${width} px, ${lang}: ${figures.join(", ")}`);
    }
  }
}

// `node bench.mjs worksheets` or `shifts`: those figures alone.
if (["worksheets", "shifts"].includes(process.argv[2])) {
  await (process.argv[2] === "shifts" ? shiftFigures() : sheetFigures());
  await withScrollbars.close();
  await browser.close();
  server.close();
  process.exit(0);
}
// The first opening three times, for its median.
// Each program of the list opened; the one with a table beside each step at
// a laptop's width too; each program's exercise made from the most instances
// of 200 seeds (34 and 38 tried).
const tabled = PROGRAMS.find((name) => known(name).firstTable);
const slowest = PROGRAMS.filter((name) => known(name).slowest).map(
  (name) => `${name}/1?mode=practice&${known(name).slowest}`,
);
const openings = [
  ...Array(3).fill(["naive-rtl/1", 360, "next"]),
  ["naive-rtl/1", 1366, "next"],
  ["good-suffix/1", 1366, "next"],
  ...PROGRAMS.slice(1).map((name) => [name, 360]),
  [tabled, 1100],
  ["naive-rtl/5", 360],
  ["naive-rtl/5", 1100],
  [`good-suffix/1?${largest}`, 360],
  [`good-suffix/1?${largest}`, 1100],
  ...slowest.map((address) => [address, 360]),
  [slowest[0], 1366],
  ["last-occurrence/1?mode=predict", 360],
  ["last-occurrence/1?mode=predict", 1366],
  ["good-suffix/1?mode=tour", 360],
  // Another language's words load before the first comparison.
  ["naive-rtl/1?lang=ar", 360, "next"],
  ["good-suffix/1?lang=ar", 360],
  ["good-suffix/1?lang=zh-Hans", 1100],
];
const fetched = (seen, until) => {
  const before = seen.resources.filter(([, , , end]) => end < until);
  return (
    `${kb(before.reduce((sum, [, , size]) => sum + size, 0))} fetched before it ` +
    `(${before.length} files: ` +
    `${before.map(([name]) => name).join(", ")})`
  );
};
// Every program's opening in every language on the slow phone, Next pressed
// at its first comparison, and a later step's address: the time to the
// first comparison painted, to comparison 2, and to that later step shown
// (`node bench.mjs openings`: these alone).
async function openingsEverywhere() {
  const languages = ["en", "es", "zh-Hans", "ar"];
  const addresses = [
    ...PROGRAMS.flatMap((name) => languages.map((lang) => [`${name}/1?lang=${lang}`, "next"])),
    ["good-suffix/5"],
  ];
  for (const [address, next] of addresses) {
    const { context, page } = await phone(360, next === "next");
    const opened = settled(page);
    await page.goto(`${origin}/#${address}`, { waitUntil: "commit" });
    await opened;
    if (next)
      await page.waitForFunction(() => seen.second !== null, null, {
        timeout: 60000,
        polling: 100,
      });
    const seen = await page.evaluate(() => seen);
    const first = Math.max(seen.first, seen.paint);
    console.log(
      `${address} at 360 px: ${next ? "first comparison" : "its step"} at ${round(first)}` +
        (next ? `; comparison 2 at ${round(seen.second)}` : ""),
    );
    await context.close();
  }
}

let ranLargest = false;
const packageAlone = process.argv[2] === "package";
if (process.argv[2] === "openings") {
  await openingsEverywhere();
  await browser.close();
  server.close();
  process.exit(0);
}
if (!packageAlone) await openingsEverywhere();
for (const [address, width, next] of packageAlone ? [] : openings) {
  const { context, page } = await phone(width, next === "next");
  const opened = settled(page);
  await page.goto(`${origin}/#${address}`, { waitUntil: "commit" });
  await opened;
  if (next)
    await page.waitForFunction(() => seen.second !== null, null, { timeout: 60000, polling: 100 });
  await page.waitForTimeout(1000); // shifts and tasks after the table
  const seen = await page.evaluate(() => ({
    ...seen,
    resources: performance
      .getEntriesByType("resource")
      .concat(performance.getEntriesByType("navigation"))
      .map((entry) => [
        entry.entryType === "navigation" ? "index.html" : entry.name.split("/").pop(),
        entry.startTime,
        entry.transferSize,
        entry.responseEnd,
      ]),
  }));
  const first = Math.max(seen.first, seen.paint);
  const query = new URLSearchParams(address.split("?")[1] ?? "");
  const mode = query.get("mode");
  const kind =
    mode === "practice"
      ? ` (practice, ${address.split("&")[1]})`
      : mode
        ? ` (${mode})`
        : query.has("lang")
          ? ` (${query.get("lang")})`
          : address.includes("?")
            ? " (own input)"
            : "";
  console.log(
    `${address.split("?")[0]}${kind} at ${width} px: ` +
      `first comparison at ${round(first)}, ${fetched(seen, first)}; ` +
      (next ? `comparison 2 at ${round(seen.second)}, ${fetched(seen, seen.second)}; ` : "") +
      `layout shifts ${seen.shifts.reduce((sum, [, value]) => sum + value, 0).toFixed(3)}; ` +
      `longest task ${round(Math.max(0, ...seen.tasks.map(([, ms]) => ms)))}`,
  );
  if (address === "naive-rtl/1" && width === 360 && !ranLargest) {
    ranLargest = true;
    // The largest input run on every program, as a learner submits it.
    await page.fill("#text", largest.get("text"));
    await page.fill("#pattern", largest.get("pattern"));
    const from = await page.evaluate(() => performance.now());
    const ran = settled(page);
    await page.press("#pattern", "Enter");
    await ran;
    await page.waitForTimeout(1000);
    const tasks = await page.evaluate((from) => seen.tasks.filter(([start]) => start > from), from);
    const comparisons = await page.textContent("#side-by-side tbody td");
    console.log(
      `the largest input run on every program at 360 px ` +
        `(naive-rtl: ${comparisons} comparisons): longest task ` +
        `${round(Math.max(0, ...tasks.map(([, ms]) => ms)))}, ${tasks.length} over 50 ms`,
    );
  }
  await context.close();
}
// Previous and Next at the end of the largest run while predicting, on a
// desktop's CPU: each press timed from the click to the page laid out again.
if (!packageAlone) {
  const page = await browser.newPage({ viewport: { width: 1366, height: 768 } });
  await page.goto(`${origin}/#prefix-overlap-memo/1?mode=predict&${largest}`);
  await page.waitForSelector("#map-box:not([aria-busy]) [data-step]");
  const times = await page.evaluate(async () => {
    const $ = (id) => document.getElementById(id);
    // Every question answered as it comes (any answer will do), up to the last comparison.
    const asked = (id) => !$("question").hidden && !$(id).hidden;
    while (asked("table-question") || asked("shift-question") || !$("next").disabled) {
      if (asked("table-question")) $("table-yes").click();
      else if (asked("shift-question")) {
        $("guess").value = "0";
        $("shift-question").requestSubmit();
      } else $("next").click();
    }
    const press = async (id) => {
      await new Promise((resolve) => setTimeout(resolve));
      const start = performance.now();
      $(id).click();
      document.body.getBoundingClientRect();
      return performance.now() - start;
    };
    const previous = [];
    const next = [];
    for (let i = 0; i < 5; i++) previous.push(await press("previous"));
    for (let i = 0; i < 5; i++) next.push(await press("next"));
    return { previous, next };
  });
  const spread = (list) =>
    `${Math.round(Math.min(...list))} to ${Math.round(Math.max(...list))} ms`;
  console.log(
    `predicting the largest run, at its end: Previous ${spread(times.previous)} a press, ` +
      `Next ${spread(times.next)}`,
  );
  await page.close();
}
if (!packageAlone) {
  await sheetFigures();
  await shiftFigures();
  await withScrollbars.close();
}
// A course package of three exercises, made in the builder on the slow phone:
// from the click on "Download scorm.zip" to the file handed to the browser,
// clicked as soon as the builder is shown (its files still arriving), and
// again once they all have.
{
  const start =
    "good-suffix/1?mode=predict;last-occurrence/1?mode=build;" +
    "prefix-overlap/1?mode=practice&case=nested";
  const { context, page } = await phone(360, false);
  await page.goto(`${origin}/#package?${new URLSearchParams({ start, mastery: "80" })}`);
  await page.waitForSelector("#package-download:enabled");
  const times = [];
  for (let i = 0; i < 2; i++) {
    const from = await page.evaluate(() => performance.now());
    const [download] = await Promise.all([
      page.waitForEvent("download"),
      page.click("#package-download"),
    ]);
    const made = await page.evaluate(() => performance.now());
    times.push(`${round(made - from)} (${kb((await readFile(await download.path())).length)})`);
  }
  console.log(
    `a course package of three exercises made on the slow phone: ` +
      `${times.join(" clicked at once, ")} ` +
      "once the page's files had arrived",
  );
  await context.close();
}
console.log(`files not found: ${[...new Set(missing)].join(", ") || "none"}`);
await browser.close();
server.close();
