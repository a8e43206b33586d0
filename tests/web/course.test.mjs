// In a course: the page framed by a SPLICE host and launched by a SCORM
// runtime.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { pageUrl, browser } from "./support.mjs";

// In a course: the page framed by a SPLICE host (host.html), and the SCORM package's page launched
// by scorm-again's runtime, from one origin; on good-suffix two shifts answered, the first right.
// In a course: good-suffix's exercise, its shift at 4 answered 6 (the rule without its prefix
// phase) and at 5 right. Only the assignment is reported, each first answer an interaction; the
// browser keeps no record.
test("in a course: the assignment alone, each first answer an interaction, none kept", async () => {
  const pkg = mkdtempSync(join(tmpdir(), "scorm-"));
  const zip = fileURLToPath(new URL("../scorm.zip", pageUrl));
  assert.ok(existsSync(zip), `no ${zip}: build it first (cmake --build build-web --target scorm)`);
  execFileSync("cmake", ["-E", "tar", "xf", zip], { cwd: pkg });
  const sco = /href="([^"]+)"/.exec(readFileSync(join(pkg, "imsmanifest.xml"), "utf8"))[1];
  const context = await browser.newContext();
  // Origins served over HTTPS, as a course is: the page's Web Locks need it. The page may come from
  // another site (https://page.test/), as a SPLICE host frames it, where the browser denies it Web
  // Locks.
  for (const origin of ["https://course.test/**", "https://page.test/**"]) {
    await context.route(origin, (route) =>
      route.fulfill({
        path: ((path) =>
          path.startsWith("/web/")
            ? join(pkg, path)
            : fileURLToPath(new URL(`.${path}`, import.meta.url)))(
          new URL(route.request().url()).pathname,
        ),
      }),
    );
  }
  const ask = async (frame) => {
    while (!(await frame.isVisible("#guess"))) await frame.click("#next");
  };
  const answer = (frame, guess) =>
    ask(frame)
      .then(() => frame.fill("#guess", String(guess)))
      .then(() => frame.press("#guess", "Enter"));
  const errors = [];
  // The host's messages and commits, and the page's address, shifts answered, status, course notice
  // and whether it asks a shift, once it shows `address`, where a state restored takes it; the
  // visit then left (`keep` keeps it, and gives its frame).
  async function launch(
    query,
    { answers = [], address = "#good-suffix/1?mode=predict&embed=1", then, keep, site = "" } = {},
  ) {
    const page = await context.newPage();
    page.on("pageerror", (error) => errors.push(error.message));
    const launched =
      address.split("?")[0] === "#good-suffix/1" ? "#good-suffix/1?mode=predict&embed=1" : address;
    const framed = `${site}${sco}${launched}`;
    await page.goto(
      `https://course.test/host.html?${new URLSearchParams({ page: framed, ...query })}`,
    );
    const frame = page.frames()[1];
    await frame.waitForFunction(
      (at) => window.demos?.state.loading === null && location.hash === at,
      address,
    );
    // A state may come from the page's parent alone: one the page posts itself is no host's.
    await frame.evaluate(
      () =>
        new Promise((done) => {
          addEventListener("message", () => setTimeout(done), { once: true });
          postMessage(
            {
              subject: "SPLICE.getState.response",
              state: '{"page":"string-matching-demos","address":"#naive-rtl/1?mode=build"}',
            },
            "*",
          );
        }),
    );
    for (const guess of answers) await answer(frame, guess);
    await page.waitForFunction(
      (n) =>
        Object.keys(window.committed?.interactions ?? { n }).length >= n ||
        messages.filter((message) => message.subject.endsWith("State")).length > n,
      answers.length,
    );
    await then?.(frame);
    const seen = [
      await page.evaluate(() => [messages, window.committed]),
      await frame.evaluate(() => [
        location.hash,
        [...(demos.state.predict?.shifts.keys() ?? [])],
        document.querySelector("#status").textContent,
        document.querySelector("img"),
        (() => {
          try {
            return Object.keys(localStorage);
          } catch {
            return null;
          }
        })(),
        document.getElementById("tour").textContent,
        document.getElementById("course-notice").hidden
          ? ""
          : document.getElementById("course-notice").textContent,
        document.getElementById("question").checkVisibility(),
      ]),
    ];
    return keep ? [...seen, frame] : page.close().then(() => seen);
  }
  const committedBy = (frame) => frame.page().waitForFunction(() => window.committed);
  const [[messages], [address, asked]] = await launch({}, { answers: [6, 5] });
  const [getState, ...reports] = messages.filter((message) =>
    message.subject.startsWith("SPLICE."),
  );
  assert.deepEqual(
    [getState.subject, reports.length, messages.some((message) => message.height > 100)],
    ["SPLICE.getState", 2, true],
  );
  assert.deepEqual(
    reports[1].state.interactions.map(({ id, right, slip }) => [id, right, slip]),
    [
      ["good-suffix-predict-4", false, "slip-no-prefix-phase"],
      ["good-suffix-predict-5", true, null],
    ],
  );
  assert.deepEqual(
    (await launch({ state: JSON.stringify(reports[1].state), object: "" }, { address }))[1].slice(
      0,
      2,
    ),
    [address, asked],
  );
  assert.deepEqual(
    (
      await launch({
        state: JSON.stringify(reports[1].state).replace("good-suffix/", "<img src=x>"),
      })
    )[1].slice(2, 4),
    ["Your saved work could not be restored: this is a fresh start.", null],
  );
  // SCORM: opened and left, incomplete; another program's answers not reported; the browser's
  // records, as another learner left them, neither read nor written.
  await context.addInitScript(
    () =>
      origin === "https://course.test" &&
      localStorage.setItem("tour", '{"done":true,"results":{}}'),
  );
  const [[, begun], , held] = await launch({ scorm: "" }, { then: committedBy, keep: true });
  assert.equal(begun.core.lesson_status, "incomplete");
  // One attempt, one window: a second window on the same assignment says so, asks nothing and
  // reports nothing, until the first is left.
  const [[, none], [, , , , , , notice, asks], said] = await launch(
    { scorm: "" },
    {
      keep: true,
      then: async (frame) => {
        await frame.waitForSelector(".elsewhere #course-notice:not([hidden])");
        for (let k = 1; k < 4; k++) await frame.click("#next");
        // A pick that would answer, and give the shift away
        await frame.click('#ruler [data-column="4"]', { force: true });
      },
    },
  );
  assert.deepEqual(
    [
      none,
      notice.startsWith("This exercise is open in another window"),
      asks,
      await said.textContent("#feedback"),
    ],
    [undefined, true, false, ""],
  );
  await said.page().close();
  await held.page().close();
  assert.equal((await launch({ scorm: "" }, { then: committedBy }))[1][6], "");
  // A session the system will not open again (a reload after the page left it) is said, with no
  // retry promised.
  assert.match(
    (await launch({ scorm: "", finished: "" }))[1][6],
    /^The course did not open this exercise .*: open it again/,
  );
  // A value the system refuses is said with its error, and sent again with the next answer.
  const [, [, , , , , , refused], frame] = await launch(
    { scorm: "", refuse: "cmi.core.score.raw" },
    { answers: [6], keep: true },
  );
  assert.match(refused, /^The course did not take your score: .*error 405: Incorrect Data Type/);
  await frame.page().evaluate(() => {
    window.refuse = [];
  });
  await answer(frame, 5);
  await frame.waitForSelector("#course-notice[hidden]", { state: "attached" });
  assert.equal(
    await frame.page().evaluate(() => committed.core.score.raw),
    String(Math.round(reports[1].score * 100)),
  );
  await frame.page().close();
  // Passed or failed by the course's mastery score once the work is done, and the score the course
  // holds shown.
  for (const [answers, status, score] of [
    [[1], "passed", 100],
    [[0], "failed", 0],
  ]) {
    const [[, done], , shown] = await launch(
      { scorm: "", mastery: "80" },
      { answers, keep: true, address: "#naive-rtl/1?text=ab&pattern=b&mode=predict&embed=1" },
    );
    assert.deepEqual(
      [done.core.lesson_status, await shown.textContent("#course-score")],
      [status, `Course score: ${score} of 100`],
    );
    await shown.page().close();
  }
  // A practised case's row is earned again from the answers restored: a row or mastery a state
  // claims earns nothing.
  const practised = "#last-occurrence/1?mode=practice&case=left&seed=10&embed=1";
  for (const [guesses, row] of [
    [[3, 7, 11, 12, 16], 1],
    [[0, 7, 11, 12, 16], 0],
  ]) {
    const proof = [[10, [2, 3, 4, 11, 12].map((k, i) => [k, guesses[i]]), []]];
    const state = JSON.stringify({
      page: "string-matching-demos",
      address: practised,
      record: { row: 2, mastered: true, seeds: [], proof },
    });
    const [, , shown] = await launch({ state }, { address: practised, keep: true });
    assert.equal(
      await shown.textContent("#practice-progress"),
      `${row} of 3 in a row. Each exercise counts once: this one has.`,
    );
    await shown.page().close();
  }
  // The tour's state is earned again: naive-rtl's probe answered right (a move by 1) raises its
  // case to asked; the same state with the probe's answer made wrong is refused, the tour's rules
  // never taking that step from it.
  const toured = "#naive-rtl/1?mode=tour&embed=1";
  const [[tourMessages]] = await launch(
    {},
    {
      address: toured,
      then: async (frame) => {
        for (const press of ["#tour-next", "1", "#tour-next"])
          await (press === "1" ? answer(frame, 1) : frame.click(press));
        await frame
          .page()
          .waitForFunction(
            () => messages.findLast((message) => message.state)?.state.tour.at === 2,
          );
      },
    },
  );
  const { state: saved } = tourMessages.findLast((message) => message.state);
  for (const [guess, kind, said] of [
    [1, "asked", false],
    [2, undefined, true],
  ]) {
    saved.tour.answers[0][1].shifts[0][1] = guess;
    const [, [, , status], frame] = await launch(
      { state: JSON.stringify(saved) },
      { address: said ? toured : saved.address, keep: true },
    );
    assert.deepEqual(
      [
        await frame.evaluate(() => demos.state.tour.steps[2]?.kind),
        status.startsWith("Your saved work could not"),
      ],
      [kind, said],
    );
    await frame.page().close();
  }
  // Launched from the package with no system found: the assignment alone, saying that nothing is
  // recorded.
  const alone = await context.newPage();
  await alone.goto(`https://course.test/${sco}#good-suffix/1?mode=predict`);
  assert.match(
    await alone.textContent(".course #course-notice:not([hidden])"),
    /^No course system was found/,
  );
  await alone.close();
  const [[, committed], [, , , , stored, tour]] = await launch(
    { scorm: "" },
    {
      answers: [6, 5],
      then: async (frame) => {
        await frame.evaluate(() => {
          location.hash = "#last-occurrence/1?mode=predict&embed=1";
        });
        await frame.waitForFunction(
          () => demos.state.name === "last-occurrence" && demos.state.loading === null,
        );
        await answer(frame, 5);
      },
    },
  );
  assert.deepEqual(
    [
      committed.core.score.raw,
      committed.core.lesson_status,
      JSON.parse(committed.suspend_data).address,
      stored,
    ],
    [String(Math.round(reports[1].score * 100)), "incomplete", reports[1].state.address, ["tour"]],
  );
  assert.equal(tour, "Take the tour");
  assert.deepEqual(
    Object.values(committed.interactions).map((one) => [
      one.id,
      one.result,
      one.objectives[0]?.id ?? null,
    ]),
    [
      ["good-suffix-predict-4", "wrong", "slip-no-prefix-phase"],
      ["good-suffix-predict-5", "correct", null],
    ],
  );
  // Resumed, at its place, it reports only what is answered since, after the interactions the
  // system holds.
  let at;
  const [[, resumed], [, given]] = await launch(
    {
      scorm: "",
      resume: committed.suspend_data,
      interactions: JSON.stringify(committed.interactions),
    },
    {
      address,
      then: async (frame) => {
        at = await frame.evaluate(() => location.hash);
        await answer(frame, 6);
        await frame
          .page()
          .waitForFunction(() =>
            Object.values(committed?.interactions ?? {}).some((one) => one.id.endsWith("-6")),
          );
      },
    },
  );
  assert.deepEqual(
    [at, given, Object.values(resumed.interactions).map((one) => one.id)],
    [
      address,
      [...asked, 6],
      ["good-suffix-predict-4", "good-suffix-predict-5", "good-suffix-predict-6"],
    ],
  );
  // At a question nothing past the step is in the DOM, hidden or shown: the blocks printed up to it
  // (the output's and the block's own), and no later alignment's P line or shift.
  let dom;
  await launch(
    { scorm: "" },
    {
      then: async (frame) => {
        await ask(frame);
        dom = await frame.evaluate(() => {
          const {
            run: { text, pattern },
            blocks,
            k,
          } = demos.state;
          const shown = document.documentElement.textContent;
          const later = blocks
            .slice(k)
            .map(({ s }) => s)
            .filter((s) => !blocks.slice(0, k).some((block) => block.s === s));
          return [
            k,
            shown.split(`T: ${text}`).length - 1,
            later.filter(
              (s) =>
                shown.includes(`P: ${" ".repeat(s)}${pattern}`) ||
                new RegExp(`s = ${s}\\b`).test(shown),
            ),
          ];
        });
      },
    },
  );
  assert.deepEqual(dom, [4, 5, []]);
  // Each learner their own exercise, the same at every launch, recorded once for the teacher; the
  // ids as ever.
  const item = "#last-occurrence/1?mode=predict&instance=learner&embed=1";
  const drawn = [];
  for (const learner of ["ada", "ada", "bo"]) {
    const [[, record], , frame] = await launch(
      { scorm: "", learner },
      { address: item, answers: [0], keep: true },
    );
    const [text, pattern] = await frame.evaluate(() => [
      demos.state.run.text,
      demos.state.run.pattern,
    ]);
    drawn.push(`${text} ${pattern}`);
    assert.deepEqual(
      [
        record.comments,
        Object.values(record.interactions)[0].id.startsWith("last-occurrence-predict-"),
      ],
      [`last-occurrence-predict: text "${text}", pattern "${pattern}"`, true],
    );
    await frame.page().close();
  }
  assert.ok(drawn[0] === drawn[1] && drawn[0] !== drawn[2], drawn.join(", "));
  // With a mastery score, work finished over a "completed" record passes; a runtime answering
  // undefined with error "0" has taken the values; a relaunch without resume over a held score says
  // it is a new attempt.
  const naive = { address: "#naive-rtl/1?text=ab&pattern=b&mode=predict&embed=1", answers: [1] };
  const [[, passed]] = await launch(
    { scorm: "", mastery: "80", status: "completed", raw: "50" },
    naive,
  );
  const [[, loose], [, , , , , , looseNotice]] = await launch({ scorm: "", loose: "" }, naive);
  const [, [, , , , , , again]] = await launch({ scorm: "", status: "failed", raw: "71" });
  assert.deepEqual(
    [passed.core.lesson_status, passed.core.score.raw, loose.core.lesson_status, looseNotice],
    ["passed", "100", "completed", ""],
  );
  assert.match(again, /new attempt.*best score so far, 71 of 100/);
  // SPLICE from a host of another site: a second window of the exercise asks nothing and posts
  // nothing while the first is open; the first says the score it sent.
  const [[sent], , first] = await launch(
    {},
    { site: "https://page.test/", answers: [6, 5], keep: true },
  );
  const [[posted], [, , , , , , notice2]] = await launch(
    {},
    {
      site: "https://page.test/",
      then: async (frame) => {
        await frame.waitForSelector(".elsewhere #course-notice:not([hidden])");
        for (let k = 1; k < 4; k++) await frame.click("#next");
        await frame.click('#ruler [data-column="6"]', { force: true });
      },
    },
  );
  assert.deepEqual(
    [
      posted.filter((message) => message.subject === "SPLICE.reportScoreAndState").length,
      notice2.startsWith("This exercise is open in another window"),
      await first.textContent("#course-score"),
    ],
    [0, true, `Score sent to the course: ${Math.round(sent.at(-1).score * 100)} of 100`],
  );
  await first.page().close();
  assert.deepEqual(errors, []);
  await context.close();
});

// SPLICE to its host alone: the page posts to its parent's origin, and takes no answer from
// another.
test("in a SPLICE host: messages go to the parent's origin alone, and from it alone", async () => {
  const [posted, listeners, given] = [[], [], []];
  const parent = { postMessage: (message, origin) => posted.push([message, origin]) };
  const globals = {
    window: { parent, addEventListener: (type, listener) => listeners.push(listener) },
    location: { ancestorOrigins: ["https://host.test"] },
    document: { referrer: "" },
    setTimeout: () => 0,
  };
  const saved = Object.fromEntries(Object.keys(globals).map((name) => [name, globalThis[name]]));
  Object.assign(globalThis, globals);
  const { connectSPLICE } = await import("../../web/src/course/splice.js");
  const host = connectSPLICE((state) => given.push(state));
  const answer = (origin, state) =>
    listeners.forEach((listener) =>
      listener({
        source: parent,
        origin,
        data: { subject: "SPLICE.getState.response", message_id: posted[0][0].message_id, state },
      }),
    );
  answer("https://evil.test", "theirs");
  answer("https://host.test", null);
  host.report({ score: 0, state: "{}", answers: [] });
  Object.assign(globalThis, saved);
  assert.deepEqual(
    [given, posted.map(([message, origin]) => `${message.subject} ${origin}`)],
    [[null], ["SPLICE.getState https://host.test", "SPLICE.reportScoreAndState https://host.test"]],
  );
});
