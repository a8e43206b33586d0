// What the page says of a step by the program's own rule, for every program of the list: each shift
// explained by the evidence its rule used (programs.mjs' WHY), each slip its rule with one mistake
// (SLIPS, with slips), and the program's own code with the lines that ran lit (LIT).
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { pageUrl, DESCRIBED, open, shown } from "./support.mjs";
import { tests, PROGRAMS, known } from "./programs.mjs";

test("every shift is explained by the evidence its rule used", async () => {
  const { page, errors } = await open("naive-rtl");
  for (const [address, k, says, evidence, decisive, phrase, memo = null] of PROGRAMS.flatMap(
    (name) => known(name, "WHY"),
  )) {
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
          return [
            lines.length - 1,
            lines.at(-1).length,
            lines.at(-1).length + used.textContent.length,
          ];
        }),
        decisive: [...$("after").querySelectorAll(".decisive")]
          .map((line) => line.textContent)
          .join(),
        label: document.querySelector(`#map [data-step="${k}"]`).getAttribute("aria-label"),
        memo: $("memo-box").hidden
          ? null
          : [...$("memo-table").querySelectorAll("td")]
              .map((td) => td.textContent + (td.classList.contains("asked") ? "*" : ""))
              .join(" "),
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
  const slips = PROGRAMS.filter((name) => DESCRIBED[name].slips).flatMap((name) =>
    known(name, "SLIPS"),
  );
  const gives = await page.evaluate(async (rows) => {
    const gives = [];
    for (const [name, kind, id, pattern, j, c, , asked = []] of rows) {
      const { module } = (await demos.runOn(name, pattern, pattern)).program;
      gives.push(
        kind === "shift"
          ? module.ccall(
              "shiftSlip",
              "number",
              ["string", "string", "number", "number"],
              [id, pattern, j, c.charCodeAt(0)],
            )
          : module.ccall(
              "entrySlip",
              "number",
              ["string", "string", "number", "number", "array", "number"],
              [id, pattern, j, c.charCodeAt(0), asked, asked.length],
            ),
      );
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
  for (const [name, k, lit] of PROGRAMS.flatMap((name) => known(name, "LIT"))) {
    await page.goto(`${pageUrl}#${name}/${k}`);
    await shown(page, name, k);
    await page.waitForSelector(`#source[data-program="${name}"] .acting`, { state: "attached" });
    const view = await page.evaluate((statements) => {
      const code = (line) => line.textContent.replace(/\/\/.*$/, "").trim(); // without a comment
      return {
        counts: statements.map(
          (statement) =>
            `${statement} ${
              [...document.querySelectorAll("#source [data-line]")].filter(
                (line) => code(line) === statement,
              ).length
            }`,
        ),
        files: [...document.querySelectorAll("#source [data-file]")].map((file) => [
          file.dataset.file,
          [...file.querySelectorAll("[data-line]")].map(
            (line, i) => `${line.dataset.line - i}${line.textContent}`,
          ),
        ]),
        lit: [...document.querySelectorAll("#source .acting[aria-current]")].map(code).sort(),
      };
    }, Object.values(DESCRIBED[name].code.lines));
    assert.deepEqual(
      view.counts,
      view.counts.map((count) => count.replace(/\d+$/, "1")),
      name,
    );
    for (const [file, lines] of view.files) {
      assert.deepEqual(
        lines,
        readFileSync(new URL(`../${file}`, tests), "utf8")
          .split("\n")
          .slice(0, -1)
          .map((line) => `1${line}`),
        file,
      );
    }
    assert.deepEqual(
      view.lit,
      ["printAlignment(text, pattern, s, j);", "if (pattern[j] == text[s + j]) {", ...lit].sort(),
      `${name}, comparison ${k}`,
    );
  }
  // At the memo's comparison 6 on a short screen kmp.cpp's lines 16 to 25, between the comparison
  // and the test, are folded into one line, the lines kept hidden in place; Enter shows them.
  await page.setViewportSize({ width: 1280, height: 600 });
  await page.goto(`${pageUrl}#prefix-overlap-memo/6`);
  await shown(page, "prefix-overlap-memo", 6);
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
