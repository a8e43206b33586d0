// Practising a case: a seed's exercise (programs.mjs' PRACTICE), mastery
// from different exercises, and bad addresses said.
import { test } from "node:test";
import assert from "node:assert/strict";
import { pageUrl, open } from "./support.mjs";
import { PRACTICE } from "./programs.mjs";

test("practising a case: a seed's exercise, alike each opening, bad addresses said", async () => {
  const { page, errors } = await open("naive-rtl");
  for (const [name, practised, seed, text, pattern, k] of [...PRACTICE, PRACTICE[0]]) {
    await page.goto(`${pageUrl}#${name}/1?mode=practice&case=${practised}&seed=${seed}`);
    await page.waitForFunction(
      (seed) => demos.state.practice?.seed === seed && demos.state.k === 1,
      seed,
    );
    assert.deepEqual(
      [await page.inputValue("#text"), await page.inputValue("#pattern")],
      [text, pattern],
      `${practised} ${seed}`,
    );
    const marked = await page.evaluate(() => {
      // every question answered right, up to the first marked
      const [$, { state }] = [(id) => document.getElementById(id), demos];
      for (let asked; $("practice-mark").hidden; $(asked ? "check" : "next").click()) {
        const [block, next] = [state.blocks[state.k - 1], state.blocks[state.k]];
        const open = (id) => !$("question").hidden && !$(id).hidden;
        if (open("table-question"))
          $(block.tableBefore[block.j] >= 0 ? "table-yes" : "table-no").click();
        asked = open("shift-question");
        $("guess").value = String(next?.s ?? state.run.text.length);
      }
      return state.k;
    });
    assert.equal(marked, k, `${name} ${practised}`);
  }
  // Mastery from different exercises: seed 10's, its last shift by d = 6 - 2 = 4 to 16, counts
  // once, done again or reloaded; an exercise whose run was watched (Practise pressed, then Back)
  // earns nothing, whatever its answers; a wrong answer at a step of the case resets the row at
  // once. A record not the page's own is replaced.
  const answerAll = (final, wrong) =>
    page.evaluate(
      ([final, wrong]) => {
        const [$, { state }] = [(id) => document.getElementById(id), demos];
        const asked = () => !$("question").hidden && !$("shift-question").hidden;
        for (; !$("next").disabled || asked(); $(asked() ? "check" : "next").click()) {
          const wrongHere = wrong && !$("practice-mark").hidden && asked();
          $("guess").value = String(wrongHere ? 0 : (state.blocks[state.k]?.s ?? final));
          if (wrongHere) return $("check").click();
        }
      },
      [final, wrong],
    );
  await page.evaluate(() =>
    localStorage.setItem("practice last-occurrence left", '{"row":-4,"mastered":"no"}'),
  );
  for (const [how, row] of [
    ["left&seed=10", 1],
    ["#again", 1],
    ["reload", 1],
    ["watched", 1],
    ["left&seed=9", 0],
  ]) {
    if (how === "reload") await page.reload();
    else if (how === "watched") {
      await page.goto(`${pageUrl}#last-occurrence/1?mode=practice&case=left&seed=12`);
      await page.waitForFunction(() => demos.state.practice && demos.state.loading === null);
      await page.click("#practice");
      await page.waitForFunction(() => !demos.state.practice && demos.state.loading === null);
      await page.goBack();
    } else if (how === "#again") await page.click(how);
    else await page.goto(`${pageUrl}#last-occurrence/1?mode=practice&case=${how}`);
    await page.waitForFunction(
      () => demos.state.practice && demos.state.k === 1 && !demos.state.predict.shifts.size,
    );
    await answerAll(16, row === 0);
    assert.equal(
      await page.textContent("#practice-progress"),
      `${row} of 3 in a row. Each exercise counts once: this one has.`,
    );
  }
  for (const [query, said] of [
    [
      "case=%3Cb%3Eup",
      `There is no case "<b>up": good-suffix's cases to practise are copy, prefix and whole.`,
    ],
    [
      "case=copy&seed=4294967296",
      'The seed "4294967296" is not a whole number from 0 to 4294967295.',
    ],
  ]) {
    await page.goto(`${pageUrl}#good-suffix/1?mode=practice&${query}`);
    await page.waitForFunction(
      (said) => document.getElementById("status").textContent.startsWith(said),
      said,
    );
  }
  assert.deepEqual([await page.locator("#status :not(bdi)").count(), errors], [0, []]);
});
