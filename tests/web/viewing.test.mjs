// Viewing a run: for each program, the whole output is its expected file,
// both from its main and from the page's entry on its text and pattern, and
// stepping by keys and by links shows the right block, the lines printed
// after it, and the pair in the caret's column. On a learner's own input the
// programs report what a plain scan finds, in well-formed blocks; bad input
// is refused with a message; links carry any allowed text. The map, the
// controls, what an opening shows, and how the work grows.
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { randomText } from "../../web/src/views/families.js";
import { pageUrl, blocksOf, reported, browser, open, shown, checkSteps } from "./support.mjs";
import { tests, PROGRAMS, query, known, INPUTS } from "./programs.mjs";

const axe = createRequire(import.meta.url).resolve("axe-core/axe.min.js");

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
    assert.deepEqual(view.memo, known(name).firstTable);
    assert.deepEqual(
      [await page.inputValue("#text"), await page.inputValue("#pattern")],
      [text, pattern],
    );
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
    for (const [width, colorScheme] of [
      [1100, "light"],
      [360, "light"],
      [360, "dark"],
      [1366, "dark"],
    ]) {
      await page.setViewportSize({ width, height: 740 });
      await page.emulateMedia({ colorScheme });
      const { violations } = await page.evaluate(() => window.axe.run({ preload: false }));
      assert.deepEqual(
        violations.map((v) => `${v.id}: ${v.nodes.map((node) => node.target)}`),
        [],
        `${width} px, ${colorScheme}`,
      );
    }
    assert.deepEqual(errors, []);
  });
}

// Own inputs (programs.mjs' INPUTS), each shown by one program: every program reports the
// occurrences a plain scan finds, in well-formed blocks, and the page reads them right.
test("own text and pattern", async (t) => {
  const [first, text, pattern] = INPUTS[0];
  const { page, errors, ms: opened } = await open(`${first}/1?${query(text, pattern)}`);
  t.diagnostic(`a link to one's own input: opened ${opened.toFixed(0)} ms after navigation`);
  for (const [name, text, pattern, table = null] of INPUTS) {
    await page.goto(`${pageUrl}#${name}/1?${query(text, pattern)}`);
    const { table: rows, status } = await shown(page, name, 1);
    const scan = [...text].map((_, s) => s).filter((s) => text.startsWith(pattern, s));
    for (const [i, program] of PROGRAMS.entries()) {
      const output = await page.evaluate(
        (args) => demos.runEntry(...args).then((run) => run.output),
        [program, text, pattern],
      );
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

  // Budget: the largest input and its table, shown by the program with a
  // table beside each step, and 1,000 runs in a row.
  const largest = ["a".repeat(80), `${"a".repeat(39)}b`];
  const tabled = PROGRAMS.find((name) => known(name).firstTable);
  const [ms, drawn] = await page.evaluate(
    async (address) => {
      const start = performance.now();
      let shown;
      const table = document.getElementById("side-by-side");
      new MutationObserver(
        () => table.hasAttribute("aria-busy") || (shown ??= performance.now()),
      ).observe(table, { attributeFilter: ["aria-busy"] });
      location.hash = address;
      const map = document.getElementById("map-box");
      while (shown === undefined || map.hasAttribute("aria-busy"))
        await new Promise((resolve) => setTimeout(resolve, 5));
      return [shown - start, performance.now() - shown];
    },
    `#${tabled}/1?${query(...largest)}`,
  );
  assert.deepEqual(
    (await shown(page, tabled, 1)).table.map((row) => row[1]),
    PROGRAMS.map((name) => String(known(name).largest)),
  );
  t.diagnostic(
    `80 and 40 characters: run and table shown in ${ms.toFixed(0)} ms, its map of 1,640 ` +
      `comparisons whole ${drawn.toFixed(0)} ms later`,
  );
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
  t.diagnostic(
    `a step shown, with its explanation, marks, memo table, map and code, in ${step.toFixed(1)} ms`,
  );
  for (const program of PROGRAMS) {
    const heap = await page.evaluate(
      async ([program, text, pattern]) => {
        const { module } = (await demos.runEntry(program, text, pattern)).program;
        const first = module._sbrk(0);
        for (let i = 0; i < 999; i++) await demos.runEntry(program, text, pattern);
        return [first, module._sbrk(0)];
      },
      [program, ...largest],
    );
    assert.equal(heap[1], heap[0], `${program}: the heap's end after 1 and 1,000 runs`);
  }
  assert.deepEqual(errors, []);
});

test("bad input is refused and runs nothing; any allowed text round-trips in links", async () => {
  const { page, errors } = await open("good-suffix/3");
  const before = await shown(page, "good-suffix", 3);
  for (const [text, pattern, message] of [
    ["abc", "", "Pattern: it is empty"],
    ["a".repeat(81), "a", "Text: 81 characters"],
    ["abc", "a\tb", "pattern[1] is U+0009"],
    [
      "naïve",
      "a".repeat(81),
      'text[2] is "ï" (U+00EF), which is not printable ASCII' +
        " (space to ~). Pattern: 81 characters",
    ],
  ]) {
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
  assert.deepEqual(
    [await page.inputValue("#text"), await page.inputValue("#pattern")],
    [text, pattern],
  );
  assert.ok(view.block.startsWith(`T: ${text}\n`));
  assert.equal(await page.locator("main b, main img").count(), 0);
  assert.equal(await page.textContent("#input-error"), "");

  for (const [hash, name, k, notice] of [
    ["no-such", "naive-rtl", 1, 'no program "no-such"'],
    ["%E0/2", "naive-rtl", 2, 'no program "%E0"'],
    ["good-suffix/0", "good-suffix", 1, 'no comparison "0"'],
    ["good-suffix/99", "good-suffix", 14, 'no comparison "99"'],
    ["good-suffix/next?text=%E0&pattern=%", "good-suffix", 1, 'no comparison "next"'],
  ]) {
    await page.goto(`${pageUrl}#${hash}`);
    const view = await shown(page, name, k);
    assert.ok(view.notice.includes(notice), `${hash}: ${view.notice}`);
  }
  // A run with no comparison still shows its program's code, with no line lit.
  await page.goto(`${pageUrl}#last-occurrence/1?${query("", "a")}`);
  await page.waitForFunction(
    () => document.querySelector("#source h3")?.textContent === "rtl/last-occurrence.cpp",
  );
  assert.equal(await page.locator("#source .acting").count(), 0);
  assert.deepEqual(errors, []);
});

// Keys on good-suffix's map, right to left within an alignment, worked out
// by hand: each key and the comparison it moves to. Its alignments: s = 0
// compares text[5] to text[2] (1 to 4), s = 4 text[9] (5), s = 5 text[10]
// (6), s = 6 text[11] to text[9] (7 to 9), and so on to comparison 14.
const MOVES = [
  ["ArrowRight", 1],
  ["ArrowLeft", 2],
  ["ArrowLeft", 3],
  ["ArrowLeft", 4],
  ["ArrowLeft", 4],
  ["ArrowDown", 5],
  ["ArrowDown", 6],
  ["ArrowDown", 8],
  ["ArrowLeft", 9],
  ["ArrowRight", 8],
  ["ArrowRight", 7],
  ["ArrowRight", 7],
  ["ArrowUp", 6],
  ["ArrowUp", 5],
  ["ArrowUp", 1],
  ["ArrowUp", 1],
  ["End", 14],
  ["ArrowDown", 14],
  ["Home", 1],
  ["ArrowLeft", 2],
];
test("the map: a grid of comparisons by shift and index, each named, and opens them", async () => {
  const { page, errors } = await open("naive-rtl");
  const current = () =>
    page.$$eval("#map [aria-current]", (cells) => cells.map((cell) => Number(cell.dataset.step)));
  for (const name of ["naive-rtl", "good-suffix"]) {
    const expected = readFileSync(new URL(`expected/${name}.txt`, tests), "utf8");
    const [text, pattern] = expected.split("\n").map((line) => line.slice(3));
    const blocks = blocksOf(expected, text, pattern);
    await page.goto(`${pageUrl}#${name}/1`);
    await shown(page, name, 1);
    // The map laid out: a column for each text character, and its cells drawn with a width.
    await page.waitForFunction(
      (n) =>
        document.querySelectorAll("#map-head .map-text").length === n &&
        document.querySelector("#map [data-step]")?.getBoundingClientRect().width > 0,
      text.length,
    );
    // Where each comparison's cell stands: the text column under its centre,
    // the row that holds it; what it is named; what each row found; and that
    // every line is one height, whatever the fonts.
    const map = await page.evaluate(() => {
      const box = (element) => element.getBoundingClientRect();
      const columns = [...document.querySelectorAll("#map-head .map-text")].map(box);
      const rows = [...document.querySelectorAll("#map [role=row]")];
      const rowOf = (element) => rows.findIndex((row) => row.contains(element));
      const columnOf = ({ left, right }) =>
        columns.findIndex((c) => c.left <= (left + right) / 2 && (left + right) / 2 < c.right);
      return {
        grid: document.getElementById("map").getAttribute("role"),
        heights: new Set(
          [...rows, ...document.querySelectorAll("#map-head .map-columns")].map(
            (row) => box(row).height,
          ),
        ).size,
        shifts: rows.map((row) =>
          [...row.querySelectorAll("[role=rowheader]")]
            .map((header) => `${header.textContent}: ${header.getAttribute("aria-label")}`)
            .join(),
        ),
        cells: [...document.querySelectorAll("#map [data-step]")]
          .map((cell) => [
            Number(cell.dataset.step),
            rowOf(cell),
            columnOf(box(cell)),
            cell.classList.contains("match") ? "match" : "mismatch",
            `${cell.getAttribute("role")} ${cell.getAttribute("aria-label").split(";")[0]}`,
          ])
          .sort((a, b) => a[0] - b[0]),
        found: [...document.querySelectorAll("#map .map-found")].map((f) => [
          rowOf(f),
          f.textContent,
        ]),
      };
    });
    const shifts = blocks.map((block) => block.s).filter((s, i, all) => s !== all[i - 1]);
    const found = reported(blocks, pattern);
    assert.deepEqual([map.grid, map.heights], ["grid", 1]);
    assert.deepEqual(
      map.shifts,
      shifts.map((s) => `s = ${s}: shift ${s}${found.includes(s) ? `, found at ${s}` : ""}`),
    );
    assert.deepEqual(
      map.cells,
      blocks.map(({ s, j, same }, i) => [
        i + 1,
        shifts.indexOf(s),
        s + j,
        same ? "match" : "mismatch",
        `gridcell comparison ${i + 1}: pattern[${j}] "${pattern[j]}", ` +
          `text[${s + j}] "${text[s + j]}", ${same ? "match" : "mismatch"}`,
      ]),
    );
    assert.deepEqual(
      map.found,
      found.map((s) => [shifts.indexOf(s), `found at ${s}`]),
    );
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
    assert.deepEqual(
      await page.$$eval("#map [tabindex='0']", (cells) => cells.map((cell) => cell.dataset.step)),
      [String(k)],
      key,
    );
    assert.equal(await page.evaluate(() => document.activeElement.dataset.step), String(k), key);
  }
  await page.keyboard.press("Enter");
  await shown(page, "good-suffix", 2);
  assert.deepEqual(await current(), [2]);
  assert.deepEqual(errors, []);
});

test("controls stay put; keys press the focused button or leave scroll boxes alone", async () => {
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
const ELSEWHERE = [
  ["good-suffix/1", (page) => page.click('#programs a[href="#good-suffix"]'), "abcbab"],
  [
    "naive-rtl/1?text=abab&pattern=ab",
    (page) => page.fill("#text", "abab").then(() => page.press("#pattern", "Enter")),
    "ab",
  ],
  ["naive-rtl/1?mode=predict", (page) => page.click("#predict"), "CTTACTTAC"],
];
// A module slow to arrive holds, and one that fails to start fails, until released.
const SABOTAGED = [
  ["good-suffix", "hold"],
  ["last-occurrence", "fail"],
];
test("an opening shows what was asked: while playing, a module loading, or failed", async () => {
  for (const [address, go, pattern] of ELSEWHERE) {
    const { page, errors } = await open("naive-rtl/5");
    await page.fill("#pattern", "ab");
    await page.click("#play");
    const entries = await page.evaluate(() => history.length);
    await go(page);
    await page.waitForFunction(
      (address) =>
        location.hash === `#${address}` &&
        demos.state.timer === null &&
        demos.state.name === address.split("/")[0] &&
        !document.getElementById("status").textContent.startsWith("Loading"),
      address,
    );
    assert.equal(await page.evaluate(() => history.length), entries + 1, address);
    assert.equal(await page.inputValue("#pattern"), pattern, address);
    assert.deepEqual(errors, []);
  }
  for (const [name, how] of SABOTAGED) {
    const page = await browser.newPage();
    await page.addInitScript(
      ([factory, how]) => {
        let real;
        const held = new Promise((resolve) => {
          window.release = () => {
            how = null;
            resolve();
          };
        });
        Object.defineProperty(window, factory, {
          configurable: true,
          set: (made) => {
            real = made;
          },
          get: () => (options) =>
            how === "fail"
              ? Promise.reject(new Error("no memory"))
              : held.then(() => real(options)),
        });
      },
      [`demo_${name.replaceAll("-", "_")}`, how],
    );
    await page.goto(`${pageUrl}#naive-rtl/3`);
    await page.waitForFunction(() =>
      document.getElementById("status").textContent.startsWith("Comparison 3 "),
    );
    await page.click(`#programs a[href="#${name}"]`);
    if (how === "hold") await page.click("#next");
    else
      await page.waitForFunction(() =>
        /could not be loaded \(no memory\)/.test(document.getElementById("status").textContent),
      );
    assert.equal(await page.textContent("#program"), how === "hold" ? name : "naive-rtl");
    await page.evaluate(() => window.release());
    if (how === "fail") await page.click(`#programs a[href="#${name}"]`);
    await shown(page, name, 1);
    assert.equal(await page.textContent("#program"), name);
    await page.close();
  }
});

// How the work grows: each family's counts, as KNOWN's `growth` gives them.
test("how the work grows: each family's counts from the programs' own blocks", async (t) => {
  const { page, errors } = await open(`naive-rtl/1?${query("abc", "ab")}`);
  // The random family's text, from the formula worked out apart.
  assert.deepEqual(
    [randomText("ab", 16), randomText("abcab", 16)],
    ["aabbbbabaabbaabb", "cbabbcaaaabcaacc"],
  );
  for (const family of ["a-ab", "a-ba", "repeated"]) {
    await page.check(`#growth-family [value=${family}]`);
    await page.waitForSelector("#growth:not([aria-busy]) #growth-table tbody tr");
    const rows = await page.$$eval("#growth-table tbody tr", (trs) =>
      trs.map((tr) => [...tr.cells].map((cell) => Number(cell.textContent))),
    );
    assert.equal(rows.length, 21, family);
    for (const n of Object.keys(known(PROGRAMS[0]).growth[family])) {
      assert.deepEqual(
        rows.find(([length]) => length === Number(n))?.slice(1),
        PROGRAMS.map((name) => known(name).growth[family][n]),
        `${family}, n = ${n}`,
      );
    }
  }
  // Budget: each family drawn for aaaaaaab and for a pattern of 40 characters.
  for (const pattern of ["aaaaaaab", "ab".repeat(20)]) {
    await page.goto(`${pageUrl}#naive-rtl/1?${query("abcabcabcx", pattern)}`);
    await page.waitForSelector("#growth:not([aria-busy]) #growth-table tbody tr");
    const times = [];
    for (const family of ["a-ab", "a-ba", "random", "repeated"]) {
      times.push(
        await page.evaluate(async (family) => {
          let longest = 0;
          const tasks = new PerformanceObserver((list) =>
            list.getEntries().forEach((task) => {
              longest = Math.max(longest, task.duration);
            }),
          );
          tasks.observe({ type: "longtask" });
          const start = performance.now();
          document.querySelector(`#growth-family [value='${family}']`).click();
          while (document.getElementById("growth").hasAttribute("aria-busy"))
            await new Promise((resolve) => setTimeout(resolve, 5));
          const ms = performance.now() - start;
          await new Promise((resolve) => setTimeout(resolve, 50));
          tasks.disconnect();
          return `${family} ${Math.round(ms)} ms (longest task ${Math.round(longest)} ms)`;
        }, family),
      );
    }
    t.diagnostic(`the work's growth for "${pattern}" drawn in: ${times.join(", ")}`);
  }
  assert.deepEqual(errors, []);
});
