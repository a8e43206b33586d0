// Building the tables: each entry graded by the program (programs.mjs'
// BUILT), nothing given away until it is answered.
import { test } from "node:test";
import assert from "node:assert/strict";
import { pageUrl, open, shown } from "./support.mjs";
import { BUILT } from "./programs.mjs";

test("building the tables: each entry graded by the program", async () => {
  const { page, errors } = await open("naive-rtl/1?mode=build");
  assert.ok(await page.isDisabled("#build"));
  assert.match(await page.textContent("#build-box"), /naive-rtl consults no table/);
  for (const [name, entries, [wrongKey, wrong], k, consulted] of BUILT) {
    await page.goto(`${pageUrl}#${name}/${k}?mode=build`);
    await shown(page, name, k);
    const keyed = (key) => page.locator(`#build-table input[data-key="${key}"]`);
    const give = (key, value) =>
      keyed(key)
        .fill(String(value))
        .then(() => keyed(key).press("Enter"));
    const [score, feedback] = [
      () => page.textContent("#build-score"),
      () => page.textContent("#build-feedback"),
    ];
    assert.deepEqual(
      await page.$$eval("#build-table input", (inputs) => inputs.map((input) => input.dataset.key)),
      entries.map(([key]) => key),
    );
    assert.deepEqual(
      await page.$$eval(".consulted", (marked) => marked.map((input) => input.dataset.key)),
      [consulted],
    );
    assert.equal(await score(), `0 of ${entries.length} entries right`);
    // Withheld until it is answered
    const held = String(entries.find(([key]) => key === consulted)[1]);
    // Nor given away by the status's move, the evidence or the report's deciding line, the code lit
    // after the rule's call, or the map's words.
    await page.waitForSelector("#source .acting");
    const givenAway = () =>
      page.evaluate(
        (k) => [
          /moved/.test(document.getElementById("status").textContent),
          document.querySelector("#after .decisive, #block .evidence") !== null,
          document.querySelectorAll("#source .acting").length > 3,
          !document
            .querySelector(`#map [data-step="${k}"]`)
            .ariaLabel.endsWith("waits for the entry you are building"),
        ],
        k,
      );
    // A first answer wrong (good-suffix's out of range) is graded with its reason; text that is no
    // number is refused; only first answers count.
    await give(wrongKey, wrong);
    const value = entries.find(([key]) => key === wrongKey)[1];
    assert.ok(
      (await feedback()).startsWith(`Not right: `) &&
        (await feedback()).includes(` is ${value}, not ${wrong}. `),
    );
    assert.deepEqual(
      await keyed(wrongKey).evaluate((input) => [
        input.className,
        input.getAttribute("aria-invalid"),
      ]),
      ["wrong", "true"],
    );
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
