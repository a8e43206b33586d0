// The page in a classroom: present mode, stepped by a clicker's keys and
// asking the class each shift without giving it away, read from the back
// row with or without the code beside it; and a worksheet, the same at every
// opening, printed to PDF at A4 and Letter, each exercise on one page and its
// key on pages of their own, checked against the runs.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { pageUrl, browser, blocksOf } from "./support.mjs";
import { PROGRAMS } from "./programs.mjs";

const ASK = "What is the next shift?";
const presented = (page, hash) =>
  page
    .goto(`${pageUrl}#${hash}`)
    .then(() =>
      page.waitForFunction(() => window.demos?.state.run && demos.state.loading === null),
    );

test("present mode: one step, large, a clicker's keys, each shift asked before shown", async () => {
  const page = await browser.newPage({
    viewport: { width: 1280, height: 720 },
    colorScheme: "dark",
  });
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  await presented(page, "naive-rtl/1?mode=predict&present=1");
  assert.deepEqual(
    await page.evaluate(() =>
      ["nav", "#steps", "#lang", "#predict", "#map-box", "#present"].map((selector) =>
        document.querySelector(selector).checkVisibility(),
      ),
    ),
    [false, false, false, false, false, true],
  );
  const shown = () =>
    page.evaluate(() => {
      const [$, range] = [(id) => document.getElementById(id), new Range()];
      range.selectNodeContents($("ruler")); // its units line is as long as the text's
      return {
        k: demos.state.k,
        why: $("why").textContent,
        rule: $("block").querySelector(".rule")?.textContent ?? null,
        after: $("after-box").hidden,
        status: $("status").textContent,
        // The naive scan moves by one
        next: demos.state.blocks[demos.state.k]?.s ?? demos.state.blocks.at(-1).s + 1,
        blank: $("blank").checkVisibility(),
        wide: Math.max(...[...range.getClientRects()].map((r) => r.width)) / innerWidth,
        top: ["block-box", "status"].map((id) => $(id).getBoundingClientRect().top).join(),
        fits:
          document.documentElement.scrollHeight <= innerHeight &&
          document.documentElement.scrollWidth <= innerWidth,
      };
    });
  // Steps 1-3 match; 4, 5 and 6 are mismatches, each moving the pattern by one, as does the last,
  // 57, past the text's end; b blanks until b again. The block and the status stay in place
  // throughout.
  const { top } = await shown();
  for (const [key, k, as] of [
    ["PageDown", 2],
    ["ArrowRight", 3],
    [" ", 4, "asked"],
    ["Enter", 4, "shown"],
    ["PageDown", 5, "asked"],
    ["PageUp", 4, "shown"],
    ["ArrowLeft", 3],
    ["End", 57, "asked"],
    ["PageDown", 57, "shown"],
    ["Home", 1],
    ["b", 1, "blank"],
    ["PageDown", 1, "blank"],
    [".", 1, "blank"],
    ["b", 1],
  ]) {
    await page.keyboard.press(key);
    const { k: at, why, rule, after, next, status, wide, fits, blank, top: now } = await shown();
    assert.ok(
      at === k && wide >= 0.55 && fits && blank === (as === "blank") && now === top,
      `${key}: ${at} ${wide} ${now}`,
    );
    if (as === "asked")
      assert.deepEqual([why, rule, after, status.includes("Next")], [ASK, null, true, false], key);
    else assert.notEqual(why, ASK, key);
    if (as === "shown")
      assert.ok(
        rule === "CTTACTTAC" && status.includes(`s = ${next}`) && why.includes("naive"),
        key,
      );
  }
  assert.equal(await page.evaluate(() => demos.state.predict), null); // nothing graded
  await page.keyboard.press("Escape");
  await page.waitForFunction(
    () =>
      location.hash === "#naive-rtl/1" && !document.documentElement.classList.contains("present"),
  );
  // Entered by its button, which keeps focus, Enter steps on; t brings light to a lit hall, kept in
  // the address.
  await page.click("#present");
  await page.waitForFunction(() => demos.state.present);
  for (const key of ["Enter", "t"]) await page.keyboard.press(key);
  assert.deepEqual(
    await page.evaluate(() => [
      demos.state.present !== null,
      demos.state.k,
      location.hash,
      getComputedStyle(document.documentElement).backgroundColor,
    ]),
    [true, 2, "#naive-rtl/2?present=1&theme=light", "rgb(253, 253, 251)"],
  );
  // Asked, the memo's table stands as the step began; in Arabic the block reads left to right.
  await presented(page, "prefix-overlap-memo/28?mode=predict&present=1&lang=ar");
  assert.deepEqual(
    await page.evaluate(() => [
      document.getElementById("why").textContent,
      getComputedStyle(document.getElementById("block-box")).direction,
      String(demos.state.blocks[27].tableBefore) ===
        [...document.querySelectorAll("#memo-entries td")].map((td) => td.textContent).join(),
    ]),
    ["ما الإزاحة التالية؟", "ltr", true],
  );
  assert.deepEqual(errors, []);
  await page.close();
});

// Every step of every program on two projectors, in each language: without
// the code, every line beside the block at least 3.2% of the screen's height,
// nothing cut or scrolled; with it, every lit line in view at 1.6% or more,
// each file's name apart, and the block, the words and the memo's table whole
// beside the box.
test("present mode from the back row: the words large, the code beside them", async () => {
  const [languages, errors] = [["en", "es", "zh-Hans", "ar"], []];
  for (const [width, height] of [
    [1920, 1080],
    [1280, 720],
  ]) {
    for (const [i, name] of PROGRAMS.entries()) {
      // A page for each language
      const page = await browser.newPage({ viewport: { width, height } });
      page.on("pageerror", (error) => errors.push(error.message));
      await presented(page, `${name}/1?present=1&lang=${languages[i % languages.length]}`);
      for (const code of [false, true]) {
        // With the code, first the last step as it was shown
        await page.keyboard.press(code ? "c" : "End");
        const faults = await page.evaluate(async (code) => {
          const faults = [];
          const whole = (e, box = { top: 0, left: 0, bottom: innerHeight, right: innerWidth }) => {
            const r = e.getBoundingClientRect();
            return (
              r.top >= box.top - 0.5 &&
              r.left >= box.left - 0.5 &&
              r.bottom <= box.bottom + 0.5 &&
              r.right <= box.right + 0.5
            );
          };
          for (let k = 0; k <= demos.state.blocks.length; k++) {
            if (k > 0) demos.show(k);
            await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
            const words = [
              ...document.querySelectorAll(
                "#block-box, #status, #why, #after, #memo-table :is(th, td)",
              ),
            ].filter((e) => e.checkVisibility());
            const code = document.getElementById("source").getBoundingClientRect();
            for (const e of words) {
              const [size, { left, right }] = [
                parseFloat(getComputedStyle(e).fontSize) / innerHeight,
                e.getBoundingClientRect(),
              ];
              if (
                !whole(e) ||
                e.scrollHeight > e.clientHeight + 1 ||
                e.scrollWidth > e.clientWidth + 1 ||
                (code.width ? right > code.left && left < code.right : size < 0.032)
              )
                faults.push(`${k} ${e.id || e.textContent}`);
            }
            for (const line of code.width ? document.querySelectorAll("#source .acting") : []) {
              if (
                !whole(line, line.closest("pre").getBoundingClientRect()) ||
                !whole(line) ||
                parseFloat(getComputedStyle(line).fontSize) < 0.016 * innerHeight
              )
                faults.push(`${k} line ${line.dataset.line}`);
            }
            const [first, second] = [...document.querySelectorAll("#source h3")].map((h) =>
              h.getBoundingClientRect(),
            );
            if (code.width && second && second.top < first.bottom)
              faults.push(`${k} the files' names`);
          }
          return faults;
        }, code);
        assert.deepEqual(
          faults,
          [],
          `${name} at ${width}x${height}${code ? " with the code" : ""}`,
        );
      }
      await page.close();
    }
  }
  assert.deepEqual(errors, []);
});

// A worksheet of good-suffix's case "copy", nothing shown moving as it is
// made: each exercise's text and pattern;
// its moves in order, each a box where the run's report finds the good
// suffix's copy in phase 1 (marked, at least half of the boxes), or given;
// a row on the text's grid for each box, where the key draws the pattern;
// the boxes checked in any digits; the rule's conventions stated; and its key,
// printed, the boxes' shifts, which the run's blocks give (the last, past
// the text's end, after a final mismatch).
test("a worksheet: moves to work, rows to work in, a key from runs, printed whole", async () => {
  const page = await browser.newPage({ colorScheme: "dark" });
  const sheet = "good-suffix?mode=worksheet&case=copy&seed=7&count=12";
  const [exercises, errors] = [[], []];
  page.on("pageerror", (error) => errors.push(error.message));
  for (const reload of [false, true]) {
    await (reload ? page.reload() : page.goto(`${pageUrl}#${sheet}`));
    await page.waitForSelector("#sheet[aria-busy=false]");
    const moved = await page.evaluate(() => {
      const observer = new PerformanceObserver(() => {});
      observer.observe({ type: "layout-shift", buffered: true });
      return observer.takeRecords().map((shift) => shift.value);
    });
    assert.deepEqual(moved, [], "nothing shown moves as the sheet is made");
    const shown = await page.$$eval("#sheet-exercises .exercise", (all) =>
      all.map((exercise) => ({
        lines: exercise
          .querySelector(".sheet-lines")
          .textContent.split("\n")
          .filter((line) => /^[TP]: /.test(line)),
        rows: [...exercise.querySelector(".sheet-lines").textContent.matchAll(/^\d+: *\n?/gm)]
          .length,
        cells: exercise.querySelectorAll(".cell").length,
        moves: [...exercise.querySelectorAll(".given, input")].map((move) =>
          move.matches("input")
            ? move.previousElementSibling.textContent.startsWith("★")
              ? "marked"
              : "box"
            : Number(move.textContent.slice(4)),
        ),
      })),
    );
    if (reload)
      assert.deepEqual(
        shown.map(({ lines }) => lines),
        exercises.map(({ lines }) => lines),
      );
    else exercises.push(...shown);
  }
  for (const exercise of exercises) {
    const [text, pattern] = exercise.lines.map((line) => line.slice(3));
    const output = await page.evaluate(
      (input) => demos.runOn("good-suffix", ...input).then((run) => run.output),
      [text, pattern],
    );
    const blocks = blocksOf(output, text, pattern);
    const moved = blocks.filter(
      (block, i) =>
        (blocks[i + 1]?.s ?? -1) !== block.s && !(i === blocks.length - 1 && block.same),
    );
    Object.assign(exercise, {
      text,
      pattern,
      shifts: moved.map((block) => blocks[blocks.indexOf(block) + 1]?.s ?? null),
      copy: moved.map(({ after }) => /^1: (\w+) \?== \1\n$/m.test(after) && !/^2:/m.test(after)),
    });
    const boxes = exercise.moves.filter((move) => typeof move !== "number");
    const given = (s, i) =>
      s ?? (exercise.moves[i] > text.length - pattern.length ? exercise.moves[i] : "past the end");
    assert.deepEqual(
      [
        exercise.moves.map((move, i) =>
          typeof move === "number" ? move : exercise.copy[i] === (move === "marked"),
        ),
        exercise.rows,
        exercise.cells,
      ],
      [
        exercise.shifts.map((s, i) => (typeof exercise.moves[i] === "number" ? given(s, i) : true)),
        boxes.length,
        boxes.length * (text.length + pattern.length),
      ],
      `${text} ${pattern}`,
    );
    assert.ok(boxes.filter((move) => move === "marked").length * 2 >= boxes.length);
  }
  assert.match(
    await page.textContent("#sheet-conventions"),
    /conventions:.*No bad-character rule is used\.$/,
  );
  // The first exercise's boxes right, typed in Arabic-Indic, full-width and padded digits; then a
  // negative one.
  const first = (await page.textContent("#sheet-key .key p")).match(/s = ([\d, ]+)/)[1].split(", ");
  const digits = [
    (n) => n.replace(/\d/g, (d) => String.fromCharCode(0x660 + Number(d))),
    (n) => n.replace(/\d/g, (d) => String.fromCharCode(0xff10 + Number(d))),
    (n) => `00${n}`,
  ];
  for (const [typed, word] of [
    [(s, i) => digits[i % 3](s), "right"],
    [() => "-1", "a shift is 0 or more"],
  ]) {
    for (const [i, s] of first.entries())
      await page.fill(`.exercise:first-child input >> nth=${i}`, typed(s, i));
    await page.click(".exercise:first-child button");
    const said = await page.$$eval(".exercise:first-child .sheet-feedback li", (all) =>
      all.map((li) => li.textContent),
    );
    assert.ok(
      said.length === first.length && said.every((line) => line.includes(word)),
      said.join(),
    );
  }
  await page.emulateMedia({ media: "print" });
  assert.deepEqual(
    await page.evaluate(() => [
      getComputedStyle(document.body).color,
      getComputedStyle(document.body).backgroundColor,
    ]),
    ["rgb(0, 0, 0)", "rgb(255, 255, 255)"],
  );
  for (const format of ["A4", "Letter"]) {
    const pdf = await page.pdf({ format });
    const pages = execFileSync("pdftotext", ["-layout", "-", "-"], {
      input: pdf,
      encoding: "utf8",
    }).split("\f");
    const keyFrom = pages.findIndex((text) => text.includes("Answer key"));
    assert.ok(
      pages[0].includes(`This sheet: ${pageUrl}#good-suffix?`) &&
        !pages.join().match(/Check|Print/),
      format,
    );
    exercises.forEach(({ text, pattern, moves, ...exercise }, i) => {
      const asked = exercise.shifts.filter((_, i) => typeof moves[i] !== "number");
      const [shifts, past] = [asked.filter((s) => s !== null), asked.at(-1) === null];
      const on = pages.findIndex((text) => new RegExp(`^Exercise ${i + 1}$`, "m").test(text));
      assert.ok(
        on < keyFrom &&
          [`T: ${text}`, `P: ${pattern}`, "Shifts: s = 0"].every((line) =>
            pages[on].includes(line),
          ),
        `${format}: exercise ${i + 1} whole on page ${on + 1}, before the key on ${keyFrom + 1}`,
      );
      const key = pages
        .slice(keyFrom)
        .join("")
        .replace(/\s+/g, " ")
        .match(new RegExp(`Exercise ${i + 1}: s = (\\d+(, \\d+)*)`))[1]
        .split(", ")
        .map(Number);
      assert.deepEqual(key.slice(0, shifts.length), shifts, `${format}: key ${i + 1}`);
      assert.ok(
        key.length === shifts.length + (past ? 1 : 0) &&
          (!past || key.at(-1) > text.length - pattern.length),
      );
    });
  }
  assert.deepEqual(errors, []);
  await page.close();
});
