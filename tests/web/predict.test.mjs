// Predicting the shifts: each answer graded against the run, the future
// kept hidden, by field, ruler and map, and scored by first answers.
import { test } from "node:test";
import assert from "node:assert/strict";
import { pageUrl, open } from "./support.mjs";
import { query } from "./programs.mjs";

// Predicting "b" in "ab": its one question, at comparison 1, answered on the
// map's index row when predicting opens and after Try again; then a run with
// no comparison, in the same mode, left by Predict.
test("predicting: the map's index row at each opening, a run with no comparison left", async () => {
  const { page, errors } = await open("naive-rtl");
  await page.goto(`${pageUrl}#naive-rtl/1?mode=predict&${query("ab", "b")}`);
  for (const before of [[], ["#next", "#again"]]) {
    for (const button of before) await page.click(button);
    await page.click('#map-head .map-index.column[data-column="1"]');
    assert.ok((await page.textContent("#feedback")).startsWith("Right: s = 1."));
  }
  await page.fill("#pattern", "abc");
  await page.press("#pattern", "Enter");
  await page.waitForFunction(() =>
    document.getElementById("status").textContent.startsWith("No comparison"),
  );
  await page.click("#predict");
  await page.waitForFunction(
    () => !location.hash.includes("mode") && !document.getElementById("side-box").hidden,
  );
  assert.deepEqual(
    [await page.getAttribute("#predict", "aria-pressed"), await page.isVisible("#score")],
    ["false", false],
  );
  assert.deepEqual(errors, []);
});

// Predicting on last-occurrence's demonstration, worked out by hand: the
// shifts asked after comparisons 3 (to 5), 4 (to 6) and 11 (by one, to 7,
// where the search ends). Before an answer nothing later is shown. Where a
// question stops the steps, focus goes to it.
test("predicting the shifts: the run grades, the future stays hidden", async () => {
  const { page, errors } = await open("naive-rtl");
  await page.goto(`${pageUrl}#last-occurrence/9?mode=predict`);
  await page.waitForFunction(
    () => demos.state.predict && demos.state.k === 1 && document.querySelector("#map [data-step]"),
  );
  const view = () =>
    page.evaluate(() => {
      const $ = (id) => document.getElementById(id);
      return {
        k: demos.state.k,
        status: $("status").textContent,
        steps: document.querySelectorAll("#map [data-step]").length,
        feedback: $("feedback").textContent,
        next: $("next").disabled,
        why: $("why").textContent,
        output: $("output-box").hidden,
        focus: document.activeElement.id,
        score: $("score").hidden ? "" : $("score-text").textContent,
      };
    });
  // Each row: what the learner does, the step then shown, how the feedback
  // starts, whether Next waits for an answer, and the score.
  for (const [answer, k, feedback, waits, score = ""] of [
    ["", 1, "", false],
    ["next", 2, "", false],
    ["next", 3, "", true],
    ["ArrowRight", 3, "", true],
    ["x", 3, '"x" is not a whole number', true],
    ["5", 3, "Right: s = 5.", false],
    ["next", 4, "", true],
    ["14", 4, "14 is larger than the text's length, 13", true],
    ["6", 4, "Right: s = 6.", false],
    ["last", 11, "", true],
    [
      "6",
      11,
      "Not right: you said s = 6 (drawn dotted under the caret); " +
        "the rule moves the pattern to s = 7, past",
      true,
      "2 of 3 shifts predicted.",
    ],
  ]) {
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
  assert.deepEqual(
    await page
      .locator("#wrong li")
      .evaluateAll((items) =>
        items.map((item) => [item.querySelector("a"), /\b11\b/.test(item.textContent)]),
      ),
    [[null, true]],
  );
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
  [
    "prefix-overlap/1?mode=predict",
    "7 of 9 shifts predicted.",
    [
      [6, "type", 5, 4, ["past-the-prefix"]],
      [8, "ruler", 5],
      [13, "map", 9],
      [14, "type", 10],
      [20, "ruler", 11],
      [21, "map", 11, 12],
      [23, "type", 13],
      [24, "map", 14],
      [28, "ruler", 16],
    ],
  ],
  [
    `prefix-overlap-memo/1?mode=predict&${query("abaxabax", "abab")}`,
    "2 of 4 shifts predicted; 2 of 3 table questions.",
    [
      [4, "Yes", 2, 2, ["filled-in-advance"]],
      [6, "No", 3],
      [7, "type", 3, 4],
      [11, "Yes", 7, 6, ["past-the-prefix"]],
    ],
  ],
];

test("predicting: questions answered by field, ruler and map, graded by the run", async (t) => {
  const { page, errors } = await open("naive-rtl");
  for (const [address, score, answers] of EXERCISES) {
    await page.goto(`${pageUrl}#${address}`);
    await page.waitForFunction(
      () => demos.state.predict && document.querySelector("#map-box:not([aria-busy]) [data-step]"),
    );
    const steps = await page.evaluate(() => demos.state.blocks.length);
    for (const [k, how, guess, right = guess, slips = []] of answers) {
      const named = () =>
        page.$$eval("#feedback [data-slip]", (named) => named.map((slip) => slip.dataset.slip));
      let met = [];
      while ((await page.evaluate(() => demos.state.k)) < k) await page.click("#next");
      assert.equal(
        await page.evaluate(() => demos.state.k),
        k,
        `${address}: Next passed a question`,
      );
      if (how === "Yes" || how === "No") {
        assert.ok(await page.isDisabled("#guess"), "the shift waits for the table answer");
        await page.click(`#table-${how.toLowerCase()}`);
        assert.ok(
          (await page.textContent("#feedback")).startsWith(
            (how === "Yes") === (k === 11) ? "Right: entry" : "Not right: entry",
          ),
          `${k}`,
        );
        met = await named();
      }
      if (how === "ruler") {
        await page.focus("#ruler .column");
        for (let i = 0; i < guess; i++) await page.keyboard.press("ArrowRight");
        await page.keyboard.press("Enter");
      } else if (how === "map")
        await page.click(`#map-head .map-index.column[data-column="${guess}"]`);
      else {
        await page.fill("#guess", String(guess));
        await page.click("#check");
      }
      const feedback = await page.textContent("#feedback");
      const [wrong, last] = [guess !== right, k === steps];
      const said = !wrong
        ? `Right: s = ${right}${last ? ", past the text's end" : "."}`
        : `Not right: you said s = ${guess} (drawn dotted under the caret); ` +
          (last
            ? `the rule moves the pattern to s = ${right}, past`
            : `the pattern starts next at s = ${right}.`);
      assert.ok(feedback.startsWith(said), `${address}, comparison ${k}: ${feedback}`);
      assert.equal(await page.locator("#block .guess").count(), Number(wrong), `${k}`);
      assert.deepEqual([...met, ...(await named())], slips, `${address}, comparison ${k}`);
    }
    assert.equal(await page.textContent("#score-text"), score);
    // Each slip met links to its step; a step opened from the score is shown
    // in the finished exercise, left by Back or by the page's own control.
    const stepsOf = (selector) =>
      page.$$eval(selector, (links) => links.map((a) => Number(a.hash.split(/[/?]/)[1])));
    // (The last step's is the score's own step: a link there would leave nothing for Back to return
    // from.)
    assert.deepEqual(
      await stepsOf("#slips a"),
      answers.filter((answer) => answer[4] && answer[0] < steps).map(([k]) => k),
    );
    for (const leave of [() => page.goBack(), () => page.click("#to-score")]) {
      await page.click("#wrong a");
      const [k] = await stepsOf("#wrong a");
      await page.waitForFunction(
        (k) => demos.state.k === k && !document.getElementById("review").hidden,
        k,
      );
      assert.match(
        await page.textContent("#feedback"),
        /not right/i,
        `${address}, comparison ${k}`,
      );
      await leave();
      await page.waitForFunction((steps) => demos.state.k === steps, steps);
      assert.equal(await page.textContent("#score-text"), score);
    }
    if (address.startsWith("prefix-overlap/")) {
      // tried again, all right: each question scored by its first answer
      await page.click("#again");
      for (const [k, , guess, right = guess] of answers) {
        while ((await page.evaluate(() => demos.state.k)) < k) await page.click("#next");
        await page.fill("#guess", String(right)).then(() => page.press("#guess", "Enter"));
      }
      assert.equal(await page.textContent("#score-text"), score);
    }
  }

  // Budget: on the largest run, each question answered and the next step
  // shown, laid out with the map grown by one alignment.
  await page.goto(
    `${pageUrl}#prefix-overlap-memo/1?mode=predict&${query("a".repeat(80), `${"a".repeat(39)}b`)}`,
  );
  await page.waitForFunction(
    () => demos.state.predict && document.querySelector("#map-box:not([aria-busy]) [data-step]"),
  );
  const times = await page.evaluate(async () => {
    const times = [];
    const laidOut = () => document.body.getBoundingClientRect();
    const $ = (id) => document.getElementById(id);
    const { blocks } = demos.state;
    for (let k = 1; k < blocks.length; k++) {
      if (!$("table-question").hidden)
        $(blocks[k - 1].tableBefore[blocks[k - 1].j] >= 0 ? "table-yes" : "table-no").click();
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
  t.diagnostic(
    `on 80 and 40 characters, ${times.length} answers: the feedback shown in ${figures(0)}, ` +
      `then the next step in ${figures(1)}; both ${figures(2)}`,
  );
  assert.deepEqual(errors, []);
});
