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
// In a course: good-suffix's exercise, its shift at 4 answered 6 (the rule without its prefix phase) and at 5
// right. Only the assignment is reported, each first answer an interaction; the browser keeps no record.
test("in a course: the assignment alone reported, each first answer an interaction, nothing kept in the browser", async () => {
  const pkg = mkdtempSync(join(tmpdir(), "scorm-"));
  const zip = fileURLToPath(new URL("../scorm.zip", pageUrl));
  assert.ok(existsSync(zip), `no ${zip}: build it first (cmake --build build-web --target scorm)`);
  execFileSync("cmake", ["-E", "tar", "xf", zip], { cwd: pkg });
  const sco = /href="([^"]+)"/.exec(readFileSync(join(pkg, "imsmanifest.xml"), "utf8"))[1];
  const context = await browser.newContext();
  await context.route("http://course.test/**", (route) => route.fulfill({ path: ((path) => (path.startsWith("/web/")
    ? join(pkg, path) : fileURLToPath(new URL(`.${path}`, import.meta.url))))(new URL(route.request().url()).pathname) }));
  // The host's messages and commits, and the page's address, shifts answered and status once it
  // shows `address`, where a state restored takes it.
  async function launch(query, { answers = [], address = "#good-suffix/1?mode=predict&embed=1", then } = {}) {
    const page = await context.newPage();
    await page.goto(`http://course.test/host.html?${new URLSearchParams({ page: `${sco}${address.split("?")[0] === "#good-suffix/1" ? "#good-suffix/1?mode=predict&embed=1" : address}`, ...query })}`);
    const frame = page.frames()[1];
    await frame.waitForFunction((at) => demos.state.loading === null && location.hash === at, address);
    // A state may come from the page's parent alone: one the page posts itself is no host's.
    await frame.evaluate(() => new Promise((done) => { addEventListener("message", () => setTimeout(done), { once: true });
      postMessage({ subject: "SPLICE.getState.response", state: '{"page":"string-matching-demos","address":"#naive-rtl/1?mode=build"}' }, "*"); }));
    for (const guess of answers) {
      while (!(await frame.isVisible("#guess"))) await frame.click("#next");
      await frame.fill("#guess", String(guess)).then(() => frame.press("#guess", "Enter"));
    }
    await page.waitForFunction((n) => Object.keys(window.committed?.interactions ?? { n }).length >= n
      || messages.filter((message) => message.subject.endsWith("State")).length > n, answers.length);
    await then?.(frame);
    return [await page.evaluate(() => [messages, window.committed]), await frame.evaluate(() => [location.hash,
      [...demos.state.predict?.shifts.keys() ?? []], document.querySelector("#status").textContent, document.querySelector("img"),
      Object.keys(localStorage), document.getElementById("tour").textContent])];
  }
  const [[messages], [address, asked]] = await launch({}, { answers: [6, 5] });
  const [getState, ...reports] = messages.filter((message) => message.subject.startsWith("SPLICE."));
  assert.deepEqual([getState.subject, reports.length, messages.some((message) => message.height > 100)], ["SPLICE.getState", 2, true]);
  assert.deepEqual(reports[1].state.interactions.map(({ id, right, slip }) => [id, right, slip]),
    [["good-suffix-predict-4", false, "slip-no-prefix-phase"], ["good-suffix-predict-5", true, null]]);
  assert.deepEqual((await launch({ state: JSON.stringify(reports[1].state), object: "" }, { address }))[1].slice(0, 2), [address, asked]);
  assert.deepEqual((await launch({ state: JSON.stringify(reports[1].state).replace("good-suffix/", "<img src=x>") }))[1].slice(2, 4),
    ["Your saved work could not be restored: this is a fresh start.", null]);
  // SCORM: opened and left, incomplete; another program's answers not reported; the browser's records, as
  // another learner left them, neither read nor written.
  await context.addInitScript(() => localStorage.setItem("tour", '{"done":true,"results":{}}'));
  assert.equal((await launch({ scorm: "" }))[0][1].core.lesson_status, "incomplete");
  const [[, committed], [, , , , stored, tour]] = await launch({ scorm: "" }, { answers: [6, 5], then: async (frame) => {
    await frame.evaluate(() => { location.hash = "#last-occurrence/1?mode=predict&embed=1"; });
    await frame.waitForFunction(() => demos.state.name === "last-occurrence" && demos.state.loading === null);
    while (!(await frame.isVisible("#guess"))) await frame.click("#next");
    await frame.fill("#guess", "5").then(() => frame.press("#guess", "Enter"));
  } });
  assert.deepEqual([committed.core.score.raw, committed.core.lesson_status, JSON.parse(committed.suspend_data).address, stored],
    [String(Math.round(reports[1].score * 100)), "incomplete", reports[1].state.address, ["tour"]]);
  assert.equal(tour, "Take the tour");
  assert.deepEqual(Object.values(committed.interactions).map((one) => [one.id, one.result, one.objectives[0]?.id ?? null]),
    [["good-suffix-predict-4", "wrong", "slip-no-prefix-phase"], ["good-suffix-predict-5", "correct", null]]);
  assert.deepEqual((await launch({ scorm: "", resume: committed.suspend_data }, { address }))[1].slice(0, 2), [address, asked]);
  await context.close();
});
