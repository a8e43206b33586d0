// Compiles each catalog in folder SOURCE (LANG.json, ICU MessageFormat) into
// an ES module of plain functions, one a message id, at OUT/LANG.js, with
// @messageformat/core: no message parser reaches the browser. Also makes
// OUT/pseudo.js, for the page's test alone: English accented, bracketed and
// longer, so that any word the page shows that is not a message's stands
// out.
//
//   node compile.mjs SOURCE OUT
import { mkdirSync, readdirSync, readFileSync, writeFileSync } from "node:fs";
import MessageFormat from "@messageformat/core";
import compileModule from "@messageformat/core/compile-module.js";

const [source, out] = process.argv.slice(2);
mkdirSync(out, { recursive: true });
for (const file of readdirSync(source).filter((name) =>
  /^[a-z]{2}(-[A-Za-z]+)?\.json$/.test(name),
)) {
  const language = file.slice(0, -".json".length);
  const messages = JSON.parse(readFileSync(`${source}/${file}`, "utf8"));
  writeFileSync(`${out}/${language}.js`, compileModule(new MessageFormat(language), messages));
}

const ACCENTED = Object.fromEntries(
  [..."abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"].map((c, i) => [
    c,
    [..."åƀçđéƒĝĥîĵķļɱñöþǫŕšţûṽŵẋýžÅƁÇĐÉƑĜĤÎĴĶĻṀÑÖÞǪŔŠŢÛṼŴẊÝŽ"][i],
  ]),
);
writeFileSync(
  `${out}/pseudo.js`,
  `import en from "./en.js";
const ACCENTED = ${JSON.stringify(ACCENTED)};
// Each vowel doubled: about 35% longer. A value set apart as code by the
// page stands in the message as a mark of digits, which stays as it is.
const accent = (text) =>
  text.replace(/[aeiouAEIOU]/g, "$&$&").replace(/[A-Za-z]/g, (c) => ACCENTED[c]);
export default Object.fromEntries(Object.entries(en)
  .map(([id, message]) => [id, (values) => \`⟦\${accent(message(values))}⟧\`]));
`,
);
