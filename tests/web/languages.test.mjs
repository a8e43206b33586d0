// The page's languages: each on a phone, the catalogs, and no English word
// shown or said in another language.
import { test } from "node:test";
import assert from "node:assert/strict";
import { cpSync, mkdtempSync, readFileSync, readdirSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { parse } from "@messageformat/parser";
import { pageUrl, browser } from "./support.mjs";
import { tests, PROGRAMS } from "./programs.mjs";

// The catalogs: each language has English's message ids, each message English's placeholders, and
// each plural message every category of the language's plural rules over 0 to 1000.
// Each language on a phone, over viewing, predict's feedback, practice's menu, the tour's panel and
// the chart: nothing wider than the screen nor a step button's word cut, no case's id, no English
// "border" in a formula, no space after a Chinese full stop; in Arabic, every figure, sign and
// piece of code reads left to right, as its characters' positions on the screen show.
const LOOKS = [
  "prefix-overlap/6",
  "last-occurrence/3?mode=predict",
  "last-occurrence/1?mode=practice&case=left&seed=9",
  "good-suffix/1?mode=tour",
];
const POSITIONS = { en: "8, 12, 16", es: "8, 12 y 16", "zh-Hans": "8、12、16", ar: "8 و12 و16" };
test("each language on a phone: no overflow, Arabic's figures and code left to right", async () => {
  const errors = [];
  for (const lang of ["en", "es", "zh-Hans", "ar"]) {
    const page = await (
      await browser.newContext({
        viewport: { width: 360, height: 640 },
        hasTouch: true,
        isMobile: true,
      })
    ).newPage();
    page.on("pageerror", (error) => errors.push(error.message));
    for (const look of LOOKS) {
      await page.goto(`${pageUrl}#${look}${look.includes("?") ? "&" : "?"}lang=${lang}`);
      await page.waitForFunction(
        () =>
          demos.state.k > 0 &&
          demos.state.loading === null &&
          document.querySelector("#growth:not([aria-busy]) #growth-chart polyline") &&
          document.querySelector("#map-box:not([aria-busy])"),
      );
      if (look.includes("tour")) await page.click("#tour-next");
      while (/predict|tour/.test(look) && !(await page.isVisible("#guess")))
        await page.click("#next");
      if (/predict|tour/.test(look))
        await page.fill("#guess", "1").then(() => page.press("#guess", "Enter"));
      const seen = await page.evaluate(() => {
        const ltr = (element) => {
          // its characters, line by line, from left to right
          const at = [];
          for (const node of element.querySelectorAll
            ? [...element.childNodes].filter((one) => one.nodeType === 3)
            : []) {
            for (let i = 0; i < node.length; i++) {
              const box = new Range();
              [box.setStart(node, i), box.setEnd(node, i + 1)];
              const { left, top, width } = box.getBoundingClientRect();
              if (width && node.data[i] !== " ") at.push([Math.round(top), left]);
            }
          }
          return at.every(
            ([top, left], i) => i === 0 || at[i - 1][0] !== top || at[i - 1][1] < left,
          );
        };
        // A sign before a figure, in any text shown: left of it. A sentence's colon after a figure:
        // after it as the sentence reads (in Arabic, left of it), never in the figure's isolate.
        const signs = () => {
          const walk = document.createTreeWalker(
            document.getElementById("stage"),
            NodeFilter.SHOW_TEXT,
          );
          const wrong = [];
          const box = (node, i) => {
            const range = new Range();
            range.setStart(node, i);
            range.setEnd(node, i + 1);
            return range.getBoundingClientRect();
          };
          for (let node = walk.nextNode(); node; node = walk.nextNode()) {
            for (const { index } of node.data.matchAll(/-\d/g)) {
              const [one, two] = [box(node, index), box(node, index + 1)];
              if (one.width && two.width && one.top === two.top && one.left > two.left)
                wrong.push(node.data);
            }
            const figure = node.previousSibling;
            if (
              !node.data.startsWith(":") ||
              figure?.localName !== "bdi" ||
              figure.translate === false ||
              !figure.checkVisibility()
            )
              continue;
            const [colon, before] = [box(node, 0), figure.getBoundingClientRect()];
            if (colon.top === before.top && colon.left < before.left !== (document.dir === "rtl"))
              wrong.push(figure.textContent + node.data);
          }
          const figures = [...document.querySelectorAll("#stage bdi:not([translate=no])")].filter(
            (one) => one.checkVisibility(),
          );
          return [
            ...wrong,
            ...figures.filter((one) => /\d:/.test(one.textContent)).map((one) => one.textContent),
          ];
        };
        const chart = [...document.querySelectorAll("#growth-chart text")].every(
          (text) =>
            text.getNumberOfChars() < 2 ||
            /[^ -~]/.test(text.textContent) ||
            text.getExtentOfChar(0).x < text.getExtentOfChar(1).x,
        );
        return [
          document.documentElement.scrollWidth > innerWidth,
          [...document.querySelectorAll("#steps button")].filter(
            (button) => button.scrollWidth > button.clientWidth,
          ).length,
          [...document.querySelectorAll("#practice-case option")].filter((option) =>
            option.textContent.startsWith(option.value),
          ).length,
          [...document.querySelectorAll("#why bdi")].some((formula) =>
            /=.*border|border.*=/.test(formula.textContent),
          ),
          /。 /.test(document.body.innerText),
          [...document.querySelectorAll("bdi[dir=ltr], code, kbd")]
            .filter(
              (element) =>
                element.checkVisibility() && /[-+:\d]/.test(element.textContent) && !ltr(element),
            )
            .map((element) => element.textContent),
          chart,
          signs(),
        ];
      });
      assert.deepEqual(seen, [false, 0, 0, false, false, [], true, []], `${lang} ${look}`);
    }
    // naive-rtl's occurrences after its last comparison, listed as the language lists figures.
    await page.goto(`${pageUrl}#naive-rtl/57?lang=${lang}`);
    await page.waitForFunction(() => demos.state.k === 57 && demos.state.loading === null);
    assert.ok((await page.textContent("#status")).includes(POSITIONS[lang]), lang);
    await page.context().close();
  }
  assert.deepEqual(errors, []);
});

test("the catalogs: English's messages in every language, its placeholders and plurals", () => {
  const folder = new URL("../../web/messages/", import.meta.url);
  const catalogOf = (language) =>
    JSON.parse(readFileSync(new URL(`${language}.json`, folder), "utf8"));
  const shape = (tokens, found = { names: new Set(), plurals: [] }) => {
    for (const token of tokens) {
      if (token.arg) found.names.add(token.arg);
      if (token.type === "plural") found.plurals.push(token.cases.map((one) => one.key));
      for (const { tokens: inner } of token.cases ?? []) shape(inner, found);
    }
    return found;
  };
  const english = catalogOf("en");
  const languages = readdirSync(folder)
    .filter((file) => /^[a-z]{2}(-\w+)?\.json$/.test(file))
    .map((file) => file.slice(0, -5));
  assert.deepEqual(languages.sort(), ["ar", "en", "es", "zh-Hans"]);
  for (const language of languages) {
    const catalog = catalogOf(language);
    const categories = [
      ...new Set(Array.from({ length: 1001 }, (_, n) => new Intl.PluralRules(language).select(n))),
    ];
    assert.deepEqual(Object.keys(catalog), Object.keys(english), language);
    for (const [id, message] of Object.entries(catalog)) {
      const [mine, theirs] = [shape(parse(message)), shape(parse(english[id]))];
      assert.deepEqual([...mine.names].sort(), [...theirs.names].sort(), `${language} ${id}`);
      for (const keys of mine.plurals)
        assert.deepEqual(
          categories.filter((one) => !keys.includes(one)),
          [],
          `${language} ${id}`,
        );
    }
  }
});

// A counted noun set right after a figure outside that figure's plural ("{m} caracteres" for m =
// 1); a noun inside the plural of another figure (the one a formula ends with) is counted by it.
const uncounted = (nouns) => (message) => {
  const outside = (tokens, counted) =>
    tokens.some(
      (token, i) =>
        (token.type === "argument" &&
          token.arg !== counted &&
          tokens[i + 1]?.type === "content" &&
          nouns.test(tokens[i + 1].value)) ||
        (token.cases ?? []).some(({ tokens: inner }) =>
          outside(inner, token.type === "plural" ? token.arg : counted),
        ),
    );
  return outside(parse(message), null);
};
// A hint to press or choose a button by a name that no message gives: each quoted name begins one.
const unknownButton = (hint) => (message, catalog) =>
  [...message.matchAll(hint)].some(
    ([, name]) => !Object.values(catalog).some((other) => other.startsWith(name)),
  );

// What a reviewer found once in a catalog, never said again: per language, the messages (by id) and
// the words they must not hold (or a test of the message in its catalog).
const FAULTS = [
  [
    "en",
    "a counted noun outside its figure's plural",
    /./,
    uncounted(
      /^ (?:characters?|entr(?:y|ies)|shifts?|comparisons?|questions?|exercises?|positions?)\b/,
    ),
  ],
  [
    "es",
    "a counted noun outside its figure's plural",
    /./,
    uncounted(
      new RegExp(
        "^ (?:posici(?:ón|ones)|caracteres|carácter|entradas?|desplazamientos?|" +
          "comparaci(?:ón|ones)|preguntas?|ejercicios?|líneas?|respuestas?|veces)\\b",
      ),
    ),
  ],
  [
    "ar",
    "a counted noun outside its figure's plural",
    /./,
    uncounted(
      new RegExp(
        "^ (?:(?:محرف|سؤال|سطر|تمرين|موضع)ًا|" +
          "خانات|أسئلة|إزاحات|مقارنات|مرات|أسطر|تمارين|مواضع|إجابات)(?!\\p{L})",
        "u",
      ),
    ),
  ],
  ...["en", "es", "zh-Hans", "ar"].map((language) => [
    language,
    "a list joined by hand, not by the list format",
    /./,
    /^\{\w+\}(?:, | and | y |、|和|، | و)\{\w+\}$/,
  ]),
  ...["en", "es", "zh-Hans", "ar"].map((language) => [
    language,
    "a word for none put where a list stands",
    /^tour\.memo\.none$/,
    /./,
  ]),
  [
    "zh-Hans",
    "a hint naming a button that does not exist",
    /./,
    unknownButton(/(?:按|选择|点击)“([^”{]+)”/g),
  ],
  ["es", "a move of d or j positions, its figure after it", /./, /\b[dj] posiciones, con \{/],
  ["zh-Hans", "a move right by d, which may be 0 or less", /./, /右移了? d 位/],
  ["es", "the border moved, not by its length", /./, /Desplazaste el (?:propio )?borde\b/],
  [
    "es",
    "a slip named in the infinitive among names in the past",
    /^slip\.shift\.[\w-]+$/,
    /^\p{Lu}\p{Ll}+[aei]r\b/u,
  ],
  ["es", "the program moved where the pattern is", /^about\./, /lo desplaza por completo/],
  ["es", "an entry's reason begun in lower case", /\.entry\.\w+$/, /^\p{Ll}/u],
  ...["en", "es", "zh-Hans", "ar"].map((language) => [
    language,
    "a border's length called the border",
    /^overlap\.entry$/,
    /^(?:border|(?:el )?borde) of|^el borde de|的边界$|^حدّ /,
  ]),
  [
    "zh-Hans",
    "an entry's name ending in Latin, set against the Chinese after it",
    /^\w+\.entry$/,
    /[\w}"]$/,
  ],
  ["ar", "the first of two said as of many", /./, /مرتان\}.*أولها|مرتان، أولها/],
  [
    "ar",
    "a score calling the questions right, not the answers",
    /(?:score|result|overall)$/,
    /من [^:]*صحيحة/,
  ],
  ["ar", "a key (masculine) given a feminine verb", /^keys\./, /تنتقلان/],
  ["ar", "the move's verb other than the one used everywhere", /./, /يزيح|أزاح/],
  ["ar", "past the text's end said otherwise than elsewhere", /./, /بعد نهاية النص/],
  ["ar", "a move's figure without its unit", /./, /(?:تحرك|يتحرك النمط|سيتحرك|حرّكتَ النمط) \{/],
  ["ar", "the learner's move said as the learner's own", /^slip\./, /تحركتَ?\s/],
  ["ar", "a zero branch of لا after من", /./, /من \{\w+, plural, zero \{لا/],
  ["ar", "an edge, not a border", /./, /الحواف|حافة/],
  [
    "ar",
    "the tour's parts named as good-suffix's phases",
    /^tour\.(?:skip|skipped|progress|end)$/,
    /مرحلة/,
  ],
  [
    "zh-Hans",
    "a move's figure without its unit",
    /./,
    /移(?:动|了)? ?\{(?:move|shift|v|d|j)\}(?! 位)/,
  ],
  [
    "zh-Hans",
    "the tour's parts named as good-suffix's phases",
    /^tour\.(?:skip|skipped|progress|end)$/,
    /阶段/,
  ],
  [
    "es",
    "a move's figure without its unit",
    /./,
    new RegExp(
      "(?:desplaza|desplazaría|desplazó|Desplazaste)(?: el patrón)? " +
        "\\{(?:move|shift|v|d|j)\\}(?! posici)",
    ),
  ],
  ["es", "the naive search's article", /./, /\bel búsqueda/],
  ...["en", "es", "zh-Hans", "ar"].map((language) => [
    language,
    "the program's output line as a sentence's subject",
    /./,
    /^\{line\}/,
  ]),
];
test("the catalogs: nothing a reviewer found once", () => {
  const found = FAULTS.flatMap(([language, fault, ids, words]) => {
    const catalog = JSON.parse(
      readFileSync(new URL(`../../web/messages/${language}.json`, import.meta.url), "utf8"),
    );
    const holds = typeof words === "function" ? words : (message) => words.test(message);
    return Object.entries(catalog)
      .filter(([id, message]) => ids.test(id) && holds(message, catalog))
      .map(([id]) => `${language} ${id}: ${fault}`);
  });
  assert.deepEqual(found, []);
});

// The pseudo-language, English accented, bracketed and longer, stands in Spanish's place: each mode
// stepped in it, no word shown or said outside translate="no" is English. The programs' output is
// the same bytes in every language.
test("each word shown or said is a message; the output is the same in every language", async () => {
  const folder = mkdtempSync(join(tmpdir(), "pseudo-"));
  cpSync(fileURLToPath(new URL(".", pageUrl)), folder, { recursive: true });
  cpSync(fileURLToPath(new URL("../messages-pseudo.js", pageUrl)), join(folder, "messages-es.js"));
  cpSync(fileURLToPath(new URL("../index-pseudo.html", pageUrl)), join(folder, "index.html"));
  const page = await browser.newPage();
  const english = () =>
    page.evaluate(() => {
      const words = [...document.querySelectorAll("body *")]
        .filter(
          (element) => element.getClientRects().length && !element.closest("[translate='no']"),
        )
        .flatMap((element) =>
          [...element.childNodes]
            .filter((node) => node.nodeType === Node.TEXT_NODE)
            .map((node) => node.data),
        );
      const said = [...document.querySelectorAll("[aria-label], [title], [data-name]")].flatMap(
        (element) =>
          ["aria-label", "title", "data-name"].map((name) => element.getAttribute(name) ?? ""),
      );
      // A list's joins are the platform's, in the page's language (Spanish's "y").
      const joins = ["long", "narrow"].flatMap((style) =>
        new Intl.ListFormat(document.documentElement.lang, { style })
          .formatToParts(["0", "1", "2"])
          .filter(({ type }) => type === "literal")
          .map(({ value }) => value),
      );
      return [document.title, ...words, ...said]
        .map((text) => joins.reduce((rest, join) => rest.replaceAll(join, ", "), text))
        .filter((text) => /[A-Za-z]/.test(text));
    });
  const visit = async (hash, then = async () => {}) => {
    const index = pathToFileURL(join(folder, "index.html"));
    await page.goto(`${index}#${hash}${hash.includes("?") ? "&" : "?"}lang=es`);
    await page.waitForSelector("#map-box:not([aria-busy])", { state: "attached" });
    await then();
    assert.deepEqual(await english(), [], hash);
  };
  await visit("good-suffix/9");
  await visit("good-suffix/1?text=xxxxabxxxxxx&pattern=yabyab&mode=predict", async () => {
    for (let k = 1; k < 3; k++) await page.click("#next");
    await page.fill("#guess", "6");
    await page.press("#guess", "Enter");
    await page.waitForSelector("#feedback [data-slip]");
  });
  await visit("last-occurrence/3?mode=build", () =>
    page.fill("#build-entries input", "4").then(() => page.press("#build-entries input", "Enter")),
  );
  await visit("good-suffix/1?mode=practice&case=prefix&seed=7", () => page.keyboard.press("?"));
  await visit("naive-rtl/1?text=a%01&pattern=a");
  for (const language of ["es", "zh-Hans", "ar"]) {
    for (const name of PROGRAMS) {
      await page.goto(`${pageUrl}#${name}?lang=${language}`);
      await page.waitForFunction(
        // page.js may not have run yet: the HTML shows the first step before it
        (name) => window.demos?.state.name === name && demos.state.loading === null,
        name,
      );
      assert.equal(
        await page.textContent("#output"),
        readFileSync(new URL(`expected/${name}.txt`, tests), "utf8"),
        language,
      );
    }
  }
  await page.close();
});
