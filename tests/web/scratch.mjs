import { chromium } from "playwright-core";
const url = "file:///work/main/build-web/web/index.html";
const browser = await chromium.launch({ executablePath: "/usr/bin/chromium", args: ["--no-sandbox", "--disable-gpu", "--disable-background-networking"] });
const page = await (await browser.newContext({ viewport: { width: 360, height: 640 }, hasTouch: true, isMobile: true })).newPage();
await page.goto(url + "#prefix-overlap-memo/1?mode=tour");
await page.waitForFunction(() => window.demos?.state.k === 1 && document.querySelector("#map-box:not([aria-busy]) [data-step]"));
for (const a of ["#tour-next", "9", "#tour-next", "#tour-choices>button"]) {
  if (a.startsWith("#")) await page.$eval(a, (b) => b.click()); else await page.fill("#guess", a).then(() => page.press("#guess", "Enter"));
}
await page.waitForTimeout(300);
await page.screenshot({ path: "/tmp/shot1.png" }); console.log(await page.evaluate(() => ["tour-progress", "tour-leave", "tour-panel"].map((id) => { const r = document.getElementById(id).getBoundingClientRect(); return [id, r.width, r.left, getComputedStyle(document.getElementById(id)).display]; })));
await browser.close();
