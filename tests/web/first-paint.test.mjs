// The first paint: the first comparison the HTML holds for each opening,
// before the page's scripts arrive.
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { fileURLToPath } from "node:url";
import { pageUrl, browser } from "./support.mjs";
import { PROGRAMS } from "./programs.mjs";

// The page's HTML without its script (page.js, written at its end), and that
// script, which a test runs once it has read the HTML's first steps.
const pageScript = /<script data-bundle="page.js">(.*?)<\/script>/s;
const html = readFileSync(fileURLToPath(pageUrl), "utf8");
const [withoutScript, script] = [html.replace(pageScript, ""), pageScript.exec(html)?.[1]];

// Each first comparison the HTML holds, and each later one it steps to or
// an address names, read while page.js is held back (the HTML served
// without it, and it run later), is the page's own once
// it takes over; a step it does not hold shows none before its own; Next and
// → pressed before the page could answer are carried out.
test("first comparisons from the HTML: the page's own, none past them, presses kept", async () => {
  const REGIONS = ["status", "ruler", "block"];
  const keep = (regions) => {
    // each region's variant shown, or the step the HTML's stepper put in, and the memo's box
    window.first = regions.map((id) => {
      const region = document.getElementById(id);
      const variants = [...region.querySelectorAll(":scope > [data-first-of]")];
      const shown = variants.length
        ? variants.find((variant) => variant.checkVisibility())
        : region;
      return shown?.cloneNode(true);
    });
    window.memo = document.getElementById("memo-box").innerText;
    return window.first.map((variant) => variant?.textContent ?? "");
  };
  const same = (regions) =>
    window.memo === document.getElementById("memo-box").innerText &&
    // its rows' headings kept
    document.querySelectorAll("#memo-table th[scope=row]").length === 2 &&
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
    "good-suffix/3?lang=ar",
    "good-suffix/9",
    "good-suffix/1",
  ]) {
    const page = await browser.newPage();
    const errors = [];
    page.on("pageerror", (error) => errors.push(error.message));
    assert.ok(script, "index.html holds page.js");
    await page.route(pageUrl, (route) =>
      route.fulfill({ body: withoutScript, contentType: "text/html" }),
    );
    await page.goto(`${pageUrl}#${address}`, { waitUntil: "commit" });
    await page.waitForFunction(
      () => document.readyState !== "loading" && !document.querySelector(".translating"),
    ); // the HTML read, in its language
    if (address === "good-suffix/1") {
      await page.click("#next").then(() => page.keyboard.press("ArrowRight"));
      await page.waitForFunction(() => location.hash.startsWith("#good-suffix/3")); // by the HTML
    }
    const first = await page.evaluate(keep, REGIONS);
    if (address === "good-suffix/9") assert.deepEqual(first, ["", "", ""]);
    await page.addScriptTag({ content: script });
    const k = address === "good-suffix/1" ? 3 : Number(/\/(\d+)/.exec(address)?.[1] ?? 1);
    await page.waitForFunction(
      (k) =>
        !document.querySelector("[data-first-of]") && // taken over
        new RegExp(`^#[a-z-]+/${k}\\b`).test(location.hash),
      k,
    );
    if (address !== "good-suffix/9")
      assert.ok(first[2] && (await page.evaluate(same, REGIONS)), address);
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

// The first paint's language, the HTML served without page.js: the
// address's, else the learner's saved choice, else the browser's (zh-CN
// being Simplified Chinese).
test("the first paint's language: the address's, the saved one, the browser's", async () => {
  for (const [locale, saved, asked, language] of [
    ["zh-CN", null, null, "zh-Hans"],
    ["es-ES", "ar", null, "ar"],
    ["es-ES", "ar", "zh-Hans", "zh-Hans"],
    ["es-ES", "ar", "fr", "ar"],
    ["fr-FR", null, "fr", "en"],
  ]) {
    const context = await browser.newContext({ locale });
    await context.addInitScript((saved) => {
      if (saved) localStorage.setItem("lang", JSON.stringify(saved));
    }, saved);
    const page = await context.newPage();
    await page.route(pageUrl, (route) =>
      route.fulfill({ body: withoutScript, contentType: "text/html" }),
    );
    await page.goto(`${pageUrl}#naive-rtl/1${asked ? `?lang=${asked}` : ""}`, {
      waitUntil: "commit",
    });
    await page.waitForFunction(() => document.readyState !== "loading");
    assert.equal(await page.evaluate(() => document.documentElement.lang), language, locale);
    await context.close();
  }
});

// The views filled below the stage once the page has shown its step, seen
// on a tablet held upright, move nothing seen as they fill; nor does a
// later step arriving in present mode, whose block is sized by its text.
test("nothing seen moves as the page fills: the views below the stage, a step presented", async () => {
  const context = await browser.newContext({
    viewport: { width: 768, height: 1024 },
    hasTouch: true,
  });
  await context.addInitScript(() => {
    window.shifted = 0;
    new PerformanceObserver((list) => {
      for (const shift of list.getEntries()) window.shifted += shift.value;
    }).observe({ type: "layout-shift", buffered: true });
  });
  const errors = [];
  context.on("weberror", (error) => errors.push(error.error().message));
  for (const address of [...PROGRAMS.map((name) => `${name}/1`), "good-suffix/4?present=1"]) {
    const page = await context.newPage();
    await page.goto(`${pageUrl}#${address}`);
    await page.waitForFunction(
      () => !document.querySelector(".filling, :is(#map-box, #side-by-side, #growth)[aria-busy]"),
    );
    // the shifts of the frame that shows them
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => setTimeout(done))));
    assert.ok((await page.evaluate(() => window.shifted)) < 0.001, address);
    await page.close();
  }
  assert.deepEqual(errors, []);
  await context.close();
});

// A press made while the page's script waits for its language's words is
// answered by the HTML's stepper, or kept for the page: the page's own
// handlers do not step a run it has not yet opened.
test("Next pressed while another language's words load steps the program opened", async () => {
  const page = await browser.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  let release;
  const held = new Promise((resolve) => (release = resolve));
  await page.route("**/messages-es.js", async (route) => {
    await held;
    await route.fulfill({ path: fileURLToPath(new URL("messages-es.js", pageUrl)) });
  });
  await page.goto(`${pageUrl}#prefix-overlap/1?lang=es`, { waitUntil: "commit" });
  await page.waitForFunction(() => window.demos && window.stepEarly); // run, waiting for the words
  await page.click("#next");
  release();
  await page.waitForFunction(() => demos.state.run && demos.state.loading === null);
  assert.deepEqual(await page.evaluate(() => [location.hash, demos.state.k]), [
    "#prefix-overlap/2?lang=es",
    2,
  ]);
  assert.deepEqual(errors, []);
  await page.close();
});
