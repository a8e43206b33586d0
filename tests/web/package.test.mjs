// The course package builder (#package): a package made in the page, served as a teacher serves it,
// checked against the one the build's scorm target makes of the same addresses, and launched by
// scorm-again as an LMS.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { cpSync, mkdtempSync, readFileSync, readdirSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { browser, pageUrl } from "./support.mjs";

const folder = fileURLToPath(new URL(".", pageUrl));
const top = fileURLToPath(new URL("../..", import.meta.url));
const unzipped = async (download) => {
  const into = mkdtempSync(join(tmpdir(), "zip-"));
  await download.saveAs(join(into, "made.zip"));
  execFileSync("cmake", ["-E", "tar", "xf", "made.zip"], { cwd: into });
  return into;
};
const listed = (dir, under = "") =>
  readdirSync(join(dir, under))
    .flatMap((name) =>
      name === "web" ? listed(dir, "web/") : name === "made.zip" ? [] : [`${under}${name}`],
    )
    .sort();

test("a package made in the page: the build's own; an LMS records its SCO", async () => {
  const context = await browser.newContext({ acceptDownloads: true });
  const errors = [];
  context.on("weberror", (error) => errors.push(error.error().message));
  let pkg = null;
  await context.route("https://lms.test/**", (route) => {
    const path = new URL(route.request().url()).pathname;
    route.fulfill({
      path: path.startsWith("/page/")
        ? join(folder, path.slice(6))
        : path.startsWith("/web/") || path === "/imsmanifest.xml"
          ? join(pkg, path)
          : fileURLToPath(new URL(`.${path}`, import.meta.url)),
    });
  });
  const page = await context.newPage();
  // One exercise from the recipe's address; two more, and the mastery score, chosen in the form.
  const own = "naive-rtl/1?text=ab&pattern=b&mode=predict";
  await page.goto(
    `https://lms.test/page/index.html#package?${new URLSearchParams({ start: own })}`,
  );
  const box = (n) => page.locator("#package-exercises > li").nth(n);
  for (const [n, program, mode, more] of [
    [1, "good-suffix", "predict"],
    [2, "prefix-overlap", "practice", "nested"],
  ]) {
    await page.click("#package-add");
    await box(n).getByLabel("Program").selectOption(program);
    await box(n).getByLabel("Mode").selectOption(mode);
    if (more) await box(n).getByLabel("Case").selectOption(more);
  }
  await box(1).getByLabel("Title").fill("Café & thé; αβ");
  await box(2).getByLabel("Each learner").check();
  // A wrong value is named beside its field, and nothing is made.
  await page.fill("#package-mastery", "101");
  await page.click("#package-download");
  assert.deepEqual(
    await page.evaluate(() => [
      document.activeElement.id,
      document.querySelector("#package-mastery-hint ~ .field-error").textContent,
    ]),
    [
      "package-mastery",
      'The mastery score "101" is not a whole number from 0 to 100; leave it empty for none.',
    ],
  );
  await page.fill("#package-mastery", "80");
  const [made] = await Promise.all([
    page.waitForEvent("download"),
    page.click("#package-download"),
  ]);
  assert.equal(made.suggestedFilename(), "String-matching-demonstrations-3-exercises.zip");
  pkg = await unzipped(made);
  const recipe = new URLSearchParams(new URL(page.url()).hash.split("?").slice(1).join("?"));
  const start = recipe.get("start");
  assert.equal(
    start,
    `${own};good-suffix/1?mode=predict&title=Caf%C3%A9%20%26%20th%C3%A9%3B%20%CE%B1%CE%B2;` +
      "prefix-overlap/1?mode=practice&case=nested&instance=learner",
  );
  // The build's own writer, as the scorm target runs it, on the same addresses and mastery score.
  const built = mkdtempSync(join(tmpdir(), "scorm-"));
  cpSync(folder, join(built, "web"), {
    recursive: true,
    filter: (path) => !/launch-[^/]*$/.test(path),
  });
  writeFileSync(join(built, "settings"), `${start}\n${recipe.get("mastery")}\n\n`);
  execFileSync("node", [
    join(top, "web/scorm-package.mjs"),
    join(built, "settings"),
    join(top, "programs.json"),
    join(top, "web/messages/en.json"),
    built,
  ]);
  const manifest = readFileSync(join(pkg, "imsmanifest.xml"), "utf8");
  assert.equal(manifest, readFileSync(join(built, "imsmanifest.xml"), "utf8"));
  assert.deepEqual(
    [...manifest.matchAll(/<title>([^<]*)</g)].map(([, title]) => title).slice(1, 3),
    ["Naive right-to-left scan: predict the shifts", "Café &amp; thé; αβ"],
  );
  assert.equal(manifest.match(/<adlcp:masteryscore>80</g).length, 3);
  // The zip holds every file the manifest lists, each as the build has it, and no other.
  const files = listed(pkg);
  assert.deepEqual(
    files,
    [
      "imsmanifest.xml",
      ...[...manifest.matchAll(/<file href="([^"]+)"/g)].map(([, file]) => file),
    ].sort(),
  );
  for (const file of files)
    assert.ok(readFileSync(join(pkg, file)).equals(readFileSync(join(built, file))), file);
  // The page alone opens from its index.html, and holds the page's folder.
  const [alone] = await Promise.all([page.waitForEvent("download"), page.click("#package-page")]);
  assert.deepEqual(listed(await unzipped(alone)), readdirSync(folder).sort());
  // The first SCO, launched by scorm-again at the manifest's mastery score: incomplete, then an
  // answer recorded and the exercise passed.
  const sco = /href="(web\/launch-1-[^"]+)"/.exec(manifest)[1];
  const lms = await context.newPage();
  await lms.goto(
    `https://lms.test/host.html?${new URLSearchParams({ scorm: "", mastery: "80", page: sco })}`,
  );
  await lms.waitForFunction(() => window.committed?.core.lesson_status === "incomplete");
  const frame = lms.frames()[1];
  while (!(await frame.isVisible("#guess"))) await frame.click("#next");
  await frame.fill("#guess", "1").then(() => frame.press("#guess", "Enter"));
  await lms.waitForFunction(() => window.committed.core.lesson_status !== "incomplete");
  assert.deepEqual(
    await lms.evaluate(() => [
      committed.core.lesson_status,
      Object.values(committed.interactions).map(({ id, result }) => `${id} ${result}`),
    ]),
    ["passed", ["naive-rtl-predict-1 correct"]],
  );
  assert.deepEqual(errors, []);
  await context.close();
});

// Opened from disk, the builder says it needs the page served, and makes nothing.
test("the builder opened from disk: how to serve the page, and no download", async () => {
  const page = await browser.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  // Addresses the page would refuse, each named beside its exercise.
  const start = [
    "naive-rtl/1?mode=predict&text=a%00b&pattern=b",
    "naive-rtl/1?mode=predict&text=ab&pattern=",
    "good-suffix/1?mode=predict&case=left",
  ];
  await page.goto(`${pageUrl}#package?${new URLSearchParams({ start: start.join(";") })}`);
  assert.match(await page.textContent("#package-served:not([hidden])"), /python3 -m http\.server/);
  assert.deepEqual(
    await page.locator("#package-exercises > li .field-error:not(:empty)").allTextContents(),
    [
      "Text: text[1] is U+0000, which is not printable ASCII (space to ~).",
      "Pattern: it is empty; type at least one character.",
      'good-suffix has no case "left" to practise: choose one.',
    ],
  );
  assert.deepEqual([await page.isDisabled("#package-download"), errors], [true, []]);
  await page.close();
});
