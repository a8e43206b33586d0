// The page in a classroom: present mode, stepped by a clicker's keys and
// asking the class each shift without giving it away; and a worksheet, the
// same at every opening, printed to PDF at A4 and Letter, each exercise on
// one page and its key on pages of their own, checked against the runs.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { pageUrl, browser, blocksOf } from "./support.mjs";

const ASK = "What is the next shift?";
const presented = (page, hash) => page.goto(`${pageUrl}#${hash}`)
  .then(() => page.waitForFunction(() => demos.state.run && demos.state.loading === null));

test("present mode: the step alone and large, a clicker's keys, each shift asked before it is shown", async () => {
  const page = await browser.newPage({ viewport: { width: 1280, height: 720 }, colorScheme: "dark" });
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  await presented(page, "naive-rtl/1?mode=predict&present=1");
  assert.deepEqual(await page.evaluate(() => ["nav", "#steps", "#lang", "#predict", "#map-box", "#present"]
    .map((selector) => document.querySelector(selector).checkVisibility())), [false, false, false, false, false, true]);
  const shown = () => page.evaluate(() => {
    const [$, range] = [(id) => document.getElementById(id), new Range()];
    range.selectNodeContents($("ruler")); // its units line is as long as the text's
    return { k: demos.state.k, why: $("why").textContent, rule: $("block").querySelector(".rule")?.textContent ?? null,
      after: $("after-box").hidden, next: demos.state.blocks[demos.state.k]?.s, status: $("status").textContent,
      blank: $("blank").checkVisibility(), wide: Math.max(...[...range.getClientRects()].map((r) => r.width)) / innerWidth,
      fits: document.documentElement.scrollHeight <= innerHeight && document.documentElement.scrollWidth <= innerWidth };
  });
  // Steps 1-3 match; 4, 5 and 6 are mismatches, each moving the pattern by one; b blanks until b again.
  for (const [key, k, as] of [["PageDown", 2], ["ArrowRight", 3], [" ", 4, "asked"], ["PageDown", 4, "shown"],
    ["PageDown", 5, "asked"], ["PageUp", 4, "shown"], ["ArrowLeft", 3], ["End", 57, "asked"], ["Home", 1], ["b", 1, "blank"],
    ["PageDown", 1, "blank"], [".", 1, "blank"], ["b", 1]]) {
    await page.keyboard.press(key);
    const { k: at, why, rule, after, next, status, wide, fits, blank } = await shown();
    assert.ok(at === k && wide >= 0.55 && fits && blank === (as === "blank"), `${key}: ${at} ${wide} ${blank}`);
    if (as === "asked") assert.deepEqual([why, rule, after, status.includes("Next")], [ASK, null, true, false], key);
    else assert.notEqual(why, ASK, key);
    if (as === "shown") assert.ok(rule === "CTTACTTAC" && status.includes(`s = ${next}`) && why.includes("naive"), key);
  }
  assert.equal(await page.evaluate(() => demos.state.predict), null); // nothing graded
  await page.keyboard.press("Escape");
  await page.waitForFunction(() => location.hash === "#naive-rtl/1" && !document.documentElement.classList.contains("present"));
  // Asked, the memo's table stands as the step began; in Arabic the block reads left to right.
  await presented(page, "prefix-overlap-memo/28?mode=predict&present=1&lang=ar");
  assert.deepEqual(await page.evaluate(() => [document.getElementById("why").textContent,
    getComputedStyle(document.getElementById("block-box")).direction, String(demos.state.blocks[27].tableBefore)
      === [...document.querySelectorAll("#memo-entries td")].map((td) => td.textContent).join()]),
  ["ما الإزاحة التالية؟", "ltr", true]);
  assert.deepEqual(errors, []);
  await page.close();
});

// A worksheet's exercises and its key as printed: each exercise's text and
// pattern, and its key's shifts, which its run's blocks give (the last, past
// the text's end, after a final mismatch).
test("a worksheet: the same at every opening, its key from the runs, printed whole on A4 and Letter", async () => {
  const page = await browser.newPage({ colorScheme: "dark" });
  const sheet = "good-suffix?mode=worksheet&case=copy&seed=7&count=12";
  const exercises = [];
  for (const reload of [false, true]) {
    await (reload ? page.reload() : page.goto(`${pageUrl}#${sheet}`));
    await page.waitForSelector("#sheet[aria-busy=false]");
    const lines = await page.$$eval(".sheet-lines", (all) => all.map((pre) => pre.textContent.split("\n").slice(-2)));
    if (reload) assert.deepEqual([lines.length, lines], [12, exercises.map(({ text, pattern }) => [`T: ${text}`, `P: ${pattern}`])]);
    else exercises.push(...lines.map(([t, p]) => ({ text: t.slice(3), pattern: p.slice(3) })));
  }
  for (const exercise of exercises) {
    const { output } = await page.evaluate(({ text, pattern }) => demos.runOn("good-suffix", text, pattern), exercise);
    const blocks = blocksOf(output, exercise.text, exercise.pattern);
    exercise.shifts = blocks.slice(1).map((block) => block.s).filter((s, i) => s !== blocks[i].s);
    exercise.past = !blocks.at(-1).same;
  }
  await page.emulateMedia({ media: "print" });
  assert.deepEqual(await page.evaluate(() => [getComputedStyle(document.body).color, getComputedStyle(document.body).backgroundColor]),
    ["rgb(0, 0, 0)", "rgb(255, 255, 255)"]);
  for (const format of ["A4", "Letter"]) {
    const pdf = await page.pdf({ format });
    const pages = execFileSync("pdftotext", ["-layout", "-", "-"], { input: pdf, encoding: "utf8" }).split("\f");
    const keyFrom = pages.findIndex((text) => text.includes("Answer key"));
    assert.ok(pages[0].includes(`This sheet: ${pageUrl}#good-suffix?`) && !pages.join().match(/Check|Print/), format);
    exercises.forEach(({ text, pattern, shifts, past }, i) => {
      const on = pages.findIndex((text) => new RegExp(`^Exercise ${i + 1}$`, "m").test(text));
      assert.ok(on < keyFrom && [`T: ${text}`, `P: ${pattern}`, "Shifts: s = 0"].every((line) => pages[on].includes(line)),
        `${format}: exercise ${i + 1} whole on page ${on + 1}, before the key on ${keyFrom + 1}`);
      const key = pages.slice(keyFrom).join("").replace(/\s+/g, " ").match(new RegExp(`Exercise ${i + 1}: s = ([\\d, ]+)`))[1]
        .split(", ").map(Number);
      assert.deepEqual(key.slice(0, shifts.length), shifts, `${format}: key ${i + 1}`);
      assert.ok(key.length === shifts.length + (past ? 1 : 0) && (!past || key.at(-1) > text.length - pattern.length));
    });
  }
  await page.close();
});
