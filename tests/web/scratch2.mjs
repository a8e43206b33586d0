import { chromium } from "playwright-core";
const browser = await chromium.launch({ executablePath: "/usr/bin/chromium", args: ["--no-sandbox", "--disable-gpu", "--disable-background-networking"] });
const page = await (await browser.newContext({ viewport: { width: 360, height: 640 }, deviceScaleFactor: 3 })).newPage();
await page.goto("file:///work/main/build-web/web/index.html#last-occurrence/3?lang=ar");
await page.waitForFunction(() => window.demos?.state.k > 0);
await page.locator("#why").screenshot({ path: "/tmp/why.png" });
// positions of "-" and "1" in the -1 bdi
console.log(await page.evaluate(() => { const b = [...document.querySelectorAll("#why bdi")].find((x) => x.textContent === "-1"); const r = new Range(); const t = b.firstChild; const pos = (i) => { r.setStart(t, i); r.setEnd(t, i + 1); return r.getBoundingClientRect().left; }; return [pos(0), pos(1)]; }));
await browser.close();
