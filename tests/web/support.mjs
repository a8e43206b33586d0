// What the page's tests share: the page in headless Chromium, opened from
// disk, one browser for each test file; the blocks of an output, read as a
// reader reads them; opening an address and reading the step shown; and
// stepping through a run, checking each step against its blocks. PAGE names
// the page's folder (default: build-web/web). The page's one global,
// `demos`, is its first bundle's interface (web/src/main.js): the tests read
// its state and run its programs. The programs' page modules come from the
// build's module of the list, which hands them to programs.js.
import { after, before } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { resolve } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { chromium } from "playwright-core";
import { PROGRAMS } from "./programs.mjs";

export const pageUrl = pathToFileURL(
  resolve(
    fileURLToPath(new URL("../..", import.meta.url)),
    process.env.PAGE ?? "build-web/web",
    "index.html",
  ),
).href;
await import(new URL("../page-programs.js", pageUrl));
export { PROGRAMS as DESCRIBED } from "../../web/src/programs/programs.js";
// A page built from another list (one added to since) is named as such, not
// found by a wait for a program it lacks.
const { NAMES } = await import("../../web/src/programs/programs.js");
const built = /const programs = (\[[^\]]*\]);/.exec(
  readFileSync(fileURLToPath(pageUrl), "utf8"),
)?.[1];
if (NAMES.join() !== PROGRAMS.join() || built !== JSON.stringify(PROGRAMS)) {
  throw new Error("rebuild the page: its list differs from programs.json");
}

// The blocks of an output for a text and a pattern, checked to be well
// formed: each one's text, its shift, index and whether its pair is equal,
// and the lines after it up to the next block.
export function blocksOf(output, text, pattern) {
  const blocks = [];
  const lines = output.split("\n");
  assert.equal(lines.pop(), "", "the output ends with a newline");
  for (let i = 0; i < lines.length; i++) {
    if (lines[i] === `T: ${text}`) {
      const [p, caret, empty] = lines.slice(i + 1, i + 4);
      const s = p.length - 3 - pattern.length;
      const j = caret.length - 4 - s;
      assert.equal(p, `P: ${" ".repeat(s)}${pattern}`);
      assert.equal(caret, `${" ".repeat(3 + s + j)}^`);
      assert.equal(empty, "");
      assert.ok(s >= 0 && j >= 0 && j < pattern.length && s + pattern.length <= text.length, p);
      blocks.push({
        text: `${lines.slice(i, i + 4).join("\n")}\n`,
        s,
        j,
        same: text[s + j] === pattern[j],
        after: "",
      });
      i += 3;
    } else {
      assert.ok(blocks.length > 0, `a line before the first block: ${lines[i]}`);
      blocks.at(-1).after += `${lines[i]}\n`;
    }
  }
  return blocks;
}

// The positions that an output's occurrence lines report, each checked to
// follow the matching block of the occurrence it reports.
export function reported(blocks, pattern) {
  return blocks
    .filter((block) => block.after.includes(" found at position "))
    .map((block) => {
      assert.ok(
        block.same && block.after.startsWith(`${pattern} found at position ${block.s}\n`),
        block.after,
      );
      return block.s;
    });
}

export let browser;
before(async () => {
  browser = await chromium.launch({
    executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
    args: [
      "--no-sandbox",
      "--disable-gpu",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--no-first-run",
    ],
  });
});
after(() => browser.close());

// Opens the page at address #hash in a new tab, and measures the time from
// navigation to the side-by-side table shown.
export async function open(hash) {
  const page = await browser.newPage();
  const errors = [];
  page.on("console", (message) => message.type() === "error" && errors.push(message.text()));
  page.on("pageerror", (error) => errors.push(error.message));
  // The program modules asked for by the time the first comparison is shown.
  await page.addInitScript(
    (programs) =>
      new MutationObserver((_, observer) => {
        if (!document.getElementById("status")?.textContent.startsWith("Comparison 1 ")) return;
        observer.disconnect();
        const files = [...document.querySelectorAll("script[src], link[rel=preload]")].map(
          (element) => (element.src || element.href).split("/").pop(),
        );
        window.fetchedFirst = [...new Set(files)].filter((file) =>
          programs.includes(file.slice(0, -3)),
        );
      }).observe(document, { subtree: true, childList: true, characterData: true }),
    PROGRAMS,
  );
  const start = performance.now();
  await page.goto(`${pageUrl}#${hash}`);
  // In a mode that asks the side-by-side table stays empty.
  await page.waitForFunction(() => window.demos?.state.run && demos.state.loading === null);
  await page.waitForSelector("#side-by-side:not([aria-busy])", { state: "attached" });
  await page.waitForSelector("#map-box:not([aria-busy])", { state: "attached" });
  return { page, errors, ms: performance.now() - start };
}

// Waits until the page shows comparison k of program name (or no comparison)
// and the table for its input, then reads what it shows.
export async function shown(page, name, k) {
  await page.waitForFunction(
    ([name, k]) =>
      location.hash.split("?")[0] === `#${name}/${k}` &&
      document.getElementById("status").textContent.startsWith(`Comparison ${k} of `) ===
        !document.getElementById("block-box").hidden &&
      !document.getElementById("side-by-side").hasAttribute("aria-busy") &&
      !document.getElementById("map-box").hasAttribute("aria-busy"),
    [name, k],
  );
  return page.evaluate(() => {
    const $ = (id) => document.getElementById(id);
    return {
      status: $("status").textContent,
      block: $("block").textContent,
      after: $("after").textContent,
      notice: $("notice").hidden ? "" : $("notice").textContent,
      // The column of each highlighted character within its line.
      marks: [...$("block").querySelectorAll("mark")].map((mark) => {
        const range = document.createRange();
        range.setStart($("block"), 0);
        range.setEndBefore(mark);
        return range.toString().split("\n").at(-1).length;
      }),
      input: location.hash.split("?")[1] ?? "",
      // The frame that tells match from mismatch without colour.
      frame: getComputedStyle($("block").querySelector("mark") ?? $("block")).outlineStyle,
      memo: $("memo-box").hidden
        ? null
        : [...$("memo-table").querySelectorAll("td")].map((td) => td.textContent),
      table: [...$("side-by-side").tBodies[0].rows].map((row) =>
        [...row.cells].map((cell) => cell.textContent),
      ),
    };
  });
}

// Steps through a run by keys and by a link, checking each step shown against
// the run's blocks.
export async function checkSteps(page, name, blocks, input, pattern) {
  const n = blocks.length;
  const found = reported(blocks, pattern);
  const verdict =
    found.length === 0
      ? "no occurrence."
      : `found at position${found.length > 1 ? "s" : ""} ${found.join(", ")}.`;
  const suffix = input ? `?${input}` : "";
  // A link to the first block with lines after it, else to the middle one.
  const linked = blocks.findIndex((block) => block.after !== "") + 1 || Math.ceil(n / 2);
  const steps = [
    ["", 1],
    ["End", n],
    ["ArrowLeft", n - 1],
    ["Home", 1],
    ["ArrowRight", 2],
    [`#${name}/${linked}${suffix}`, linked],
  ];
  for (const [how, k] of steps.filter(([, k]) => k >= 1 && k <= n)) {
    if (how.startsWith("#")) await page.goto(`${pageUrl}${how}`);
    else if (how) await page.keyboard.press(how);
    const view = await shown(page, name, k);
    const { s, j, same, text, after } = blocks[k - 1];
    assert.ok(
      view.status.startsWith(`Comparison ${k} of ${n}: shift s = ${s}, index j = ${j};`),
      view.status,
    );
    const next = blocks[k]?.s ?? s;
    const then =
      k === n
        ? ` That was the last comparison: ${verdict}`
        : next === s
          ? ""
          : ` Next: shift s = ${next}, moved ${next - s}.`;
    assert.ok(view.status.endsWith(`${same ? '" match.' : '" do not match.'}${then}`), view.status);
    assert.equal(view.block, text, `${how} block ${k}`);
    assert.equal(view.after, after, `${how} block ${k}`);
    assert.deepEqual(view.marks, [3 + s + j, 3 + s + j], `${how} block ${k}`);
    assert.equal(view.frame, same ? "solid" : "dashed");
    assert.equal(view.notice, "");
    assert.equal(view.input, input?.toString() ?? "");
  }
}
