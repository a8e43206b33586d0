// The web page in headless Chromium, opened from disk: for each program, the
// whole output is its expected file, both from its main and from the page's
// entry on its text and pattern, and stepping by keys and by links shows the
// right block, the lines printed after it, and the pair in the caret's
// column. On a learner's own input the programs report what a plain scan
// finds, in well-formed blocks; bad input is refused with a message; links
// carry any allowed text. PAGE names the page's folder (default:
// build-web/web). The page's one global, `demos`, is its first bundle's
// interface (web/src/main.js): the tests read its state and run its programs.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { cpSync, mkdtempSync, readFileSync, readdirSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { createRequire } from "node:module";
import { chromium } from "playwright-core";
import { parse } from "@messageformat/parser";
import { randomText } from "../../web/src/views/families.js";
import { PROGRAMS as DESCRIBED } from "../../web/src/programs/programs.js";

const tests = new URL("../", import.meta.url);
const pageUrl = pathToFileURL(resolve(fileURLToPath(new URL("../..", import.meta.url)),
  process.env.PAGE ?? "build-web/web", "index.html")).href;
// The programs' names, in the order of their list, and their page modules,
// which the build's module of the list hands to programs.js.
const PROGRAMS = JSON.parse(readFileSync(new URL("../programs.json", tests), "utf8")).map(({ name }) => name);
await import(new URL("../page-programs.js", pageUrl));
const query = (text, pattern) => new URLSearchParams({ text, pattern });
const axe = createRequire(import.meta.url).resolve("axe-core/axe.min.js");

// The blocks of an output for a text and a pattern, checked to be well
// formed: each one's text, its shift, index and whether its pair is equal,
// and the lines after it up to the next block.
function blocksOf(output, text, pattern) {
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
      blocks.push({ text: `${lines.slice(i, i + 4).join("\n")}\n`, s, j,
        same: text[s + j] === pattern[j], after: "" });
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
function reported(blocks, pattern) {
  return blocks.filter((block) => block.after.includes(" found at position ")).map((block) => {
    assert.ok(block.same && block.after.startsWith(`${pattern} found at position ${block.s}\n`),
      block.after);
    return block.s;
  });
}

let browser;
before(async () => {
  browser = await chromium.launch({
    executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
    args: ["--no-sandbox", "--disable-gpu", "--disable-background-networking",
      "--disable-component-update", "--disable-sync", "--no-first-run"],
  });
});
after(() => browser.close());

// Opens the page at address #hash in a new tab, and measures the time from
// navigation to the side-by-side table shown.
async function open(hash) {
  const page = await browser.newPage();
  const errors = [];
  page.on("console", (message) => message.type() === "error" && errors.push(message.text()));
  page.on("pageerror", (error) => errors.push(error.message));
  // The program modules asked for by the time the first comparison is shown.
  await page.addInitScript((programs) => new MutationObserver((_, observer) => {
    if (!document.getElementById("status")?.textContent.startsWith("Comparison 1 ")) return;
    observer.disconnect();
    const files = [...document.querySelectorAll("script[src], link[rel=preload]")]
      .map((element) => (element.src || element.href).split("/").pop());
    window.fetchedFirst = [...new Set(files)].filter((file) => programs.includes(file.slice(0, -3)));
  }).observe(document, { subtree: true, childList: true, characterData: true }), PROGRAMS);
  const start = performance.now();
  await page.goto(`${pageUrl}#${hash}`);
  await page.waitForSelector("#side-by-side tbody tr");
  await page.waitForSelector("#side-by-side:not([aria-busy])");
  await page.waitForSelector("#map-box:not([aria-busy])", { state: "attached" });
  return { page, errors, ms: performance.now() - start };
}

// Waits until the page shows comparison k of program name (or no comparison)
// and the table for its input, then reads what it shows.
async function shown(page, name, k) {
  await page.waitForFunction(([name, k]) => location.hash.split("?")[0] === `#${name}/${k}`
    && document.getElementById("status").textContent.startsWith(`Comparison ${k} of `)
      === !document.getElementById("block-box").hidden
    && !document.getElementById("side-by-side").hasAttribute("aria-busy")
    && !document.getElementById("map-box").hasAttribute("aria-busy"), [name, k]);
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
      memo: $("memo-box").hidden ? null : [...$("memo-table").querySelectorAll("td")]
        .map((td) => td.textContent),
      table: [...$("side-by-side").tBodies[0].rows].map((row) => [...row.cells]
        .map((cell) => cell.textContent)),
    };
  });
}

// Steps through a run by keys and by a link, checking each step shown against
// the run's blocks.
async function checkSteps(page, name, blocks, input, pattern) {
  const n = blocks.length;
  const found = reported(blocks, pattern);
  const verdict = found.length === 0 ? "no occurrence."
    : `found at position${found.length > 1 ? "s" : ""} ${found.join(", ")}.`;
  const suffix = input ? `?${input}` : "";
  // A link to the first block with lines after it, else to the middle one.
  const linked = blocks.findIndex((block) => block.after !== "") + 1 || Math.ceil(n / 2);
  const steps = [["", 1], ["End", n], ["ArrowLeft", n - 1], ["Home", 1], ["ArrowRight", 2],
    [`#${name}/${linked}${suffix}`, linked]];
  for (const [how, k] of steps.filter(([, k]) => k >= 1 && k <= n)) {
    if (how.startsWith("#")) await page.goto(`${pageUrl}${how}`);
    else if (how) await page.keyboard.press(how);
    const view = await shown(page, name, k);
    const { s, j, same, text, after } = blocks[k - 1];
    assert.ok(view.status.startsWith(`Comparison ${k} of ${n}: shift s = ${s}, index j = ${j};`),
      view.status);
    const next = blocks[k]?.s ?? s;
    const then = k === n ? ` That was the last comparison: ${verdict}`
      : next === s ? "" : ` Next: shift s = ${next}, moved ${next - s}.`;
    assert.ok(view.status.endsWith(`${same ? '" match.' : '" do not match.'}${then}`), view.status);
    assert.equal(view.block, text, `${how} block ${k}`);
    assert.equal(view.after, after, `${how} block ${k}`);
    assert.deepEqual(view.marks, [3 + s + j, 3 + s + j], `${how} block ${k}`);
    assert.equal(view.frame, same ? "solid" : "dashed");
    assert.equal(view.notice, "");
    assert.equal(view.input, input?.toString() ?? "");
  }
}

for (const name of PROGRAMS) {
  test(name, async (t) => {
    const expected = readFileSync(new URL(`expected/${name}.txt`, tests), "utf8");
    const [text, pattern] = expected.split("\n").map((line) => line.slice(3));
    const blocks = blocksOf(expected, text, pattern);
    const { page, errors, ms } = await open(name);
    t.diagnostic(`${name}: opened ${ms.toFixed(0)} ms after navigation`);
    assert.deepEqual(await page.evaluate(() => fetchedFirst), [`${name}.js`]);
    assert.equal(await page.textContent("#output"), expected);
    const view = await shown(page, name, 1);
    assert.deepEqual(view.memo, name === "prefix-overlap-memo" ? Array(6).fill("-1") : null);
    assert.deepEqual([await page.inputValue("#text"), await page.inputValue("#pattern")],
      [text, pattern]);
    await checkSteps(page, name, blocks, null, pattern);

    // The page's entry on the program's own text and pattern prints what its main prints.
    await page.click("#own");
    await page.press("#pattern", "Enter");
    await shown(page, name, 1);
    await page.evaluate(() => document.activeElement.blur()); // fields keep their keys
    assert.equal(await page.textContent("#output"), expected);
    await checkSteps(page, name, blocks, query(text, pattern), pattern);

    // No accessibility rule broken, wide or on a phone, in the light scheme or the dark.
    await page.addScriptTag({ path: axe });
    for (const [width, colorScheme] of [[1100, "light"], [360, "light"], [360, "dark"], [1366, "dark"]]) {
      await page.setViewportSize({ width, height: 740 });
      await page.emulateMedia({ colorScheme });
      const { violations } = await page.evaluate(() => window.axe.run({ preload: false }));
      assert.deepEqual(violations.map((v) => `${v.id}: ${v.nodes.map((node) => node.target)}`), [],
        `${width} px, ${colorScheme}`);
    }
    assert.deepEqual(errors, []);
  });
}

// Each first comparison the HTML holds, read while page.js is held back, is
// the page's own once it takes over; a later step's address shows none
// before its own; Next and → pressed before the page could answer are
// carried out.
test("the first comparison from the HTML: the page's own, none for a later step, early presses kept", async () => {
  const REGIONS = ["status", "ruler", "block"];
  const keep = (regions) => { // each region's variant shown, and the memo's box
    window.first = regions.map((id) => [...document.getElementById(id).children].find((variant) => variant.checkVisibility()));
    window.memo = document.getElementById("memo-box").innerText;
    return window.first.map((variant) => variant?.textContent ?? "");
  };
  const same = (regions) => window.memo === document.getElementById("memo-box").innerText && regions.every((id, i) => {
    const [html, own] = [window.first[i], document.getElementById(id).cloneNode(true)].map((node) => {
      node.normalize(); // text as the parser joins it
      return [...node.childNodes];
    });
    return html.length === own.length && html.every((node, j) => node.isEqualNode(own[j]));
  });
  for (const address of [...PROGRAMS.flatMap((name) => [name, `${name}/1?mode=predict`]), "good-suffix/1?lang=ar",
    "good-suffix/3", "good-suffix/1"]) {
    const page = await browser.newPage();
    const errors = [];
    page.on("pageerror", (error) => errors.push(error.message));
    let release;
    const held = new Promise((resolve) => { release = resolve; });
    await page.route("**/page.js", (route) => held.then(() => route.continue()));
    await page.goto(`${pageUrl}#${address}`, { waitUntil: "commit" });
    await page.waitForSelector("html:not(.translating) #output-box", { state: "attached" }); // in its language
    const first = await page.evaluate(keep, REGIONS);
    if (address === "good-suffix/3") assert.deepEqual(first, ["", "", ""]);
    if (address === "good-suffix/1") await page.click("#next").then(() => page.keyboard.press("ArrowRight"));
    release();
    const k = ["good-suffix/3", "good-suffix/1"].includes(address) ? 3 : 1;
    await page.waitForFunction((k) => !document.querySelector("[data-first-of]") // taken over
      && new RegExp(`^#[a-z-]+/${k}\\b`).test(location.hash), k);
    if (k === 1) assert.ok(first[2] && await page.evaluate(same, REGIONS), address);
    assert.deepEqual(errors, []);
    await page.close();
  }
  // A language whose catalog fails to load leaves the page's own words as an English page has them.
  const wordsOf = async (address) => {
    const page = await browser.newPage();
    await page.route("**/messages-ar.js", (route) => route.abort());
    await page.goto(`${pageUrl}#${address}`);
    await page.waitForFunction(() => globalThis.demos?.state.name === "good-suffix" && demos.state.loading === null
      && !document.querySelector("#source [data-m]")); // the code in place
    return page.evaluate(() => [document.title, ...[...document.querySelectorAll("[data-m], [data-m-label]")]
      .map((element) => element.outerHTML)]).finally(() => page.close());
  };
  assert.deepEqual(await wordsOf("good-suffix?lang=ar"), await wordsOf("good-suffix"));
});

// Own inputs, each shown by one program: every program reports the occurrences
// a plain scan finds, in well-formed blocks, and the page reads them right.
// Of "abaab" only the prefix "aba" has a border, asked after the mismatch at
// shift 6, and remembered.
const INPUTS = [
  ["naive-rtl", " abab ab a", " a"],
  ["last-occurrence", "ab  ab  ab ", "b  "],
  ["good-suffix", " ab  ab ", " ab "],
  ["prefix-overlap", "aaaaaaaa", "aaa"],
  ["prefix-overlap-memo", "abaabaababaab", "abaab", ["-1", "-1", "-1", "1", "-1"]],
  ["good-suffix", "abc", "abcd"],
  ["naive-rtl", "", "a"],
];
test("own text and pattern", async (t) => {
  const [first, text, pattern] = INPUTS[0];
  const { page, errors, ms: opened } = await open(`${first}/1?${query(text, pattern)}`);
  t.diagnostic(`a link to one's own input: opened ${opened.toFixed(0)} ms after navigation`);
  for (const [name, text, pattern, table = null] of INPUTS) {
    await page.goto(`${pageUrl}#${name}/1?${query(text, pattern)}`);
    const { table: rows, status } = await shown(page, name, 1);
    const scan = [...text].map((_, s) => s).filter((s) => text.startsWith(pattern, s));
    for (const [i, program] of PROGRAMS.entries()) {
      const output = await page.evaluate((args) => demos.runEntry(...args).then((run) => run.output),
        [program, text, pattern]);
      const blocks = blocksOf(output, text, pattern);
      assert.deepEqual(reported(blocks, pattern), scan, `${program} on "${text}", "${pattern}"`);
      assert.deepEqual(rows[i], [program, String(blocks.length), scan.join(", ") || "none"]);
      if (program === name) {
        assert.equal(await page.textContent("#output"), output);
        if (blocks.length === 0) assert.match(status, /^No comparison: .* longer than the text/);
        await checkSteps(page, name, blocks, query(text, pattern), pattern);
      }
    }
    // The table as the run left it, after the last comparison.
    const last = Number(rows[PROGRAMS.indexOf(name)][1]);
    await page.goto(`${pageUrl}#${name}/${last}?${query(text, pattern)}`);
    assert.deepEqual((await shown(page, name, Math.max(last, 1))).memo, table);
  }

  // Budget: the largest input and its table, and 1,000 runs in a row.
  const largest = ["a".repeat(80), `${"a".repeat(39)}b`];
  const [ms, drawn] = await page.evaluate(async (address) => {
    const start = performance.now();
    let shown;
    const table = document.getElementById("side-by-side");
    new MutationObserver(() => table.hasAttribute("aria-busy") || (shown ??= performance.now()))
      .observe(table, { attributeFilter: ["aria-busy"] });
    location.hash = address;
    const map = document.getElementById("map-box");
    while (shown === undefined || map.hasAttribute("aria-busy")) await new Promise((resolve) => setTimeout(resolve, 5));
    return [shown - start, performance.now() - shown];
  }, `#prefix-overlap-memo/1?${query(...largest)}`);
  assert.deepEqual((await shown(page, "prefix-overlap-memo", 1)).table.map((row) => row[1]),
    ["41", "41", "41", "1640", "1640"]);
  t.diagnostic(`80 and 40 characters: run and table shown in ${ms.toFixed(0)} ms, its map of 1,640 `
    + `comparisons whole ${drawn.toFixed(0)} ms later`);
  // Its 1,640 comparisons are read as one node each, not letter by letter.
  const tree = await (await page.context().newCDPSession(page)).send("Accessibility.getFullAXTree");
  assert.ok(tree.nodes.length <= 4500, `${tree.nodes.length} accessibility nodes`);
  t.diagnostic(`its accessibility tree: ${tree.nodes.length} nodes`);
  const step = await page.evaluate(() => {
    // Each alignment's mismatch, explained afresh and laid out.
    const { blocks } = demos.state;
    for (const block of blocks) delete block.why;
    const start = performance.now();
    for (let k = 40; k <= blocks.length; k += 40) {
      demos.show(k);
      document.body.getBoundingClientRect();
    }
    return (performance.now() - start) / Math.floor(blocks.length / 40);
  });
  t.diagnostic(`a step shown, with its explanation, marks, memo table, map and code, in ${step.toFixed(1)} ms`);
  for (const program of PROGRAMS) {
    const heap = await page.evaluate(async ([program, text, pattern]) => {
      const { module } = (await demos.runEntry(program, text, pattern)).program;
      const first = module._sbrk(0);
      for (let i = 0; i < 999; i++) await demos.runEntry(program, text, pattern);
      return [first, module._sbrk(0)];
    }, [program, ...largest]);
    assert.equal(heap[1], heap[0], `${program}: the heap's end after 1 and 1,000 runs`);
  }
  assert.deepEqual(errors, []);
});

test("bad input is refused and runs nothing; any allowed text round-trips in links", async () => {
  const { page, errors } = await open("good-suffix/3");
  const before = await shown(page, "good-suffix", 3);
  for (const [text, pattern, message] of [["abc", "", "Pattern: it is empty"],
    ["a".repeat(81), "a", "Text: 81 characters"], ["abc", "a\tb", "pattern[1] is U+0009"],
    ["naïve", "a".repeat(81), 'text[2] is "ï" (U+00EF), which is not printable ASCII'
      + " (space to ~). Pattern: 81 characters"]]) {
    await page.fill("#text", text);
    await page.fill("#pattern", pattern);
    await page.press("#text", "Enter");
    assert.ok((await page.textContent("#input-error")).includes(message), message);
    assert.deepEqual(await shown(page, "good-suffix", 3), before);
  }
  await page.goto(`${pageUrl}#last-occurrence/2?${query("abc", "")}`);
  await shown(page, "last-occurrence", 2);
  assert.ok((await page.textContent("#input-error")).includes("Pattern: it is empty"));

  const text = ` #&%+/?=\\'"<b>b</b><img src=x onerror=alert(1)>%41 `;
  const pattern = "b ";
  await page.goto(`${pageUrl}#prefix-overlap/3?${query(text, pattern)}`);
  await page.click("#next");
  const view = await shown(page, "prefix-overlap", 4);
  const linked = new URLSearchParams(view.input);
  assert.deepEqual([linked.get("text"), linked.get("pattern")], [text, pattern]);
  assert.deepEqual([await page.inputValue("#text"), await page.inputValue("#pattern")],
    [text, pattern]);
  assert.ok(view.block.startsWith(`T: ${text}\n`));
  assert.equal(await page.locator("main b, main img").count(), 0);
  assert.equal(await page.textContent("#input-error"), "");

  for (const [hash, name, k, notice] of [["no-such", "naive-rtl", 1, 'no program "no-such"'],
    ["%E0/2", "naive-rtl", 2, 'no program "%E0"'],
    ["good-suffix/0", "good-suffix", 1, 'no comparison "0"'],
    ["good-suffix/99", "good-suffix", 14, 'no comparison "99"'],
    ["good-suffix/next?text=%E0&pattern=%", "good-suffix", 1, 'no comparison "next"']]) {
    await page.goto(`${pageUrl}#${hash}`);
    const view = await shown(page, name, k);
    assert.ok(view.notice.includes(notice), `${hash}: ${view.notice}`);
  }
  assert.deepEqual(errors, []);
});

// Keys on good-suffix's map, right to left within an alignment, worked out
// by hand: each key and the comparison it moves to. Its alignments: s = 0
// compares text[5] to text[2] (1 to 4), s = 4 text[9] (5), s = 5 text[10]
// (6), s = 6 text[11] to text[9] (7 to 9), and so on to comparison 14.
const MOVES = [["ArrowRight", 1], ["ArrowLeft", 2], ["ArrowLeft", 3], ["ArrowLeft", 4], ["ArrowLeft", 4],
  ["ArrowDown", 5], ["ArrowDown", 6], ["ArrowDown", 8], ["ArrowLeft", 9], ["ArrowRight", 8], ["ArrowRight", 7],
  ["ArrowRight", 7], ["ArrowUp", 6], ["ArrowUp", 5], ["ArrowUp", 1], ["ArrowUp", 1], ["End", 14],
  ["ArrowDown", 14], ["Home", 1], ["ArrowLeft", 2]];
test("the map is a grid of the comparisons at their shifts and indices, each named, and opens them", async () => {
  const { page, errors } = await open("naive-rtl");
  const current = () => page.$$eval("#map [aria-current]", (cells) => cells.map((cell) => Number(cell.dataset.step)));
  for (const name of ["naive-rtl", "good-suffix"]) {
    const expected = readFileSync(new URL(`expected/${name}.txt`, tests), "utf8");
    const [text, pattern] = expected.split("\n").map((line) => line.slice(3));
    const blocks = blocksOf(expected, text, pattern);
    await page.goto(`${pageUrl}#${name}/1`);
    await shown(page, name, 1);
    // Where each comparison's cell stands: the text column under its centre,
    // the row that holds it; what it is named; what each row found; and that
    // every line is one height, whatever the fonts.
    const map = await page.evaluate(() => {
      const box = (element) => element.getBoundingClientRect();
      const columns = [...document.querySelectorAll("#map-head .map-text")].map(box);
      const rows = [...document.querySelectorAll("#map [role=row]")];
      const rowOf = (element) => rows.findIndex((row) => row.contains(element));
      const columnOf = ({ left, right }) => columns.findIndex((c) => c.left <= (left + right) / 2 && (left + right) / 2 < c.right);
      return {
        grid: document.getElementById("map").getAttribute("role"),
        heights: new Set([...rows, ...document.querySelectorAll("#map-head .map-columns")].map((row) => box(row).height)).size,
        shifts: rows.map((row) => [...row.querySelectorAll("[role=rowheader]")]
          .map((header) => `${header.textContent}: ${header.getAttribute("aria-label")}`).join()),
        cells: [...document.querySelectorAll("#map [data-step]")].map((cell) => [
          Number(cell.dataset.step), rowOf(cell),
          columnOf(box(cell)),
          cell.classList.contains("match") ? "match" : "mismatch",
          `${cell.getAttribute("role")} ${cell.getAttribute("aria-label").split(";")[0]}`])
          .sort((a, b) => a[0] - b[0]),
        found: [...document.querySelectorAll("#map .map-found")].map((f) => [rowOf(f), f.textContent]),
      };
    });
    const shifts = blocks.map((block) => block.s).filter((s, i, all) => s !== all[i - 1]);
    const found = reported(blocks, pattern);
    assert.deepEqual([map.grid, map.heights], ["grid", 1]);
    assert.deepEqual(map.shifts, shifts.map((s) => `s = ${s}: shift ${s}${found.includes(s) ? `, found at ${s}` : ""}`));
    assert.deepEqual(map.cells, blocks.map(({ s, j, same }, i) => [i + 1, shifts.indexOf(s), s + j,
      same ? "match" : "mismatch",
      `gridcell comparison ${i + 1}: pattern[${j}] "${pattern[j]}", text[${s + j}] "${text[s + j]}", ${same ? "match" : "mismatch"}`]));
    assert.deepEqual(map.found, found.map((s) => [shifts.indexOf(s), `found at ${s}`]));
    assert.deepEqual(await current(), [1]);
    const n = blocks.length;
    await page.click(`#map [data-step="${n}"]`);
    await shown(page, name, n);
    assert.deepEqual(await current(), [n]);
  }
  // The keys move the focus, one tab stop, and Enter opens the cell focused.
  await page.click('#map [data-step="1"]');
  await shown(page, "good-suffix", 1);
  for (const [key, k] of MOVES) {
    await page.keyboard.press(key);
    assert.deepEqual(await page.$$eval("#map [tabindex='0']", (cells) => cells.map((cell) => cell.dataset.step)),
      [String(k)], key);
    assert.equal(await page.evaluate(() => document.activeElement.dataset.step), String(k), key);
  }
  await page.keyboard.press("Enter");
  await shown(page, "good-suffix", 2);
  assert.deepEqual(await current(), [2]);
  assert.deepEqual(errors, []);
});

test("controls stay put; keys press the focused button or leave scrolling boxes alone", async () => {
  const { page, errors } = await open("good-suffix/2");
  // Steps 3 to 5 print a report, nothing, and a report after their blocks.
  for (const width of [1100, 360]) {
    await page.setViewportSize({ width, height: 740 });
    await page.goto(`${pageUrl}#good-suffix/2`);
    const tops = [];
    for (const k of [2, 3, 4, 5, 6]) {
      await shown(page, "good-suffix", k);
      tops.push((await page.locator("#next").boundingBox()).y);
      await page.click("#next");
    }
    assert.deepEqual(tops, Array(5).fill(tops[0]), `${width} px`);
  }
  await page.focus("#next");
  await page.keyboard.press("Space");
  await shown(page, "good-suffix", 8);
  assert.equal(await page.getAttribute("#play", "aria-pressed"), "false");
  await page.goto(`${pageUrl}#good-suffix/13`);
  await shown(page, "good-suffix", 13);
  await page.focus("#next");
  await page.keyboard.press("Enter");
  await shown(page, "good-suffix", 14);
  assert.equal(await page.evaluate(() => document.activeElement.id), "previous");
  await page.click("#output-box summary");
  for (const box of ["#output", "#block-box"]) {
    await page.focus(box);
    await page.keyboard.press("Home");
    await page.keyboard.press("ArrowLeft");
    await shown(page, "good-suffix", 14);
  }
  await page.selectOption("#speed", "100");
  await page.evaluate(() => document.activeElement.blur());
  await page.keyboard.press("Space");
  await shown(page, "good-suffix", 3);
  assert.equal(await page.getAttribute("#status", "aria-live"), "off");
  await page.keyboard.press("Space");
  assert.equal(await page.getAttribute("#play", "aria-pressed"), "false");
  assert.equal(await page.getAttribute("#status", "aria-live"), "polite");
  assert.deepEqual(errors, []);
});

// Playing naive-rtl, each way of going elsewhere opens what it asks for, with
// one history entry: its address, its program, and the fields it leaves.
const ELSEWHERE = [["good-suffix/1", (page) => page.click('#programs a[href="#good-suffix"]'), "abcbab"],
  ["naive-rtl/1?text=abab&pattern=ab", (page) => page.fill("#text", "abab").then(() => page.press("#pattern", "Enter")), "ab"],
  ["naive-rtl/1?mode=predict", (page) => page.click("#predict"), "CTTACTTAC"]];
// A module slow to arrive holds, and one that fails to start fails, until released.
const SABOTAGED = [["good-suffix", "hold"], ["last-occurrence", "fail"]];
test("an opening shows what was asked: while playing, while a module loads, after one fails", async () => {
  for (const [address, go, pattern] of ELSEWHERE) {
    const { page, errors } = await open("naive-rtl/5");
    await page.fill("#pattern", "ab");
    await page.click("#play");
    const entries = await page.evaluate(() => history.length);
    await go(page);
    await page.waitForFunction((address) => location.hash === `#${address}` && demos.state.timer === null
      && demos.state.name === address.split("/")[0] && !document.getElementById("status").textContent.startsWith("Loading"), address);
    assert.equal(await page.evaluate(() => history.length), entries + 1, address);
    assert.equal(await page.inputValue("#pattern"), pattern, address);
    assert.deepEqual(errors, []);
  }
  for (const [name, how] of SABOTAGED) {
    const page = await browser.newPage();
    await page.addInitScript(([factory, how]) => {
      let real;
      const held = new Promise((resolve) => { window.release = () => { how = null; resolve(); }; });
      Object.defineProperty(window, factory, { configurable: true, set: (made) => { real = made; },
        get: () => (options) => (how === "fail" ? Promise.reject(new Error("no memory")) : held.then(() => real(options))) });
    }, [`demo_${name.replaceAll("-", "_")}`, how]);
    await page.goto(`${pageUrl}#naive-rtl/3`);
    await page.waitForFunction(() => document.getElementById("status").textContent.startsWith("Comparison 3 "));
    await page.click(`#programs a[href="#${name}"]`);
    if (how === "hold") await page.click("#next");
    else await page.waitForFunction(() => /could not be loaded \(no memory\)/.test(document.getElementById("status").textContent));
    assert.equal(await page.textContent("#program"), how === "hold" ? name : "naive-rtl");
    await page.evaluate(() => window.release());
    if (how === "fail") await page.click(`#programs a[href="#${name}"]`);
    await shown(page, name, 1);
    assert.equal(await page.textContent("#program"), name);
    await page.close();
  }
});

// Predicting "b" in "ab": its one question, at comparison 1, answered on the
// map's index row when predicting opens and after Try again; then a run with
// no comparison, in the same mode, left by Predict.
test("predicting: the map's index row at every opening, and a run with no comparison left", async () => {
  const { page, errors } = await open("naive-rtl");
  await page.goto(`${pageUrl}#naive-rtl/1?mode=predict&${query("ab", "b")}`);
  for (const before of [[], ["#next", "#again"]]) {
    for (const button of before) await page.click(button);
    await page.click('#map-head .map-index.column[data-column="1"]');
    assert.ok((await page.textContent("#feedback")).startsWith("Right: s = 1."));
  }
  await page.fill("#pattern", "abc");
  await page.press("#pattern", "Enter");
  await page.waitForFunction(() => document.getElementById("status").textContent.startsWith("No comparison"));
  await page.click("#predict");
  await page.waitForFunction(() => !location.hash.includes("mode") && !document.getElementById("side-box").hidden);
  assert.deepEqual([await page.getAttribute("#predict", "aria-pressed"), await page.isVisible("#score")], ["false", false]);
  assert.deepEqual(errors, []);
});

// Each mismatch explained by what its rule used, as worked out by hand: the
// explanation's figures, the evidence's spans (line 0 is T, 1 is P; from and
// to are columns), the report line that decided, the map's phrase and, for
// the memo, its table after the step with the entry asked for starred.
const own = query("abababc", "ababc");
const WHY = [
  ["naive-rtl", 4, ["whatever matched", "moves by 1."], [], "", "moved 1"],
  ["last-occurrence", 3, ['"d" does not occur', "d = j - i = 4 - (-1) = 5", "moves by 5"], [], "",
    '"d" not in the pattern, d = 5, moved 5'],
  ["last-occurrence", 4, ['last "b" is at index i = 5', "d = j - i = 6 - 5 = 1", "moves by 1,"],
    [[1, 13, 14]], "", 'last "b" at 5, d = 1, moved 1'],
  ["last-occurrence", 11, ['last "a" is at index i = 6', "d = j - i = 0 - 6 = -6", "would move by 1, past"],
    [[1, 15, 16]], "", "d = -6, the pattern no longer fits"],
  [`last-occurrence/1?${query("ab  ab  ab ", "b  ")}`, 6, ['"a" does not occur', "moves by 3"], [], "",
    "moved 3"],
  ["good-suffix", 4, ['good suffix "bab"', "prefix of length k = 2", "moves by 4"], [[1, 3, 5]],
    "2: ab ?== ab", 'prefix "ab" of "bab", moved 4'],
  ["good-suffix", 5, ["no good suffix and no report", "moves by 1"], [], "", "nothing matched, moved 1"],
  ["good-suffix", 9, ['good suffix "ab"', "copy of it at k = 0", "moves by 4"], [[1, 9, 11]],
    "1: ab ?== ab", 'copy of "ab" at 0, moved 4'],
  ["good-suffix", 14, ['good suffix "ab"', "copy of it at k = 0", "would move by 4, past"], [[1, 15, 17]],
    "1: ab ?== ab", "the pattern no longer fits"],
  [`good-suffix/1?${query(" ab  ab ", " ab ")}`, 6, ['good suffix " "', "k = 0", "moves by 3"],
    [[1, 4, 5]], "1:   ?==  ", 'copy of " " at 0, moved 3'],
  ["prefix-overlap", 6, ['prefix "abaca"', 'border "a" (MaxOverlap gives 1)', "5 - 1 = 4"],
    [[0, 7, 8], [1, 3, 4]], "", 'border "a", moved 4'],
  ["prefix-overlap", 13, ['prefix "abac" has no border', "4 - 0 = 4"], [], "", "no border, moved 4"],
  ["prefix-overlap", 14, ["empty prefix", "moves by 1"], [], "", "empty prefix, moved 1"],
  ["prefix-overlap", 28, ['prefix "aba"', "(MaxOverlap gives 1)", "would move by 2, past"],
    [[0, 19, 20], [1, 17, 18]], "", 'border "a", the pattern no longer fits'],
  [`prefix-overlap/1?${own}`, 5, ['border "ab" (MaxOverlap gives 2)', "4 - 2 = 2"],
    [[0, 5, 7], [1, 3, 5]], "", 'border "ab", moved 2'],
  ["prefix-overlap-memo", 5, [], [], "", "", "-1 -1 -1 -1 -1 -1"],
  ["prefix-overlap-memo", 6, ["5 - 1 = 4", 'scanned "abaca" and stored 1 in entry 5', "second was answered from the table"],
    [[0, 7, 8], [1, 3, 4]], "", "scanned and stored, then from the table", "-1 -1 -1 -1 -1 1*"],
  ["prefix-overlap-memo", 8, ['Both calls of MaxOverlap scanned "a"', "entry 1 stays -1"], [], "",
    "scanned twice", "-1 -1* -1 -1 -1 1"],
  ["prefix-overlap-memo", 13, ['Both calls of MaxOverlap scanned "abac"'], [], "", "scanned twice",
    "-1 -1 -1 -1 -1* 1"],
  ["prefix-overlap-memo", 14, ["entry 0 held -1, so it was scanned"], [], "", "empty prefix, moved 1; scanned",
    "-1* -1 -1 -1 -1 1"],
  ["prefix-overlap-memo", 27, [], [], "", "", "-1 -1 -1 -1 -1 1"],
  ["prefix-overlap-memo", 28, ['scanned "aba" and stored 1 in entry 3', "would move by 2, past"],
    [[0, 19, 20], [1, 17, 18]], "", "scanned and stored, then from the table", "-1 -1 -1 1* -1 1"],
  [`prefix-overlap-memo/1?${own}`, 5, ['scanned "abab" and stored 2 in entry 4'], [[0, 5, 7], [1, 3, 5]],
    "", 'border "ab", moved 2; scanned and stored, then from the table', "-1 -1 -1 -1 2*"],
];
test("every shift is explained by the evidence its rule used", async () => {
  const { page, errors } = await open("naive-rtl");
  for (const [address, k, says, evidence, decisive, phrase, memo = null] of WHY) {
    const [name, input = ""] = address.split(/\/1\?/);
    await page.goto(`${pageUrl}#${name}/${k}${input && `?${input}`}`);
    await shown(page, name, k);
    await page.waitForSelector(`#map [data-step="${k}"]`);
    const view = await page.evaluate((k) => {
      const $ = (id) => document.getElementById(id);
      const column = (node) => {
        const range = document.createRange();
        range.setStart($("block"), 0);
        range.setEndBefore(node);
        return range.toString().split("\n");
      };
      return {
        why: $("why").textContent,
        evidence: [...$("block").querySelectorAll(".evidence")].map((used) => {
          const lines = column(used);
          return [lines.length - 1, lines.at(-1).length, lines.at(-1).length + used.textContent.length];
        }),
        decisive: [...$("after").querySelectorAll(".decisive")].map((line) => line.textContent).join(),
        label: document.querySelector(`#map [data-step="${k}"]`).getAttribute("aria-label"),
        memo: $("memo-box").hidden ? null : [...$("memo-table").querySelectorAll("td")]
          .map((td) => td.textContent + (td.classList.contains("asked") ? "*" : "")).join(" "),
      };
    }, k);
    const where = `${address}, comparison ${k}`;
    for (const part of says) assert.ok(view.why.includes(part), `${where}: ${view.why}`);
    assert.equal(view.why === "", says.length === 0, where);
    assert.deepEqual(view.evidence, evidence, where);
    assert.equal(view.decisive, decisive, where);
    assert.ok(view.label.endsWith(phrase), `${where}: ${view.label}`);
    assert.equal(view.memo, memo, where);
  }
  assert.deepEqual(errors, []);
});

// Predicting on last-occurrence's demonstration, worked out by hand: the
// shifts asked after comparisons 3 (to 5), 4 (to 6) and 11 (by one, to 7,
// where the search ends). Before an answer nothing later is shown. Where a
// question stops the steps, focus goes to it.
test("predicting the shifts: the run grades, the future stays hidden", async () => {
  const { page, errors } = await open("naive-rtl");
  await page.goto(`${pageUrl}#last-occurrence/9?mode=predict`);
  await page.waitForFunction(() => demos.state.predict && demos.state.k === 1
    && document.querySelector("#map [data-step]"));
  const view = () => page.evaluate(() => {
    const $ = (id) => document.getElementById(id);
    return { k: demos.state.k, status: $("status").textContent,
      steps: document.querySelectorAll("#map [data-step]").length, feedback: $("feedback").textContent,
      next: $("next").disabled, why: $("why").textContent, output: $("output-box").hidden, focus: document.activeElement.id,
      score: $("score").hidden ? "" : $("score-text").textContent };
  });
  // Each row: what the learner does, the step then shown, how the feedback
  // starts, whether Next waits for an answer, and the score.
  for (const [answer, k, feedback, waits, score = ""] of [["", 1, "", false], ["next", 2, "", false],
    ["next", 3, "", true], ["ArrowRight", 3, "", true], ["x", 3, '"x" is not a whole number', true],
    ["5", 3, "Right: s = 5.", false], ["next", 4, "", true],
    ["14", 4, "14 is larger than the text's length, 13", true], ["6", 4, "Right: s = 6.", false],
    ["last", 11, "", true],
    ["6", 11, "Not right: you said s = 6 (drawn dotted under the caret); the rule moves the pattern to s = 7, past",
      true, "2 of 3 shifts predicted."]]) {
    if (answer === "next" || answer === "last") await page.click(`#${answer}`);
    else if (answer === "ArrowRight") {
      await page.evaluate(() => document.activeElement.blur());
      await page.keyboard.press(answer);
    } else if (answer) {
      await page.fill("#guess", answer);
      await page.press("#guess", "Enter");
    }
    const seen = await view();
    assert.equal(seen.k, k, answer);
    assert.ok(!seen.status.includes(" of ") && !seen.status.includes("Next:"), seen.status);
    assert.equal(seen.steps, k, "no cell after the step shown");
    assert.ok(seen.feedback.startsWith(feedback), `${answer}: ${seen.feedback}`);
    assert.equal(seen.next, waits, `${answer}: Next disabled`);
    if (answer === "next" && waits) assert.equal(seen.focus, "guess");
    assert.equal(seen.why, "");
    assert.ok(seen.output);
    assert.equal(seen.score, score);
  }
  assert.ok((await page.textContent("#feedback")).includes("d = j - i = 0 - 6 = -6"));
  // The last step is the score's own: named, not linked.
  assert.deepEqual(await page.locator("#wrong li").evaluateAll((items) => items.map((item) => [item.querySelector("a"),
    /\b11\b/.test(item.textContent)])), [[null, true]]);
  assert.deepEqual(errors, []);
});

// Predicting on prefix-overlap's demonstration and on the memo with a border
// met twice, worked out by hand; each answer typed, or picked at a column of
// the ruler by keys or of the map by a click. After the last comparison the
// rule's move takes the pattern past the text's end: at prefix-overlap's 28
// by 3 - 1 to 16, at the memo's 11 by 3 - 1 to 6. The memo asks first whether
// entry j holds the border: on text "abaxabax" it holds 1 for "aba" only after
// the scan of comparison 4. The slips a wrong answer matches: at
// prefix-overlap's 6 a move by j = 5 past "abaca", at the memo's 4 a yes as if
// the table were filled in advance, at its 11 a move by j = 3 past "aba"; at
// 21 and at the memo's 7 none (j = 0).
const EXERCISES = [
  ["prefix-overlap/1?mode=predict", "7 of 9 shifts predicted.", [[6, "type", 5, 4, ["past-the-prefix"]],
    [8, "ruler", 5], [13, "map", 9], [14, "type", 10], [20, "ruler", 11], [21, "map", 11, 12],
    [23, "type", 13], [24, "map", 14], [28, "ruler", 16]]],
  [`prefix-overlap-memo/1?mode=predict&${query("abaxabax", "abab")}`,
    "2 of 4 shifts predicted; 2 of 3 table questions.", [[4, "Yes", 2, 2, ["filled-in-advance"]], [6, "No", 3],
    [7, "type", 3, 4], [11, "Yes", 7, 6, ["past-the-prefix"]]]],
];

test("predicting: every question answered, by field, ruler and map, graded by the run", async (t) => {
  const { page, errors } = await open("naive-rtl");
  for (const [address, score, answers] of EXERCISES) {
    await page.goto(`${pageUrl}#${address}`);
    await page.waitForFunction(() => demos.state.predict && document.querySelector("#map-box:not([aria-busy]) [data-step]"));
    const steps = await page.evaluate(() => demos.state.blocks.length);
    for (const [k, how, guess, right = guess, slips = []] of answers) {
      const named = () => page.$$eval("#feedback [data-slip]", (named) => named.map((slip) => slip.dataset.slip));
      let met = [];
      while (await page.evaluate(() => demos.state.k) < k) await page.click("#next");
      assert.equal(await page.evaluate(() => demos.state.k), k, `${address}: Next passed a question`);
      if (how === "Yes" || how === "No") {
        assert.ok(await page.isDisabled("#guess"), "the shift waits for the table answer");
        await page.click(`#table-${how.toLowerCase()}`);
        assert.ok((await page.textContent("#feedback")).startsWith(
          (how === "Yes") === (k === 11) ? "Right: entry" : "Not right: entry"), `${k}`);
        met = await named();
      }
      if (how === "ruler") {
        await page.focus("#ruler .column");
        for (let i = 0; i < guess; i++) await page.keyboard.press("ArrowRight");
        await page.keyboard.press("Enter");
      } else if (how === "map") await page.click(`#map-head .map-index.column[data-column="${guess}"]`);
      else {
        await page.fill("#guess", String(guess));
        await page.click("#check");
      }
      const feedback = await page.textContent("#feedback");
      const [wrong, last] = [guess !== right, k === steps];
      const said = !wrong ? `Right: s = ${right}${last ? ", past the text's end" : "."}`
        : `Not right: you said s = ${guess} (drawn dotted under the caret); `
          + (last ? `the rule moves the pattern to s = ${right}, past` : `the pattern starts next at s = ${right}.`);
      assert.ok(feedback.startsWith(said), `${address}, comparison ${k}: ${feedback}`);
      assert.equal(await page.locator("#block .guess").count(), Number(wrong), `${k}`);
      assert.deepEqual([...met, ...await named()], slips, `${address}, comparison ${k}`);
    }
    assert.equal(await page.textContent("#score-text"), score);
    // Each slip met links to its step; a step opened from the score is shown
    // in the finished exercise, left by Back or by the page's own control.
    const stepsOf = (selector) => page.$$eval(selector, (links) => links.map((a) => Number(a.hash.split(/[/?]/)[1])));
    // (The last step's is the score's own step: a link there would leave nothing for Back to return from.)
    assert.deepEqual(await stepsOf("#slips a"), answers.filter((answer) => answer[4] && answer[0] < steps).map(([k]) => k));
    for (const leave of [() => page.goBack(), () => page.click("#to-score")]) {
      await page.click("#wrong a");
      const [k] = await stepsOf("#wrong a");
      await page.waitForFunction((k) => demos.state.k === k && !document.getElementById("review").hidden, k);
      assert.match(await page.textContent("#feedback"), /not right/i, `${address}, comparison ${k}`);
      await leave();
      await page.waitForFunction((steps) => demos.state.k === steps, steps);
      assert.equal(await page.textContent("#score-text"), score);
    }
    if (address.startsWith("prefix-overlap/")) { // tried again, all right: each question scored by its first answer
      await page.click("#again");
      for (const [k, , guess, right = guess] of answers) {
        while (await page.evaluate(() => demos.state.k) < k) await page.click("#next");
        await page.fill("#guess", String(right)).then(() => page.press("#guess", "Enter"));
      }
      assert.equal(await page.textContent("#score-text"), score);
    }
  }

  // Budget: on the largest run, each question answered and the next step
  // shown, laid out with the map grown by one alignment.
  await page.goto(`${pageUrl}#prefix-overlap-memo/1?mode=predict&${query("a".repeat(80),
    `${"a".repeat(39)}b`)}`);
  await page.waitForFunction(() => demos.state.predict && document.querySelector("#map-box:not([aria-busy]) [data-step]"));
  const times = await page.evaluate(async () => {
    const times = [];
    const laidOut = () => document.body.getBoundingClientRect();
    const $ = (id) => document.getElementById(id);
    const { blocks } = demos.state;
    for (let k = 1; k < blocks.length; k++) {
      if (!$("table-question").hidden) $(blocks[k - 1].tableBefore[blocks[k - 1].j] >= 0 ? "table-yes" : "table-no").click();
      if ($("question").hidden || $("shift-question").hidden) {
        demos.show(k + 1);
        continue;
      }
      await new Promise((resolve) => setTimeout(resolve)); // each answer a task of its own
      const start = performance.now();
      $("guess").value = String(blocks[k].s);
      $("shift-question").requestSubmit();
      laidOut();
      const answered = performance.now();
      demos.show(k + 1);
      laidOut();
      times.push([answered - start, performance.now() - answered]);
    }
    return times;
  });
  const figures = (i) => {
    const sorted = times.map((time) => (i < 2 ? time[i] : time[0] + time[1])).sort((a, b) => a - b);
    return `${sorted[sorted.length >> 1].toFixed(1)} ms (at most ${sorted.at(-1).toFixed(1)})`;
  };
  t.diagnostic(`on 80 and 40 characters, ${times.length} answers: the feedback shown in ${figures(0)}, `
    + `then the next step in ${figures(1)}; both ${figures(2)}`);
  assert.deepEqual(errors, []);
});

// Each slip where it gives a wrong answer, worked out by hand (the rule's in the
// comment): the move after a mismatch at j on c, or the entry for c or the
// length L, the memo's after MaxOverlap's calls for the lengths asked.
const SLIPS = [
  ["last-occurrence", "shift", "no-guard", "babacba", 0, "a", -6], // 1
  ["last-occurrence", "shift", "left-of-j", "abcba", 3, "a", 3], // 1
  ["last-occurrence", "shift", "from-the-end", "babacba", 4, "d", 7], // 5
  ["last-occurrence", "entry", "first-occurrence", "babacba", 0, "a", 1], // 6
  ["last-occurrence", "entry", "distance-from-end", "babacba", 0, "c", 2], // 4
  ["good-suffix", "shift", "no-prefix-phase", "abcbab", 2, "x", 6], // 4
  ["good-suffix", "shift", "strong-rule", "yabyab", 3, "x", 6], // 3
  ["good-suffix", "shift", "leftmost-copy", "ababab", 3, "x", 4], // 2
  ["good-suffix", "shift", "bad-character", "abcbab", 2, "x", 3], // 4
  ["prefix-overlap", "shift", "by-the-border", "abacab", 5, "x", 1], // 4
  ["prefix-overlap", "shift", "past-the-prefix", "abacab", 5, "x", 5], // 4
  ["prefix-overlap", "shift", "shortest-border", "aabaab", 5, "x", 4], // 3
  ["prefix-overlap-memo", "shift", "wrong-prefix", "abacab", 5, "x", 3], // 4
  ["prefix-overlap", "entry", "shortest-border", "aabaab", 5, "x", 1], // 2
  ["prefix-overlap", "entry", "prefix-elsewhere", "abacab", 4, "x", 1], // 0
  ["prefix-overlap-memo", "entry", "zero-remembered", "abacab", 1, "x", 0, [5, 1]], // -1
  ["prefix-overlap-memo", "entry", "filled-in-advance", "abacab", 3, "x", 1, [5]], // -1
  ["prefix-overlap-memo", "entry", "zero-stored", "abacab", 4, "x", 0, [5, 1, 4, 0]], // -1
  ["prefix-overlap-memo", "entry", "unasked-filled", "aabaab", 2, "x", 1, [5]], // -1
  ["prefix-overlap-memo", "entry", "filled-in-advance", "abacab", 1, "x", 0, [5]], // -1: a border of 0 filled too
  ["prefix-overlap-memo", "entry", "unasked-filled", "abacab", 2, "x", -1, [2]], // -1: asked, so as the program leaves it
];
test("each slip is its rule with one mistake, worked out by the program's module", async () => {
  const { page, errors } = await open("naive-rtl");
  const gives = await page.evaluate(async (rows) => {
    const gives = [];
    for (const [name, kind, id, pattern, j, c, , asked = []] of rows) {
      const { module } = (await demos.runOn(name, pattern, pattern)).program;
      gives.push(kind === "shift" ? module.ccall("shiftSlip", "number", ["string", "string", "number", "number"],
        [id, pattern, j, c.charCodeAt(0)]) : module.ccall("entrySlip", "number", ["string", "string", "number",
        "number", "array", "number"], [id, pattern, j, c.charCodeAt(0), asked, asked.length]));
    }
    return gives;
  }, SLIPS);
  assert.deepEqual(gives, SLIPS.map((row) => row[6]));
  assert.deepEqual(errors, []);
});

// The tour, worked out by hand from each demonstration's run. A strong learner, always right: each stage's
// probe right asks every later step, passing over cases already shown (stage 1's three steps are fixed);
// once the demonstration has none left, each case practice has that is not shown is asked on an instance
// (@: the shift its program prints next; the memo's border worked out apart); then a table whose first
// entry and those no mismatch consults are worked (last-occurrence's "a" and "c"). Stage 5 asks the case
// and the border ("abaca", 1; at 23 "a" is scanned again, 0). Every case shown, the end links to none.
const STRONG = [["intro probe asked asked summary", [1, 2, 9]],
  ["intro probe asked asked table summary", [5, 6, 7], { b: 5, d: -1 }],
  ["intro probe asked asked asked@whole table summary", [4, 5, 10, "@"], { 3: 4, 2: 4 }],
  ["intro probe asked asked asked asked@nested table summary", [4, 5, 10, 11, "@"], { 3: 1, 4: 0, 5: 1 }],
  ["intro probe asked asked asked asked@from-table table summary end", ["new 1", "one", "found", "rescan 0", "from-table @"],
    { 1: -1, 3: 1, 4: -1, 5: 1 }]];
const longestBorder = (s) => [...s].map((_, b) => s.length - 1 - b).find((b) => s.slice(0, b) === s.slice(s.length - b));
// A novice on prefix-overlap: a wrong probe works every case; a case answered right rises (no-border at 8
// to completed at 13, one at 21 to asked at 24, border at 28 to completed), a wrong answer lowers it
// (no-border, 13 to 23).
const NOVICE = [["probe", 6, "5"], ["worked", 8, "no-border"], ["completed", 13, "10"], ["worked", 14, "border"],
  ["worked", 20, "found"], ["worked", 21, "one"], ["worked", 23, "no-border"], ["asked", 24, "14"], ["worked", 28, "border"]];
const answerTour = async (page, answer, table) => {
  const [next, j, pattern] = await page.evaluate(() => [demos.state.blocks[demos.state.k]?.s, demos.state.blocks[demos.state.k - 1].j,
    demos.state.run.pattern]);
  for (let part of String(answer).split(" ").filter(Boolean)) {
    if (part === "@") part = String(/^\d/.test(answer) || answer === "@" ? next : longestBorder(pattern.slice(0, j)));
    if (/^[a-z]/.test(part)) await page.click(`#tour-choices [data-choice="${part}"]`);
    else await page.fill(await page.isVisible("#tour-border") ? "#tour-border" : "#guess", part).then(() => page.keyboard.press("Enter"));
  }
  for (const [key, value] of Object.entries(table ?? {})) {
    await page.fill(`#build-table input[data-key="${key}"]`, String(value)).then(() => page.keyboard.press("Enter"));
  }
};
test("the tour: each case fades by the learner's answers, its explanation hidden until answered", async () => {
  const { page, errors } = await open("naive-rtl/1?mode=tour");
  for (const [kinds, answers, table] of STRONG) {
    const kind = () => page.waitForFunction(() => demos.state.tour && demos.state.loading === null
      && location.hash === demos.state.address).then(() => page.evaluate(() => document.getElementById("tour-panel").dataset.kind
      + (location.hash.includes("seed=") ? `@${demos.state.tour.instance.case}` : "")));
    const seen = [await kind()];
    for (let at = 0; !["summary", "end"].includes(seen.at(-1)); seen.push(await kind())) {
      if (seen.at(-1) === "table") assert.ok(await page.isHidden("#memo-box"), "the memo's table waits for its own");
      await answerTour(page, /^(probe|asked)/.test(seen.at(-1)) ? answers[at++] : "", seen.at(-1) === "table" ? table : null);
      await page.click("#tour-next");
    }
    if (kinds.endsWith("end")) seen.push(await page.click("#tour-next").then(kind));
    assert.equal(seen.join(" "), kinds);
    if (!kinds.endsWith("end")) await page.click("#tour-next");
  }
  assert.deepEqual(await page.$$eval("#tour-results li", (items) => items.map((item) => item.textContent.split(" right.")[0])),
    ["naive-rtl: First answers: 3 of 3", ...[5, 6, 8, 12].map((n, i) => `${PROGRAMS[i + 1]}: First answers: ${n} of ${n}`)]);
  assert.deepEqual(await page.$$eval("#tour-results a[href*=practice]", (links) => links.map((link) => link.hash)), []);
  await page.click("#tour-next");
  await page.waitForFunction(() => !demos.state.tour && document.getElementById("tour").textContent === "Take the tour again");

  await page.goto(`${pageUrl}#prefix-overlap/1?mode=tour`);
  await page.waitForFunction(() => demos.state.tour?.name === "prefix-overlap").then(() => page.click("#tour-next"));
  for (const [kind, k, answer] of NOVICE) {
    await page.waitForFunction(([kind, k]) => demos.state.tour.steps.at(-1).kind === kind && demos.state.k === k, [kind, k]);
    if (kind === "worked") {
      if (k === 14) await page.reload().then(() => page.waitForSelector("#map-box:not([aria-busy])"));
      assert.deepEqual([await page.textContent("#why"), await page.locator("#map [data-step]").count()], ["", k], `${k}`);
      await page.focus("#tour-choices").then(() => page.keyboard.press("ArrowRight")); // a choice, not a step
      assert.deepEqual(await page.evaluate(() => [document.activeElement.dataset.choice, demos.state.k]), ["border", k]);
    }
    await answerTour(page, answer);
    if (kind === "worked" && k !== 20) assert.notEqual(await page.textContent("#why"), "", `${k}`); // 20 found it
    await page.click("#tour-next");
  }
  // Its demonstration spent, each case practice has that was not shown comes on an instance, at its level.
  await page.waitForFunction(() => location.hash === demos.state.address && location.hash.endsWith("mode=tour&case=border&seed=1"));
  assert.equal(await page.getAttribute("#tour-panel", "data-kind"), "completed");
  await page.keyboard.press("Escape");
  await page.waitForFunction(() => !demos.state.tour && document.activeElement.id === "tour" && !location.hash.includes("mode"));
  assert.deepEqual(errors, []);
});

// Practising: for each case, the exercise made from one seed, worked out by hand from the
// generator (instances.js; the seed's first instances without the case passed over), and its
// first comparison whose question is of the case.
const PRACTICE = [["last-occurrence", "absent", 4, "aaabaacaacaaacaac", "aca", 3],
  ["last-occurrence", "left", 9, "babcacbaabcabcacbacbcb", "bcacbac", 1], ["last-occurrence", "right", 2, "cccbccccb", "cccbbac", 2],
  ["good-suffix", "copy", 2, "cccbccccb", "cccbbac", 2], ["good-suffix", "prefix", 2, "acbcbbbbcacbcbbbccb", "bcb", 3],
  ["good-suffix", "whole", 2, "bbbbabccbba", "bbabaac", 2], ["prefix-overlap", "border", 3, "dcabcacabccccab", "cabcaa", 7],
  ["prefix-overlap", "no-border", 4, "cdcddbbcddbdbccd", "cddbb", 3], ["prefix-overlap", "nested", 1, "bbabbabbabbabbabbbabbba", "bbabbb", 6],
  ["prefix-overlap-memo", "from-table", 2, "bbbbabccbba", "bbabaac", 6], ["prefix-overlap-memo", "rescan", 1, "ccacbbaacabccaac", "cca", 8]];
test("practising a case: a seed's exercise, the same at every opening, and bad addresses said", async () => {
  const { page, errors } = await open("naive-rtl");
  for (const [name, practised, seed, text, pattern, k] of [...PRACTICE, PRACTICE[0]]) {
    await page.goto(`${pageUrl}#${name}/1?mode=practice&case=${practised}&seed=${seed}`);
    await page.waitForFunction((seed) => demos.state.practice?.seed === seed && demos.state.k === 1, seed);
    assert.deepEqual([await page.inputValue("#text"), await page.inputValue("#pattern")], [text, pattern], `${practised} ${seed}`);
    const marked = await page.evaluate(() => { // every question answered right, up to the first marked
      const [$, { state }] = [(id) => document.getElementById(id), demos];
      for (let asked; $("practice-mark").hidden; $(asked ? "check" : "next").click()) {
        const [block, next] = [state.blocks[state.k - 1], state.blocks[state.k]];
        const open = (id) => !$("question").hidden && !$(id).hidden;
        if (open("table-question")) $(block.tableBefore[block.j] >= 0 ? "table-yes" : "table-no").click();
        asked = open("shift-question");
        $("guess").value = String(next?.s ?? state.run.text.length);
      }
      return state.k;
    });
    assert.equal(marked, k, `${name} ${practised}`);
  }
  // Mastery from different exercises: seed 10's, its last shift by d = 6 - 2 = 4 to 16, counts once, done
  // again or reloaded; a wrong answer at a step of the case resets the row at once. A record not the page's
  // own is replaced.
  const answerAll = (final, wrong) => page.evaluate(([final, wrong]) => {
    const [$, { state }] = [(id) => document.getElementById(id), demos];
    const asked = () => !$("question").hidden && !$("shift-question").hidden;
    for (; !$("next").disabled || asked(); $(asked() ? "check" : "next").click()) {
      const wrongHere = wrong && !$("practice-mark").hidden && asked();
      $("guess").value = String(wrongHere ? 0 : state.blocks[state.k]?.s ?? final);
      if (wrongHere) return $("check").click();
    }
  }, [final, wrong]);
  await page.evaluate(() => localStorage.setItem("practice last-occurrence left", '{"row":-4,"mastered":"no"}'));
  for (const [how, row] of [["left&seed=10", 1], ["#again", 1], ["reload", 1], ["left&seed=9", 0]]) {
    if (how === "reload") await page.reload();
    else if (how === "#again") await page.click(how);
    else await page.goto(`${pageUrl}#last-occurrence/1?mode=practice&case=${how}`);
    await page.waitForFunction(() => demos.state.practice && demos.state.k === 1 && !demos.state.predict.shifts.size);
    await answerAll(16, row === 0);
    assert.equal(await page.textContent("#practice-progress"), `${row} of 3 in a row. Each exercise counts once: this one has.`);
  }
  for (const [query, said] of [["case=%3Cb%3Eup", `There is no case "<b>up": good-suffix's cases to practise are copy, prefix and whole.`],
    ["case=copy&seed=4294967296", "The seed \"4294967296\" is not a whole number from 0 to 4294967295."]]) {
    await page.goto(`${pageUrl}#good-suffix/1?mode=practice&${query}`);
    await page.waitForFunction((said) => document.getElementById("status").textContent.startsWith(said), said);
  }
  assert.deepEqual([await page.locator("#status :not(bdi)").count(), errors], [0, []]);
});

// How the work grows, for the pattern "ab" (lengths 2, 6, 10, ..., 80),
// worked out by hand. On a...a against a...ab ("ab") the right-to-left scans
// fail at once and move by one, the prefix scans compare two characters at
// each of the n - 1 shifts; against ba...a ("ba") the right-to-left scans
// compare two at each shift but good-suffix moves by m = 2, while the prefix
// scans fail at once. "abcabc" holds "ab" twice.
const GROWTH = [
  ["a-ab", { 2: [1, 1, 1, 2, 2], 10: [9, 9, 9, 18, 18], 80: [79, 79, 79, 158, 158] }],
  ["a-ba", { 2: [2, 2, 2, 1, 1], 10: [18, 18, 10, 9, 9], 80: [158, 158, 80, 79, 79] }],
  ["repeated", { 2: [2, 2, 2, 2, 2], 6: [7, 6, 7, 7, 7] }],
];

test("how the work grows: each family's counts from the programs' own blocks", async (t) => {
  const { page, errors } = await open(`naive-rtl/1?${query("abc", "ab")}`);
  // The random family's text, from the formula worked out apart.
  assert.deepEqual([randomText("ab", 16), randomText("abcab", 16)],
    ["aabbbbabaabbaabb", "cbabbcaaaabcaacc"]);
  for (const [family, expected] of GROWTH) {
    await page.check(`#growth-family [value=${family}]`);
    await page.waitForSelector("#growth:not([aria-busy]) #growth-table tbody tr");
    const rows = await page.$$eval("#growth-table tbody tr", (trs) => trs.map((tr) =>
      [...tr.cells].map((cell) => Number(cell.textContent))));
    assert.equal(rows.length, 21, family);
    for (const [n, counts] of Object.entries(expected)) {
      assert.deepEqual(rows.find(([length]) => length === Number(n))?.slice(1), counts, `${family}, n = ${n}`);
    }
  }
  // Budget: each family drawn for aaaaaaab and for a pattern of 40 characters.
  for (const pattern of ["aaaaaaab", "ab".repeat(20)]) {
    await page.goto(`${pageUrl}#naive-rtl/1?${query("abcabcabcx", pattern)}`);
    await page.waitForSelector("#growth:not([aria-busy]) #growth-table tbody tr");
    const times = [];
    for (const family of ["a-ab", "a-ba", "random", "repeated"]) {
      times.push(await page.evaluate(async (family) => {
        let longest = 0;
        const tasks = new PerformanceObserver((list) => list.getEntries()
          .forEach((task) => { longest = Math.max(longest, task.duration); }));
        tasks.observe({ type: "longtask" });
        const start = performance.now();
        document.querySelector(`#growth-family [value='${family}']`).click();
        while (document.getElementById("growth").hasAttribute("aria-busy")) await new Promise((resolve) => setTimeout(resolve, 5));
        const ms = performance.now() - start;
        await new Promise((resolve) => setTimeout(resolve, 50));
        tasks.disconnect();
        return `${family} ${Math.round(ms)} ms (longest task ${Math.round(longest)} ms)`;
      }, family));
    }
    t.diagnostic(`the work's growth for "${pattern}" drawn in: ${times.join(", ")}`);
  }
  assert.deepEqual(errors, []);
});

test("on a phone with touch: every program link on screen, targets to tap, tables that fit", async () => {
  const context = await browser.newContext({ viewport: { width: 320, height: 640 }, hasTouch: true,
    isMobile: true });
  const page = await context.newPage();
  await page.goto(`${pageUrl}#good-suffix/3`);
  await shown(page, "good-suffix", 3);
  const view = await page.evaluate(() => {
    const size = (element) => element.getBoundingClientRect();
    return {
      links: [...document.querySelectorAll("#programs a")].map(size)
        .filter((box) => box.left < 0 || box.right > innerWidth).length,
      label: Math.max(...[...document.querySelectorAll(".map-shift")].map((row) => size(row).width)),
      small: [...document.querySelectorAll("button:not([hidden] *), #map [data-step]")]
        .filter((target) => target.offsetParent && (size(target).width < 24 || size(target).height < 24)).length,
      short: [...document.querySelectorAll(".controls button")].filter((button) => button.offsetParent
        && size(button).height < 44).length,
      table: document.getElementById("side-by-side").parentElement.scrollWidth
        - document.getElementById("side-by-side").parentElement.clientWidth,
      fields: ["text", "pattern"].map((id) => ["autocapitalize", "autocorrect", "spellcheck"]
        .map((name) => document.getElementById(id).getAttribute(name)).join()),
    };
  });
  assert.deepEqual(view, { links: 0, label: view.label, small: 0, short: 0, table: 0,
    fields: ["off,off,false", "off,off,false"] });
  assert.ok(view.label <= 56, `row labels ${view.label} px wide`);
  await context.close();
});

// The parts of the stage shown that are not wholly in view: outside the
// viewport or a scrolling box around them, or under something else.
function outOfView() {
  const block = document.getElementById("block");
  const line = [...block.childNodes].find((node) => node.data?.includes("^"));
  const caret = new Range();
  [caret.setStart(line, line.data.indexOf("^")), caret.setEnd(line, line.data.indexOf("^") + 1)];
  return [...document.querySelectorAll("#previous, #next, #status, #why, #block mark, #block .evidence, #after "
    + ".decisive, #memo-table .asked, #guess, #check, #table-yes, #table-no, #feedback, #source-box[open] .acting, "
    + "#tour-progress, #tour-text, #tour-choices button, #tour-next, #tour-feedback"), caret].filter((part) => {
    const element = part === caret ? block : part;
    const r = part.getBoundingClientRect();
    const boxes = [{ left: 0, top: 0, right: innerWidth, bottom: innerHeight }];
    for (let box = element.parentElement; box; box = box.parentElement) {
      const { left, top } = box.getBoundingClientRect();
      const [x, y] = [left + box.clientLeft, top + box.clientTop];
      if (getComputedStyle(box).overflow !== "visible") boxes.push({ left: x, top: y, right: x + box.clientWidth, bottom: y + box.clientHeight });
    }
    return r.width > 0 && !(boxes.every((b) => r.left >= b.left - 0.5 && r.right <= b.right + 0.5 && r.top >= b.top - 0.5
      && r.bottom <= b.bottom + 0.5) && [[2, 2], [1, 1], [3, 1], [1, 3], [3, 3]].every(([x, y]) =>
      element.contains(document.elementFromPoint(r.left + (x * r.width) / 4, r.top + (y * r.height) / 4))));
  }).map((part) => (part === caret ? "caret" : part.id || part.className));
}

// Opened at a step, or with no address, a first visit, over three presses of
// Next, after a program is tapped or the questions answered, or the tour's
// steps taken to an answer (the memo's probe, good-suffix's worked case at 9, its report). On the 68-character text the pair stands past a
// phone's width, and each report decides at its 18th line.
const report = query(`${"z".repeat(16)}q`.repeat(4), "qbcdefghijklmnopq");
const STAGES = [[360, 640, "", "tap"], [1366, 768, "", "click"], [1100, 900, "good-suffix/4", "click"], [1920, 1080, "prefix-overlap-memo/6", "click"],
  [1366, 768, "last-occurrence/1?mode=predict", "ArrowRight", "7"], [360, 640, "prefix-overlap-memo/6", "tap", "good-suffix"],
  [390, 844, `good-suffix/7?${report}`, "tap"],
  [360, 640, `prefix-overlap-memo/1?mode=predict&${query("abaxabax", "abab")}`, "ArrowRight", "Yes 1"],
  [360, 640, "prefix-overlap-memo/1?mode=tour", "ArrowRight", "#tour-next #tour-choices>[data-choice=new] b=1"],
  [1366, 768, "good-suffix/1?mode=tour", "ArrowRight",
    "#tour-next 1 #tour-next #tour-choices>[data-choice=one] #tour-next 6 #tour-next #tour-choices>[data-choice=copy]"]];
test("the stage: everything one step needs wholly in view, Next kept in place", async () => {
  for (const [width, height, address, how, then = ""] of STAGES) {
    const phone = width < 500;
    const page = await (await browser.newContext({ viewport: { width, height }, hasTouch: phone, isMobile: phone })).newPage();
    await page.goto(`${pageUrl}#${address}`);
    await page.waitForFunction((k) => demos.state.k === k && document.querySelector("#map-box:not([aria-busy]) [data-step]"),
      Number(address.split(/[/?]/)[1] ?? 1));
    const next = await page.locator("#next").boundingBox();
    // Measured once the step shown is drawn and painted, never mid-draw on a busy machine.
    const stage = async () => {
      await page.waitForFunction(() => !document.querySelector("#map-box[aria-busy]")
        && new RegExp(`^Comparison ${demos.state.k}\\D`).test(document.getElementById("status").textContent));
      await page.evaluate(() => new Promise((painted) => requestAnimationFrame(() => requestAnimationFrame(painted))));
      return [await page.evaluate(outOfView), await page.locator("#next").boundingBox()];
    };
    assert.deepEqual(await stage(), [[], next], `${width}x${height} ${address}`);
    for (let press = 1; press <= 3; press++) {
      await (how === "ArrowRight" ? page.keyboard.press(how) : page.locator("#next")[how]());
      assert.deepEqual(await stage(), [[], next], `${width}x${height} ${address}, press ${press}`);
    }
    for (const answer of then.split(" ").filter(Boolean)) {
      if (PROGRAMS.includes(answer)) await page.tap(`#programs a[href="#${answer}"]`).then(() => shown(page, answer, 1));
      else if (answer === "No" || answer === "Yes") await page.click(`#table-${answer.toLowerCase()}`);
      else if (answer.startsWith("#")) await page.$eval(answer, (button) => button.click()); // not scrolled to
      else if (answer.startsWith("b=")) await page.fill("#tour-border", answer.slice(2)).then(() => page.press("#tour-border", "Enter"));
      else await page.fill("#guess", answer).then(() => page.press("#guess", "Enter"));
    }
    assert.deepEqual((await stage())[0], [], `${width}x${height} ${address}, then ${then}`);
    await page.context().close();
  }
});

// Each demonstration's table built by hand: its keys in order with their
// values, worked out apart; an entry first given a wrong value; and the
// entry consulted at a mismatch.
const BUILT = [
  ["last-occurrence", [["a", 6], ["b", 5], ["d", -1], ["c", 4]], ["a", 5], 3, "d"],
  ["good-suffix", [["4", 2], ["3", 4], ["2", 4], ["1", 4], ["0", 4]], ["4", 0], 4, "2"],
  ["prefix-overlap", [["1", 0], ["2", 0], ["3", 1], ["4", 0], ["5", 1]], ["3", 0], 6, "5"],
  ["prefix-overlap-memo", [["0", -1], ["1", -1], ["2", -1], ["3", 1], ["4", -1], ["5", 1]], ["3", -1], 6, "5"],
];
test("building the tables: each entry graded by the program", async () => {
  const { page, errors } = await open("naive-rtl/1?mode=build");
  assert.ok(await page.isDisabled("#build"));
  assert.match(await page.textContent("#build-box"), /naive-rtl consults no table/);
  for (const [name, entries, [wrongKey, wrong], k, consulted] of BUILT) {
    await page.goto(`${pageUrl}#${name}/${k}?mode=build`);
    await shown(page, name, k);
    const keyed = (key) => page.locator(`#build-table input[data-key="${key}"]`);
    const give = (key, value) => keyed(key).fill(String(value)).then(() => keyed(key).press("Enter"));
    const [score, feedback] = [() => page.textContent("#build-score"), () => page.textContent("#build-feedback")];
    assert.deepEqual(await page.$$eval("#build-table input", (inputs) => inputs.map((input) => input.dataset.key)),
      entries.map(([key]) => key));
    assert.deepEqual(await page.$$eval(".consulted", (marked) => marked.map((input) => input.dataset.key)), [consulted]);
    assert.equal(await score(), `0 of ${entries.length} entries right`);
    const held = String(entries.find(([key]) => key === consulted)[1]); // withheld until it is answered
    // Nor given away by the status's move, the evidence or the report's deciding line, the code lit after the
    // rule's call, or the map's words.
    await page.waitForSelector("#source .acting");
    const givenAway = () => page.evaluate((k) => [/moved/.test(document.getElementById("status").textContent),
      document.querySelector("#after .decisive, #block .evidence") !== null, document.querySelectorAll("#source .acting").length > 3,
      !document.querySelector(`#map [data-step="${k}"]`).ariaLabel.endsWith("waits for the entry you are building")], k);
    // A first answer wrong (good-suffix's out of range) is graded with its reason; text that is no number is
    // refused; only first answers count.
    await give(wrongKey, wrong);
    const value = entries.find(([key]) => key === wrongKey)[1];
    assert.ok((await feedback()).startsWith(`Not right: `) && (await feedback()).includes(` is ${value}, not ${wrong}. `));
    assert.deepEqual(await keyed(wrongKey).evaluate((input) => [input.className, input.getAttribute("aria-invalid")]),
      ["wrong", "true"]);
    await give(entries[1][0], "x");
    assert.match(await feedback(), /"x" is not a whole number; type a whole number\.$/);
    assert.equal(await keyed(entries[1][0]).getAttribute("aria-invalid"), "true");
    assert.equal(await score(), `0 of ${entries.length} entries right`);
    assert.ok(!(await page.textContent("#why")).includes(held), await page.textContent("#why"));
    assert.deepEqual(await givenAway(), [false, false, false, false], name);
    for (const [key, value] of entries) await give(key, value);
    assert.ok((await page.textContent("#why")).includes(held), await page.textContent("#why"));
    assert.deepEqual(await givenAway(), [true, name !== "last-occurrence", true, true], name);
    assert.ok((await feedback()).startsWith("Right"), await feedback());
    assert.equal(await score(), `${entries.length - 1} of ${entries.length} entries right`);
  }
  assert.deepEqual(errors, []);
});

// The program's own code. Every statement the page lights stands once in the
// files shown, and each line shown is the file's own. The lines lit, beyond
// the block's print and comparison, at steps worked out by hand: at memo's
// comparison 6 the first MaxOverlap call scans "abaca" and stores entry 5,
// the second reads it; at 8 both scan "a".
const [lastPos, call, test_, byBorder] = ["int d = j - findLastPos(pattern, text[s + j]);",
  "shift = goodSuffixShift(pattern, j);", "if (length == MaxOverlap(prefix))", "shift = length - MaxOverlap(prefix);"];
const LIT = [["naive-rtl", 1, ["j--;"]], ["naive-rtl", 4, ["s++;"]], ["last-occurrence", 3, [lastPos, "s += d;"]],
  ["last-occurrence", 11, [lastPos, "s += 1;"]], ["good-suffix", 4, [call, "return m - k;"]],
  ["good-suffix", 5, ["int shift = 1;"]], ["good-suffix", 9, [call, "return m - k - g;"]],
  ["prefix-overlap", 14, [test_, "shift = 1;"]], ["prefix-overlap", 20, ["j++;", "return s;"]],
  ["prefix-overlap-memo", 6, [test_, byBorder, "return KMPFailureF[L];", "KMPFailureF[L] = p;"]],
  ["prefix-overlap-memo", 8, [test_, byBorder]]];
test("the program's own code, with the lines that ran lit", async () => {
  const { page, errors } = await open("naive-rtl");
  for (const [name, k, lit] of LIT) {
    await page.goto(`${pageUrl}#${name}/${k}`);
    await shown(page, name, k);
    await page.waitForSelector(`#source[data-program="${name}"] .acting`, { state: "attached" });
    const view = await page.evaluate((statements) => {
      const code = (line) => line.textContent.replace(/\/\/.*$/, "").trim(); // without a comment
      return {
        counts: statements.map((statement) => `${statement} ${[...document.querySelectorAll("#source [data-line]")]
          .filter((line) => code(line) === statement).length}`),
        files: [...document.querySelectorAll("#source [data-file]")].map((file) => [file.dataset.file,
          [...file.querySelectorAll("[data-line]")].map((line, i) => `${line.dataset.line - i}${line.textContent}`)]),
        lit: [...document.querySelectorAll("#source .acting[aria-current]")].map(code).sort(),
      };
    }, Object.values(DESCRIBED[name].code.lines));
    assert.deepEqual(view.counts, view.counts.map((count) => count.replace(/\d+$/, "1")), name);
    for (const [file, lines] of view.files) {
      assert.deepEqual(lines, readFileSync(new URL(`../${file}`, tests), "utf8").split("\n").slice(0, -1)
        .map((line) => `1${line}`), file);
    }
    assert.deepEqual(view.lit, ["printAlignment(text, pattern, s, j);", "if (pattern[j] == text[s + j]) {", ...lit].sort(),
      `${name}, comparison ${k}`);
  }
  // At the memo's comparison 6 on a short screen kmp.cpp's lines 16 to 25, between the comparison
  // and the test, are folded into one line, the lines kept hidden in place; Enter shows them.
  await page.setViewportSize({ width: 1280, height: 600 });
  await page.goto(`${pageUrl}#prefix-overlap-memo/6`);
  await shown(page, "prefix-overlap-memo", 6);
  const folded = () => page.$$eval("#source [data-line][hidden]", (lines) => lines.map((line) => line.dataset.line).join());
  assert.deepEqual([await page.textContent("#source .fold"), await folded()], ["⋯ 10 lines folded, lines 16 to 25",
    "16,17,18,19,20,21,22,23,24,25"]);
  await page.focus("#source .fold");
  await page.keyboard.press("Enter");
  assert.deepEqual([await page.locator("#source .fold").count(), await folded()], [0, ""]);
  assert.deepEqual(errors, []);
});

// In a course: the page framed by a SPLICE host (host.html), and the SCORM package's page launched
// by scorm-again's runtime, from one origin; on good-suffix two shifts answered, the first right.
// In a course: good-suffix's exercise, its shift at 4 answered 6 (the rule without its prefix phase) and at 5
// right. Only the assignment is reported, each first answer an interaction; the browser keeps no record.
test("in a course: the assignment alone reported, each first answer an interaction, nothing kept in the browser", async () => {
  const pkg = mkdtempSync(join(tmpdir(), "scorm-"));
  execFileSync("cmake", ["-E", "tar", "xf", fileURLToPath(new URL("../scorm.zip", pageUrl))], { cwd: pkg });
  const sco = /href="([^"]+)"/.exec(readFileSync(join(pkg, "imsmanifest.xml"), "utf8"))[1];
  const context = await browser.newContext();
  await context.route("http://course.test/**", (route) => route.fulfill({ path: ((path) => (path.startsWith("/web/")
    ? join(pkg, path) : fileURLToPath(new URL(`.${path}`, import.meta.url))))(new URL(route.request().url()).pathname) }));
  // The host's messages and commits, and the page's address, shifts answered and status once it
  // shows `address`, where a state restored takes it.
  async function launch(query, { answers = [], address = "#good-suffix/1?mode=predict&embed=1", then } = {}) {
    const page = await context.newPage();
    await page.goto(`http://course.test/host.html?${new URLSearchParams({ page: `${sco}${address.split("?")[0] === "#good-suffix/1" ? "#good-suffix/1?mode=predict&embed=1" : address}`, ...query })}`);
    const frame = page.frames()[1];
    await frame.waitForFunction((at) => demos.state.loading === null && location.hash === at, address);
    // A state may come from the page's parent alone: one the page posts itself is no host's.
    await frame.evaluate(() => new Promise((done) => { addEventListener("message", () => setTimeout(done), { once: true });
      postMessage({ subject: "SPLICE.getState.response", state: '{"page":"string-matching-demos","address":"#naive-rtl/1?mode=build"}' }, "*"); }));
    for (const guess of answers) {
      while (!(await frame.isVisible("#guess"))) await frame.click("#next");
      await frame.fill("#guess", String(guess)).then(() => frame.press("#guess", "Enter"));
    }
    await page.waitForFunction((n) => Object.keys(window.committed?.interactions ?? { n }).length >= n
      || messages.filter((message) => message.subject.endsWith("State")).length > n, answers.length);
    await then?.(frame);
    return [await page.evaluate(() => [messages, window.committed]), await frame.evaluate(() => [location.hash,
      [...demos.state.predict?.shifts.keys() ?? []], document.querySelector("#status").textContent, document.querySelector("img"),
      Object.keys(localStorage), document.getElementById("tour").textContent])];
  }
  const [[messages], [address, asked]] = await launch({}, { answers: [6, 5] });
  const [getState, ...reports] = messages.filter((message) => message.subject.startsWith("SPLICE."));
  assert.deepEqual([getState.subject, reports.length, messages.some((message) => message.height > 100)], ["SPLICE.getState", 2, true]);
  assert.deepEqual(reports[1].state.interactions.map(({ id, right, slip }) => [id, right, slip]),
    [["good-suffix-predict-4", false, "slip-no-prefix-phase"], ["good-suffix-predict-5", true, null]]);
  assert.deepEqual((await launch({ state: JSON.stringify(reports[1].state), object: "" }, { address }))[1].slice(0, 2), [address, asked]);
  assert.deepEqual((await launch({ state: JSON.stringify(reports[1].state).replace("good-suffix/", "<img src=x>") }))[1].slice(2, 4),
    ["Your saved work could not be restored: this is a fresh start.", null]);
  // SCORM: opened and left, incomplete; another program's answers not reported; the browser's records, as
  // another learner left them, neither read nor written.
  await context.addInitScript(() => localStorage.setItem("tour", '{"done":true,"results":{}}'));
  assert.equal((await launch({ scorm: "" }))[0][1].core.lesson_status, "incomplete");
  const [[, committed], [, , , , stored, tour]] = await launch({ scorm: "" }, { answers: [6, 5], then: async (frame) => {
    await frame.evaluate(() => { location.hash = "#last-occurrence/1?mode=predict&embed=1"; });
    await frame.waitForFunction(() => demos.state.name === "last-occurrence" && demos.state.loading === null);
    while (!(await frame.isVisible("#guess"))) await frame.click("#next");
    await frame.fill("#guess", "5").then(() => frame.press("#guess", "Enter"));
  } });
  assert.deepEqual([committed.core.score.raw, committed.core.lesson_status, JSON.parse(committed.suspend_data).address, stored],
    [String(Math.round(reports[1].score * 100)), "incomplete", reports[1].state.address, ["tour"]]);
  assert.equal(tour, "Take the tour");
  assert.deepEqual(Object.values(committed.interactions).map((one) => [one.id, one.result, one.objectives[0]?.id ?? null]),
    [["good-suffix-predict-4", "wrong", "slip-no-prefix-phase"], ["good-suffix-predict-5", "correct", null]]);
  assert.deepEqual((await launch({ scorm: "", resume: committed.suspend_data }, { address }))[1].slice(0, 2), [address, asked]);
  await context.close();
});

// The catalogs: each language has English's message ids, each message English's placeholders, and
// each plural message every category of the language's plural rules over 0 to 1000.
// Each language on a phone, over viewing, predict's feedback, practice's menu, the tour's panel and the chart:
// nothing wider than the screen nor a step button's word cut, no case's id, no English "border" in a formula,
// no space after a Chinese full stop; in Arabic, every figure, sign and piece of code reads left to right, as
// its characters' positions on the screen show.
const LOOKS = ["prefix-overlap/6", "last-occurrence/3?mode=predict", "last-occurrence/1?mode=practice&case=left&seed=9",
  "good-suffix/1?mode=tour"];
test("each language on a phone: nothing overflows, and in Arabic figures and code read left to right", async () => {
  const errors = [];
  for (const lang of ["en", "es", "zh-Hans", "ar"]) {
    const page = await (await browser.newContext({ viewport: { width: 360, height: 640 }, hasTouch: true, isMobile: true })).newPage();
    page.on("pageerror", (error) => errors.push(error.message));
    for (const look of LOOKS) {
      await page.goto(`${pageUrl}#${look}${look.includes("?") ? "&" : "?"}lang=${lang}`);
      await page.waitForFunction(() => demos.state.k > 0 && demos.state.loading === null
        && document.querySelector("#growth-chart polyline") && document.querySelector("#map-box:not([aria-busy])"));
      if (look.includes("tour")) await page.click("#tour-next");
      while (/predict|tour/.test(look) && !(await page.isVisible("#guess"))) await page.click("#next");
      if (/predict|tour/.test(look)) await page.fill("#guess", "1").then(() => page.press("#guess", "Enter"));
      const seen = await page.evaluate(() => {
        const ltr = (element) => { // its characters, line by line, from left to right
          const at = [];
          for (const node of element.querySelectorAll ? [...element.childNodes].filter((one) => one.nodeType === 3) : []) {
            for (let i = 0; i < node.length; i++) {
              const box = new Range();
              [box.setStart(node, i), box.setEnd(node, i + 1)];
              const { left, top, width } = box.getBoundingClientRect();
              if (width && node.data[i] !== " ") at.push([Math.round(top), left]);
            }
          }
          return at.every(([top, left], i) => i === 0 || at[i - 1][0] !== top || at[i - 1][1] < left);
        };
        // A sign before a figure, or a colon after one, in any text shown: left of it, or right.
        const signs = () => {
          const walk = document.createTreeWalker(document.getElementById("stage"), NodeFilter.SHOW_TEXT);
          const wrong = [];
          for (let node = walk.nextNode(); node; node = walk.nextNode()) {
            for (const { index } of node.data.matchAll(/-\d|\d:/g)) {
              const [one, two] = [index, index + 1].map((i) => { const box = new Range(); box.setStart(node, i); box.setEnd(node, i + 1); return box.getBoundingClientRect(); });
              if (one.width && two.width && one.top === two.top && one.left > two.left) wrong.push(node.data);
            }
          }
          return wrong;
        };
        const chart = [...document.querySelectorAll("#growth-chart text")].every((text) => text.getNumberOfChars() < 2
          || /[^ -~]/.test(text.textContent) || text.getExtentOfChar(0).x < text.getExtentOfChar(1).x);
        return [document.documentElement.scrollWidth > innerWidth, [...document.querySelectorAll("#steps button")]
          .filter((button) => button.scrollWidth > button.clientWidth).length, [...document.querySelectorAll("#practice-case option")]
          .filter((option) => option.textContent.startsWith(option.value)).length, [...document.querySelectorAll("#why bdi")]
          .some((formula) => /=.*border|border.*=/.test(formula.textContent)),
        /。 /.test(document.body.innerText), [...document.querySelectorAll("bdi[dir=ltr], code, kbd")]
          .filter((element) => element.checkVisibility() && /[-+:\d]/.test(element.textContent) && !ltr(element))
          .map((element) => element.textContent), chart, signs()];
      });
      assert.deepEqual(seen, [false, 0, 0, false, false, [], true, []], `${lang} ${look}`);
    }
    await page.context().close();
  }
  assert.deepEqual(errors, []);
});

test("the catalogs: English's messages in every language, with its placeholders and the plural forms", () => {
  const folder = new URL("../../web/messages/", import.meta.url);
  const catalogOf = (language) => JSON.parse(readFileSync(new URL(`${language}.json`, folder), "utf8"));
  const shape = (tokens, found = { names: new Set(), plurals: [] }) => {
    for (const token of tokens) {
      if (token.arg) found.names.add(token.arg);
      if (token.type === "plural") found.plurals.push(token.cases.map((one) => one.key));
      for (const { tokens: inner } of token.cases ?? []) shape(inner, found);
    }
    return found;
  };
  const english = catalogOf("en");
  const languages = readdirSync(folder).filter((file) => /^[a-z]{2}(-\w+)?\.json$/.test(file)).map((file) => file.slice(0, -5));
  assert.deepEqual(languages.sort(), ["ar", "en", "es", "zh-Hans"]);
  for (const language of languages) {
    const catalog = catalogOf(language);
    const categories = [...new Set(Array.from({ length: 1001 }, (_, n) => new Intl.PluralRules(language).select(n)))];
    assert.deepEqual(Object.keys(catalog), Object.keys(english), language);
    for (const [id, message] of Object.entries(catalog)) {
      const [mine, theirs] = [shape(parse(message)), shape(parse(english[id]))];
      assert.deepEqual([...mine.names].sort(), [...theirs.names].sort(), `${language} ${id}`);
      for (const keys of mine.plurals) assert.deepEqual(categories.filter((one) => !keys.includes(one)), [], `${language} ${id}`);
    }
  }
});

// The pseudo-language, English accented, bracketed and longer, stands in Spanish's place: each mode
// stepped in it, no word shown or said outside translate="no" is English. The programs' output is
// the same bytes in every language.
test("every word the page shows or says is a message; the programs' output is the same in every language", async () => {
  const folder = mkdtempSync(join(tmpdir(), "pseudo-"));
  cpSync(fileURLToPath(new URL(".", pageUrl)), folder, { recursive: true });
  cpSync(fileURLToPath(new URL("../messages-pseudo.js", pageUrl)), join(folder, "messages-es.js"));
  cpSync(fileURLToPath(new URL("../index-pseudo.html", pageUrl)), join(folder, "index.html"));
  const page = await browser.newPage();
  const english = () => page.evaluate(() => {
    const words = [...document.querySelectorAll("body *")].filter((element) => element.getClientRects().length
      && !element.closest("[translate='no']")).flatMap((element) => [...element.childNodes]
      .filter((node) => node.nodeType === Node.TEXT_NODE).map((node) => node.data));
    const said = [...document.querySelectorAll("[aria-label], [title], [data-name]")]
      .flatMap((element) => ["aria-label", "title", "data-name"].map((name) => element.getAttribute(name) ?? ""));
    return [document.title, ...words, ...said].filter((text) => /[A-Za-z]/.test(text));
  });
  const visit = async (hash, then = async () => {}) => {
    await page.goto(`${pathToFileURL(join(folder, "index.html"))}#${hash}${hash.includes("?") ? "&" : "?"}lang=es`);
    await page.waitForSelector("#map-box:not([aria-busy])", { state: "attached" });
    await then();
    assert.deepEqual(await english(), [], hash);
  };
  await visit("good-suffix/9");
  await visit("good-suffix/1?text=xxxxabxxxxxx&pattern=yabyab&mode=predict", async () => {
    for (let k = 1; k < 3; k++) await page.click("#next");
    await page.fill("#guess", "6");
    await page.press("#guess", "Enter");
    await page.waitForSelector("#feedback [data-slip]");
  });
  await visit("last-occurrence/3?mode=build", () => page.fill("#build-entries input", "4").then(() => page.press("#build-entries input", "Enter")));
  await visit("good-suffix/1?mode=practice&case=prefix&seed=7", () => page.keyboard.press("?"));
  await visit("naive-rtl/1?text=a%01&pattern=a");
  for (const language of ["es", "zh-Hans", "ar"]) {
    for (const name of PROGRAMS) {
      await page.goto(`${pageUrl}#${name}?lang=${language}`);
      await page.waitForFunction((name) => demos.state.name === name && demos.state.loading === null, name);
      assert.equal(await page.textContent("#output"), readFileSync(new URL(`expected/${name}.txt`, tests), "utf8"), language);
    }
  }
  await page.close();
});
