// The tour: each stage as a strong learner takes it (programs.mjs' KNOWN
// `tour`), and a novice on prefix-overlap, each case fading by the
// learner's answers.
import { test } from "node:test";
import assert from "node:assert/strict";
import { pageUrl, open } from "./support.mjs";
import { PROGRAMS, known } from "./programs.mjs";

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
  const { page, errors } = await open(`${PROGRAMS[0]}/1?mode=tour`);
  for (const name of PROGRAMS) {
    const { answers, table } = known(name).tour;
    const kinds = `${known(name).tour.steps}${name === PROGRAMS.at(-1) ? " end" : ""}`;
    const kind = () => page.waitForFunction(() => demos.state.tour && demos.state.loading === null
      && location.hash === demos.state.address).then(() => page.evaluate(() => document.getElementById("tour-panel").dataset.kind
      + (location.hash.includes("seed=") ? `@${demos.state.tour.instance.case}` : "")));
    const seen = [await kind()];
    for (let at = 0; !["summary", "end"].includes(seen.at(-1)); seen.push(await kind())) {
      if (seen.at(-1) === "table") assert.ok(await page.isHidden("#memo-box"), "the memo's table waits for its own");
      // The memo's instance (seed 1: "bbbabbbaabba…", "bbaa") opens at comparison 10; before it, mismatches after
      // "bb" (border "b", stored) and "bba" (none).
      if (seen.at(-1) === "asked@from-table") {
        assert.match(await page.textContent("#tour-text"), /^This instance opens at comparison 10\. .* lengths 2 and 3, and the table holds KMPFailureF\[2\] = 1\./);
      }
      await answerTour(page, /^(probe|asked)/.test(seen.at(-1)) ? answers[at++] : "", seen.at(-1) === "table" ? table : null);
      await page.click("#tour-next");
    }
    if (kinds.endsWith("end")) seen.push(await page.click("#tour-next").then(kind));
    assert.equal(seen.join(" "), kinds);
    if (!kinds.endsWith("end")) await page.click("#tour-next");
  }
  assert.deepEqual(await page.$$eval("#tour-results li", (items) => items.map((item) => item.textContent.split(" right.")[0])),
    PROGRAMS.map((name) => `${name}: First answers: ${known(name).tour.firstAnswers} of ${known(name).tour.firstAnswers}`));
  assert.deepEqual(await page.$$eval("#tour-results a[href*=practice]", (links) => links.map((link) => link.hash)), []);
  const all = PROGRAMS.reduce((sum, name) => sum + known(name).tour.firstAnswers, 0);
  assert.match(await page.textContent("#tour-text"), new RegExp(`The whole tour: ${all} of ${all} first answers right\\.$`));
  await page.click("#tour-next");
  await page.waitForFunction(() => !demos.state.tour && document.getElementById("tour").textContent === "Take the tour again");

  // A novice on naive-rtl rises within the stage: a wrong probe, the index compared next asked at a worked step
  // (its explanation hidden until then), then the shift.
  await page.goto(`${pageUrl}#naive-rtl/1?mode=tour`);
  await page.waitForFunction(() => demos.state.tour?.name === "naive-rtl").then(() => page.click("#tour-next"));
  for (const [kind, k, answer] of [["probe", 4, "5"], ["worked", 5, "8"], ["asked", 6, "3"]]) {
    await page.waitForFunction(([kind, k]) => demos.state.tour.steps.at(-1).kind === kind && demos.state.k === k, [kind, k]);
    if (kind === "worked") assert.equal(await page.textContent("#why"), "");
    await answerTour(page, answer).then(() => page.click("#tour-next"));
  }

  await page.goto(`${pageUrl}#prefix-overlap/1?mode=tour`);
  await page.waitForFunction(() => demos.state.tour?.name === "prefix-overlap").then(() => page.click("#tour-next"));
  for (const [kind, k, answer] of NOVICE) {
    await page.waitForFunction(([kind, k]) => demos.state.tour.steps.at(-1).kind === kind && demos.state.k === k, [kind, k]);
    if (kind === "worked") {
      if (k === 14) await page.reload().then(() => page.waitForSelector("#map-box:not([aria-busy])"));
      // Nothing of the move before the case is answered: no explanation, no line of the move lit; the last
      // comparison's move asked as the search's end.
      assert.deepEqual([await page.textContent("#why"), await page.locator("#map [data-step]").count(),
        await page.locator("#source .acting").count(), (await page.textContent("#tour-text")).startsWith("That was the last")],
      ["", k, 2, k === 28], `${k}`);
      if (k === 14) await page.focus("#tour-choices"); // else focus came to the choices' group with Continue
      await page.keyboard.press("ArrowRight"); // a choice, not a step
      assert.deepEqual(await page.evaluate(() => [document.activeElement.dataset.choice, demos.state.k]), ["border", k]);
    }
    await answerTour(page, answer);
    if (kind === "worked") assert.match(await page.textContent("#why"), k === 20 ? /^The pattern "abacab" occurs at position 10\./ : /./, `${k}`);
    await page.click("#tour-next");
  }
  // Its demonstration spent, each case practice has that was not shown comes on an instance, at its level.
  await page.waitForFunction(() => location.hash === demos.state.address && location.hash.endsWith("mode=tour&case=border&seed=1"));
  assert.equal(await page.getAttribute("#tour-panel", "data-kind"), "completed");
  await page.keyboard.press("Escape");
  await page.waitForFunction(() => !demos.state.tour && document.activeElement.id === "tour" && !location.hash.includes("mode"));
  assert.deepEqual(errors, []);
});

// A novice's stage: each instance added after its plan's steps leaves the step count as it was.
test("the tour's step count never grows within a stage", async () => {
  Object.assign(globalThis, { document: { documentElement: { classList: { contains: () => false } } }, location: { hash: "" } });
  const [{ usePrograms }, { stepCount }] = await Promise.all([import("../../web/src/programs/programs.js"),
    import("../../web/src/modes/tour.js")]);
  usePrograms({ first: { tour: {} }, rule: { tour: {}, table: {}, practice: { cases: ["x", "y"] } } });
  const plan = [3, 5, 7, 9].map((k) => ({ k, case: "x" }));
  const tour = { name: "rule", stage: 1, plan, skipped: false, steps: [{ kind: "intro" }], at: 0 };
  // Its plan's four steps, two instances of each practice case and of an occurrence (its plan has none), its table.
  const counts = ["probe", "worked", "completed", "asked", ...Array(6).fill("instance"), "table"]
    .map((kind) => stepCount(Object.assign(tour, { steps: [...tour.steps, { kind }], at: tour.steps.length })));
  assert.deepEqual(new Set(counts), new Set([counts[0]]));
  assert.ok(counts[0] > tour.steps.length, "more steps follow the table");
});
