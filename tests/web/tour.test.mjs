// The tour, by keyboard alone: each stage as a strong learner takes it
// (programs.mjs' KNOWN `tour`), and a novice on naive-rtl and on
// prefix-overlap, each case fading by the learner's answers. Every step
// opens with focus on its next action, so that typing answers it.
import { test } from "node:test";
import assert from "node:assert/strict";
import { pageUrl, open } from "./support.mjs";
import { PROGRAMS, known } from "./programs.mjs";

const longestBorder = (s) =>
  [...s].map((_, b) => s.length - 1 - b).find((b) => s.slice(0, b) === s.slice(s.length - b));
// A novice on prefix-overlap: a wrong probe works every case; a case answered right rises
// (no-border at 8 to completed at 13, one at 21 to asked at 24, border at 28 to completed), a wrong
// answer lowers it (no-border, 13 to 23).
const NOVICE = [
  ["probe", 6, "5"],
  ["worked", 8, "no-border"],
  ["completed", 13, "10"],
  ["worked", 14, "border"],
  ["worked", 20, "found"],
  ["worked", 21, "one"],
  ["worked", 23, "no-border"],
  ["asked", 24, "14"],
  ["worked", 28, "border"],
];
const focused = (page) =>
  page.evaluate(
    () =>
      document.activeElement.dataset.choice ??
      document.activeElement.dataset.key ??
      `#${document.activeElement.id}`,
  );
// Typed where focus is: a choice reached by the arrow keys from the choices' group, a figure in the
// field, each entry in turn; Continue then has focus.
const answerTour = async (page, answer, table) => {
  const [next, j, pattern] = await page.evaluate(() => [
    demos.state.blocks[demos.state.k]?.s,
    demos.state.blocks[demos.state.k - 1].j,
    demos.state.run.pattern,
  ]);
  for (let part of String(answer).split(" ").filter(Boolean)) {
    if (part === "@")
      part = String(
        /^\d/.test(answer) || answer === "@" ? next : longestBorder(pattern.slice(0, j)),
      );
    assert.match(
      await focused(page),
      /^[a-z]/.test(part) ? /^(#tour-choices|[a-z-]+)$/ : /^#(tour-border|guess)$/,
      part,
    );
    for (let i = 0; i < 6 && /^[a-z]/.test(part) && (await focused(page)) !== part; i++)
      await page.keyboard.press("ArrowDown");
    if (!/^[a-z]/.test(part)) await page.keyboard.type(part);
    await page.keyboard.press("Enter");
  }
  for (let key = await focused(page); table && key in table; key = await focused(page)) {
    await page.keyboard.type(String(table[key])).then(() => page.keyboard.press("Enter"));
  }
  assert.equal(await focused(page), "#tour-next");
};
test("the tour: cases fade by the answers, each explanation hidden until answered", async () => {
  const { page, errors } = await open(`${PROGRAMS[0]}/1?mode=tour`);
  for (const name of PROGRAMS) {
    const { answers, table } = known(name).tour;
    const kinds = `${known(name).tour.steps}${name === PROGRAMS.at(-1) ? " end" : ""}`;
    const progress = [];
    const kind = () =>
      page
        .waitForFunction(
          () =>
            demos.state.tour &&
            demos.state.loading === null &&
            location.hash === demos.state.address,
        )
        .then(() =>
          page.evaluate(() => [
            document.getElementById("tour-panel").dataset.kind +
              (location.hash.includes("seed=") ? `@${demos.state.tour.instance.case}` : ""),
            document.getElementById("tour-progress").textContent,
            document.getElementById("tour-panel").dataset.case,
            document.getElementById("tour-text").textContent,
            [...document.querySelectorAll("#tour-choices button")].map(
              (choice) => choice.textContent,
            ),
          ]),
        )
        .then(([kind, counter, one, text, choices]) => {
          progress.push(
            counter
              .match(/step (\d+) · (\d+) of (\d+) cases? learned$/)
              .slice(1)
              .map(Number),
          );
          // No choice names a move or a figure; a move that uses no border is asked nothing of one.
          assert.deepEqual(
            [
              choices.filter((choice) => /\bby\b|no border|\d/.test(choice)),
              ["found", "one"].includes(one) && /border/.test(text),
            ],
            [[], false],
            `${name} ${kind}`,
          );
          return kind;
        });
    const seen = [await kind()];
    for (let at = 0; !["summary", "end"].includes(seen.at(-1)); seen.push(await kind())) {
      if (seen.at(-1) === "table")
        assert.ok(await page.isHidden("#memo-box"), "the memo's table waits for its own");
      // The memo's instance (seed 1: "bbbabbbaabba…", "bbaa") opens at comparison 10; before it,
      // mismatches after "bb" (border "b", stored) and "bba" (none).
      if (seen.at(-1) === "asked@from-table") {
        assert.match(
          await page.textContent("#tour-text"),
          new RegExp(
            "^This instance opens at comparison 10\\. .* lengths 2 and 3; " +
              "its table holds \\{-1, -1, 1, -1\\}, entry 0 first\\.",
          ),
        );
      }
      await answerTour(
        page,
        /^(probe|asked)/.test(seen.at(-1)) ? answers[at++] : "",
        seen.at(-1) === "table" ? table : null,
      );
      await page.keyboard.press("Enter");
    }
    if (kinds.endsWith("end")) seen.push(await page.keyboard.press("Enter").then(kind));
    assert.equal(seen.join(" "), kinds);
    // The counter: the step, and the stage's cases learned of a total that never changes, all
    // learned at its end.
    const [steps, learned, totals] = [0, 1, 2].map((i) => progress.map((one) => one[i]));
    assert.deepEqual(
      [steps, learned, new Set(totals).size, learned.at(-1)],
      [steps.map((_, i) => i + 1), learned.toSorted((a, b) => a - b), 1, totals[0]],
      name,
    );
    if (!kinds.endsWith("end")) await answerTour(page, "").then(() => page.keyboard.press("Enter"));
  }
  assert.deepEqual(
    await page.$$eval("#tour-results li", (items) =>
      items.map((item) => item.textContent.split(" right.")[0]),
    ),
    PROGRAMS.map(
      (name) =>
        `${name}: First answers: ${known(name).tour.firstAnswers} of ` +
        `${known(name).tour.firstAnswers}`,
    ),
  );
  assert.deepEqual(
    await page.$$eval("#tour-results a[href*=practice]", (links) => links.map((link) => link.hash)),
    [],
  );
  const all = PROGRAMS.reduce((sum, name) => sum + known(name).tour.firstAnswers, 0);
  assert.match(
    await page.textContent("#tour-text"),
    new RegExp(`The whole tour: ${all} of ${all} first answers right\\.$`),
  );
  await page.keyboard.press("Enter");
  await page.waitForFunction(
    () =>
      !demos.state.tour && document.getElementById("tour").textContent === "Take the tour again",
  );

  // A novice on naive-rtl: a wrong probe, the text index compared next asked at a worked step (its
  // explanation hidden until then), then shifts at mismatches at other indices (5, 1, 7, the last
  // comparison's 8, an instance's) until two in a row are right.
  await page.goto(`${pageUrl}#naive-rtl/1?mode=tour`);
  await page
    .waitForFunction(() => demos.state.tour?.name === "naive-rtl")
    .then(() => answerTour(page, ""));
  await page.keyboard.press("Enter");
  for (const [kind, k, answer] of [
    ["probe", 4, "5"],
    ["worked", 5, "10"],
    ["asked", 15, "5"],
    ["worked", 27, "17"],
    ["asked", 54, "20"],
    ["asked", 57, "22"],
    ["asked", 4, "2"],
    ["summary", 57, ""],
  ]) {
    await page.waitForFunction(
      ([kind, k]) =>
        demos.state.tour.steps.at(-1).kind === kind &&
        demos.state.k === k &&
        location.hash === demos.state.address,
      [kind, k],
    );
    if (kind === "worked") assert.equal(await page.textContent("#why"), "");
    await answerTour(page, answer).then(() => page.keyboard.press("Enter"));
  }

  await page.goto(`${pageUrl}#prefix-overlap/1?mode=tour`);
  await page
    .waitForFunction(() => demos.state.tour?.name === "prefix-overlap")
    .then(() => page.click("#tour-next"));
  for (const [kind, k, answer] of NOVICE) {
    await page.waitForFunction(
      ([kind, k]) => demos.state.tour.steps.at(-1).kind === kind && demos.state.k === k,
      [kind, k],
    );
    if (kind === "worked") {
      if (k === 14)
        await page.reload().then(() => page.waitForSelector("#map-box:not([aria-busy])"));
      // Nothing of the move before the case is answered: no explanation, no line of the move lit;
      // the last comparison's move asked as the search's end.
      assert.deepEqual(
        [
          await page.textContent("#why"),
          await page.locator("#map [data-step]").count(),
          await page.locator("#source .acting").count(),
          (await page.textContent("#tour-text")).startsWith("That was the last"),
        ],
        ["", k, 2, k === 28],
        `${k}`,
      );
      await page.keyboard.press("ArrowRight"); // a choice, not a step
      assert.deepEqual(
        await page.evaluate(() => [document.activeElement.dataset.choice, demos.state.k]),
        ["border", k],
      );
    }
    await answerTour(page, answer);
    if (kind === "worked")
      assert.match(
        await page.textContent("#why"),
        k === 20 ? /^The pattern "abacab" occurs at position 10\./ : /./,
        `${k}`,
      );
    await page.keyboard.press("Enter");
  }
  // Its demonstration spent, each case practice has that was not shown comes on an instance, at its
  // level.
  await page.waitForFunction(
    () =>
      location.hash === demos.state.address &&
      location.hash.endsWith("mode=tour&case=border&seed=1"),
  );
  assert.equal(await page.getAttribute("#tour-panel", "data-kind"), "completed");
  await page.keyboard.press("Escape");
  await page.waitForFunction(
    () =>
      !demos.state.tour && document.activeElement.id === "tour" && !location.hash.includes("mode"),
  );
  assert.deepEqual(errors, []);
});
