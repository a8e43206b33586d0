// The first paint: the first comparison the HTML holds for each opening,
// before the page's scripts arrive.
import { test } from "node:test";
import assert from "node:assert/strict";
import { pageUrl, browser } from "./support.mjs";
import { PROGRAMS } from "./programs.mjs";

// Each first comparison the HTML holds, read while page.js is held back, is
// the page's own once it takes over; a later step's address shows none
// before its own; Next and → pressed before the page could answer are
// carried out.
test("first comparison from the HTML: the page's own, none later, early presses kept", async () => {
  const REGIONS = ["status", "ruler", "block"];
  const keep = (regions) => {
    // each region's variant shown, and the memo's box
    window.first = regions.map((id) =>
      [...document.getElementById(id).children].find((variant) => variant.checkVisibility()),
    );
    window.memo = document.getElementById("memo-box").innerText;
    return window.first.map((variant) => variant?.textContent ?? "");
  };
  const same = (regions) =>
    window.memo === document.getElementById("memo-box").innerText &&
    regions.every((id, i) => {
      const [html, own] = [window.first[i], document.getElementById(id).cloneNode(true)].map(
        (node) => {
          node.normalize(); // text as the parser joins it
          return [...node.childNodes];
        },
      );
      return html.length === own.length && html.every((node, j) => node.isEqualNode(own[j]));
    });
  for (const address of [
    ...PROGRAMS.flatMap((name) => [name, `${name}/1?mode=predict`]),
    "good-suffix/1?lang=ar",
    "good-suffix/3",
    "good-suffix/1",
  ]) {
    const page = await browser.newPage();
    const errors = [];
    page.on("pageerror", (error) => errors.push(error.message));
    let release;
    const held = new Promise((resolve) => {
      release = resolve;
    });
    await page.route("**/page.js", (route) => held.then(() => route.continue()));
    await page.goto(`${pageUrl}#${address}`, { waitUntil: "commit" });
    // In its language
    await page.waitForSelector("html:not(.translating) #output-box", { state: "attached" });
    const first = await page.evaluate(keep, REGIONS);
    if (address === "good-suffix/3") assert.deepEqual(first, ["", "", ""]);
    if (address === "good-suffix/1")
      await page.click("#next").then(() => page.keyboard.press("ArrowRight"));
    release();
    const k = ["good-suffix/3", "good-suffix/1"].includes(address) ? 3 : 1;
    await page.waitForFunction(
      (k) =>
        !document.querySelector("[data-first-of]") && // taken over
        new RegExp(`^#[a-z-]+/${k}\\b`).test(location.hash),
      k,
    );
    if (k === 1) assert.ok(first[2] && (await page.evaluate(same, REGIONS)), address);
    assert.deepEqual(errors, []);
    await page.close();
  }
  // A language whose catalog fails to load leaves the page's own words as an English page has them.
  const wordsOf = async (address) => {
    const page = await browser.newPage();
    await page.route("**/messages-ar.js", (route) => route.abort());
    await page.goto(`${pageUrl}#${address}`);
    await page.waitForFunction(
      () =>
        globalThis.demos?.state.name === "good-suffix" &&
        demos.state.loading === null &&
        !document.querySelector("#source [data-m]") && // the code in place, and the chart drawn
        document.querySelector("#growth:not([aria-busy]) #growth-chart polyline"),
    );
    return page
      .evaluate(() => [
        document.title,
        ...[...document.querySelectorAll("[data-m], [data-m-label]")].map(
          (element) => element.outerHTML,
        ),
      ])
      .finally(() => page.close());
  };
  assert.deepEqual(await wordsOf("good-suffix?lang=ar"), await wordsOf("good-suffix"));
});
