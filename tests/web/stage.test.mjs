// The stage on every screen: on a phone with touch, and everything one
// step needs wholly in view, Next kept in place.
import { test } from "node:test";
import assert from "node:assert/strict";
import { pageUrl, browser, shown } from "./support.mjs";
import { PROGRAMS, query } from "./programs.mjs";

test("on a touch phone: each program link on screen, targets to tap, tables that fit", async () => {
  const context = await browser.newContext({
    viewport: { width: 320, height: 640 },
    hasTouch: true,
    isMobile: true,
  });
  const page = await context.newPage();
  await page.goto(`${pageUrl}#good-suffix/3`);
  await shown(page, "good-suffix", 3);
  const view = await page.evaluate(() => {
    const size = (element) => element.getBoundingClientRect();
    return {
      // Off screen, unless the list is one row that scrolls sideways (a list longer than two rows
      // hold).
      links: [...document.querySelectorAll("#programs a")]
        .map(size)
        .filter(
          (box) =>
            (box.left < 0 || box.right > innerWidth) &&
            size(document.getElementById("programs")).height > 1.5 * box.height,
        ).length,
      label: Math.max(
        ...[...document.querySelectorAll(".map-shift")].map((row) => size(row).width),
      ),
      small: [...document.querySelectorAll("button:not([hidden] *), #map [data-step]")].filter(
        (target) => target.offsetParent && (size(target).width < 24 || size(target).height < 24),
      ).length,
      short: [...document.querySelectorAll(".controls button")].filter(
        (button) => button.offsetParent && size(button).height < 44,
      ).length,
      table:
        document.getElementById("side-by-side").parentElement.scrollWidth -
        document.getElementById("side-by-side").parentElement.clientWidth,
      fields: ["text", "pattern"].map((id) =>
        ["autocapitalize", "autocorrect", "spellcheck"]
          .map((name) => document.getElementById(id).getAttribute(name))
          .join(),
      ),
    };
  });
  assert.deepEqual(view, {
    links: 0,
    label: view.label,
    small: 0,
    short: 0,
    table: 0,
    fields: ["off,off,false", "off,off,false"],
  });
  assert.ok(view.label <= 56, `row labels ${view.label} px wide`);
  await context.close();
});

// The parts of the stage shown that are not wholly in view: outside the
// viewport or a scrolling box around them, or under something else.
function outOfView() {
  const block = document.getElementById("block");
  const line = [...block.childNodes].find((node) => node.data?.includes("^"));
  const caret = new Range();
  [caret.setStart(line, line.data.indexOf("^")), caret.setEnd(line, line.data.indexOf("^") + 1)];
  return [
    ...document.querySelectorAll(
      "#previous, #next, #status, #why, #block mark, #block .evidence, #after " +
        ".decisive, #memo-table .asked, #guess, #check, #table-yes, #table-no, #feedback, " +
        "#source-box[open] .acting, " +
        "#tour-progress, #tour-text, #tour-choices button, #tour-next, #tour-feedback",
    ),
    caret,
  ]
    .filter((part) => {
      const element = part === caret ? block : part;
      const r = part.getBoundingClientRect();
      const boxes = [{ left: 0, top: 0, right: innerWidth, bottom: innerHeight }];
      for (let box = element.parentElement; box; box = box.parentElement) {
        const { left, top } = box.getBoundingClientRect();
        const [x, y] = [left + box.clientLeft, top + box.clientTop];
        if (getComputedStyle(box).overflow !== "visible")
          boxes.push({ left: x, top: y, right: x + box.clientWidth, bottom: y + box.clientHeight });
      }
      return (
        r.width > 0 &&
        !(
          boxes.every(
            (b) =>
              r.left >= b.left - 0.5 &&
              r.right <= b.right + 0.5 &&
              r.top >= b.top - 0.5 &&
              r.bottom <= b.bottom + 0.5,
          ) &&
          [
            [2, 2],
            [1, 1],
            [3, 1],
            [1, 3],
            [3, 3],
          ].every(([x, y]) =>
            element.contains(
              document.elementFromPoint(r.left + (x * r.width) / 4, r.top + (y * r.height) / 4),
            ),
          )
        )
      );
    })
    .map((part) => (part === caret ? "caret" : part.id || part.className));
}

// Opened at a step, or with no address, a first visit, over three presses of
// Next, after a program is tapped or the questions answered, or the tour's
// steps taken to an answer (the memo's probe, good-suffix's worked case at 9, its report). On the
// 68-character text the pair stands past a phone's width, and each report decides at its 18th line.
const report = query(`${"z".repeat(16)}q`.repeat(4), "qbcdefghijklmnopq");
const STAGES = [
  [360, 640, "", "tap"],
  [1366, 768, "", "click"],
  [1100, 900, "good-suffix/4", "click"],
  [1920, 1080, "prefix-overlap-memo/6", "click"],
  [1366, 768, "last-occurrence/1?mode=predict", "ArrowRight", "7"],
  [360, 640, "prefix-overlap-memo/6", "tap", "good-suffix"],
  [390, 844, `good-suffix/7?${report}`, "tap"],
  [
    360,
    640,
    `prefix-overlap-memo/1?mode=predict&${query("abaxabax", "abab")}`,
    "ArrowRight",
    "Yes 1",
  ],
  [
    360,
    640,
    "prefix-overlap-memo/1?mode=tour",
    "ArrowRight",
    "#tour-next #tour-choices>[data-choice=new] b=1",
  ],
  [
    1366,
    768,
    "good-suffix/1?mode=tour",
    "ArrowRight",
    "#tour-next 1 #tour-next #tour-choices>[data-choice=one] " +
      "#tour-next 6 #tour-next #tour-choices>[data-choice=copy]",
  ],
];
test("the stage: everything one step needs wholly in view, Next kept in place", async () => {
  for (const [width, height, address, how, then = ""] of STAGES) {
    const phone = width < 500;
    const page = await (
      await browser.newContext({ viewport: { width, height }, hasTouch: phone, isMobile: phone })
    ).newPage();
    await page.goto(`${pageUrl}#${address}`);
    await page.waitForFunction(
      (k) => demos.state.k === k && document.querySelector("#map-box:not([aria-busy]) [data-step]"),
      Number(address.split(/[/?]/)[1] ?? 1),
    );
    const next = await page.locator("#next").boundingBox();
    // Measured once the step shown is drawn and painted, never mid-draw on a busy machine.
    const stage = async () => {
      await page.waitForFunction(
        () =>
          !document.querySelector("#map-box[aria-busy]") &&
          new RegExp(`^Comparison ${demos.state.k}\\D`).test(
            document.getElementById("status").textContent,
          ),
      );
      await page.evaluate(
        () => new Promise((painted) => requestAnimationFrame(() => requestAnimationFrame(painted))),
      );
      return [await page.evaluate(outOfView), await page.locator("#next").boundingBox()];
    };
    assert.deepEqual(await stage(), [[], next], `${width}x${height} ${address}`);
    for (let press = 1; press <= 3; press++) {
      await (how === "ArrowRight" ? page.keyboard.press(how) : page.locator("#next")[how]());
      assert.deepEqual(await stage(), [[], next], `${width}x${height} ${address}, press ${press}`);
    }
    for (const answer of then.split(" ").filter(Boolean)) {
      if (PROGRAMS.includes(answer))
        await page.tap(`#programs a[href="#${answer}"]`).then(() => shown(page, answer, 1));
      else if (answer === "No" || answer === "Yes")
        await page.click(`#table-${answer.toLowerCase()}`);
      else if (answer.startsWith("#"))
        await page.$eval(answer, (button) => button.click()); // not scrolled to
      else if (answer.startsWith("b="))
        await page
          .fill("#tour-border", answer.slice(2))
          .then(() => page.press("#tour-border", "Enter"));
      else await page.fill("#guess", answer).then(() => page.press("#guess", "Enter"));
    }
    assert.deepEqual((await stage())[0], [], `${width}x${height} ${address}, then ${then}`);
    await page.context().close();
  }
});
