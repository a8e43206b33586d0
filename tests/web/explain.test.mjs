// What the page says of a step by the program's own rule, for every program of the list: each shift
// explained by the evidence its rule used (programs.mjs' WHY), each slip its rule with one mistake
// (SLIPS, with slips), and the program's own code with the lines that ran lit (LIT).
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { pageUrl, DESCRIBED, open, shown } from "./support.mjs";
import { tests, PROGRAMS, known } from "./programs.mjs";

// The rows a table of programs.mjs holds of each program named, in the list's order.
const rows = (table, names = PROGRAMS) => names.flatMap((name) => known(name, table));
// Shows comparison k at an address of WHY or LIT: a program, or its own input.
async function step(page, address, k) {
  const [name, input = ""] = address.split(/\/1\?/);
  await page.goto(`${pageUrl}#${name}/${k}${input && `?${input}`}`);
  await shown(page, name, k);
}
const hasSlips = (name) => DESCRIBED[name].slips;
// A file's lines; a line of C++ as the page finds a statement in it, without comment or indent.
const linesOf = (file) =>
  readFileSync(new URL(`../${file}`, tests), "utf8")
    .split("\n")
    .slice(0, -1);
const statement = (line) => line.replace(/\/\/.*$/, "").trim();

test("every shift is explained by the evidence its rule used", async () => {
  const { page, errors } = await open("naive-rtl");
  for (const [address, k, says, evidence, decisive, phrase, memo = null] of rows("WHY")) {
    await step(page, address, k);
    await page.waitForSelector(`#map [data-step="${k}"]`);
    const view = await page.evaluate((k) => {
      const $ = (id) => document.getElementById(id);
      const all = (selector, read) => [...document.querySelectorAll(selector)].map(read);
      // A span of evidence as [line, from, to]: its line of the block and its columns.
      const span = (used) => {
        const range = document.createRange();
        range.setStart($("block"), 0);
        range.setEndBefore(used);
        const lines = range.toString().split("\n");
        const from = lines.at(-1).length;
        return [lines.length - 1, from, from + used.textContent.length];
      };
      // The memo's table, the entry asked for starred.
      const entry = (td) => td.textContent + (td.classList.contains("asked") ? "*" : "");
      return {
        why: $("why").textContent,
        evidence: all("#block .evidence", span),
        decisive: all("#after .decisive", (line) => line.textContent).join(),
        label: document.querySelector(`#map [data-step="${k}"]`).getAttribute("aria-label"),
        memo: $("memo-box").hidden ? null : all("#memo-table td", entry).join(" "),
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

test("each slip is its rule with one mistake, worked out by the program's module", async () => {
  const { page, errors } = await open("naive-rtl");
  const slips = rows("SLIPS", PROGRAMS.filter(hasSlips));
  const gives = await page.evaluate(async (slips) => {
    const gives = [];
    for (const [name, kind, id, pattern, j, c, , asked = []] of slips) {
      // shiftSlip takes the first four arguments, entrySlip all six.
      const { module } = (await demos.runOn(name, pattern, pattern)).program;
      const types = ["string", "string", "number", "number", "array", "number"];
      const args = [id, pattern, j, c.charCodeAt(0), asked, asked.length];
      gives.push(module.ccall(`${kind}Slip`, "number", types, args));
    }
    return gives;
  }, slips);
  assert.deepEqual(
    gives,
    slips.map((row) => row[6]),
  );
  assert.deepEqual(errors, []);
});

test("the program's own code, with the lines that ran lit", async () => {
  const { page, errors } = await open("naive-rtl");
  for (const name of PROGRAMS) {
    const { files, lines } = DESCRIBED[name].code;
    const source = files.map((file) => [file, linesOf(file)]);
    // Every statement the page lights stands once in the program's files.
    for (const lit of Object.values(lines)) {
      const found = source.flatMap(([, text]) => text.filter((line) => statement(line) === lit));
      assert.equal(found.length, 1, `${name}: ${lit}`);
    }
    for (const [, k, lit] of known(name, "LIT")) {
      await step(page, name, k);
      await page.waitForSelector(`#source[data-program="${name}"] .acting`, { state: "attached" });
      // Each file shown, line by line, numbered from 1; and the lines lit.
      const view = await page.evaluate(() => ({
        files: [...document.querySelectorAll("#source [data-file]")].map((file) => [
          file.dataset.file,
          [...file.querySelectorAll("[data-line]")].map(
            (line, i) => `${line.dataset.line - i}${line.textContent}`,
          ),
        ]),
        lit: [...document.querySelectorAll("#source .acting[aria-current]")].map(
          (line) => line.textContent,
        ),
      }));
      assert.deepEqual(
        view.files,
        source.map(([file, text]) => [file, text.map((line) => `1${line}`)]),
        name,
      );
      assert.deepEqual(
        view.lit.map(statement).sort(),
        ["printAlignment(text, pattern, s, j);", "if (pattern[j] == text[s + j]) {", ...lit].sort(),
        `${name}, comparison ${k}`,
      );
    }
  }
  assert.deepEqual(errors, []);
});

test("a long run of unlit lines is folded, and Enter unfolds it", async () => {
  const { page, errors } = await open("naive-rtl");
  // At the memo's comparison 6 on a short screen kmp.cpp's lines 16 to 25, between the comparison
  // and the test, are folded into one line, the lines kept hidden in place; Enter shows them.
  await page.setViewportSize({ width: 1280, height: 600 });
  await step(page, "prefix-overlap-memo", 6);
  const folded = () =>
    page.$$eval("#source [data-line][hidden]", (lines) =>
      lines.map((line) => line.dataset.line).join(),
    );
  assert.deepEqual(
    [await page.textContent("#source .fold"), await folded()],
    ["⋯ 10 lines folded, lines 16 to 25", "16,17,18,19,20,21,22,23,24,25"],
  );
  await page.focus("#source .fold");
  await page.keyboard.press("Enter");
  assert.deepEqual([await page.locator("#source .fold").count(), await folded()], [0, ""]);
  assert.deepEqual(errors, []);
});
