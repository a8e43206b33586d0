// The page's words in the learner's language: the catalog in use, one plain
// function a message id, of the message's named values (web/messages, each
// catalog compiled at build time). A figure is given as the block shows it,
// a number in Latin digits without grouping, never formatted by the
// language. Code, output and program names in a sentence are values marked
// by `code`, which `words` sets apart: left to right in any language, and
// not to be translated.

let catalog = {};
export const useCatalog = (messages) => {
  catalog = messages;
};
export const catalogInUse = () => catalog;

// A value that is code, output or a name, never translated.
export const code = (value) => ({ code: String(value) });
const isCode = (value) => typeof value === "object" && value !== null && "code" in value;

// A message as plain text: for an attribute, or a line that holds no code.
export const t = (id, values = {}) =>
  catalog[id](
    Object.fromEntries(
      Object.entries(values).map(([name, value]) => [name, isCode(value) ? value.code : value]),
    ),
  );

const WHOLE = 36; // characters of code that a 360 px phone's line holds
const OPEN = "\uE000";
const CLOSE = "\uE001";

// A message as nodes: each code value in a <bdi dir="ltr" translate="no">
// (one short enough for a phone's line kept whole: "1: ab ?== ab" is never
// broken), a node (a link, a phrase of its own) as itself.
export function words(id, values = {}) {
  const parts = [];
  const marked = Object.fromEntries(
    Object.entries(values).map(([name, value]) => [
      name,
      isCode(value) || value instanceof Node ? `${OPEN}${parts.push(value) - 1}${CLOSE}` : value,
    ]),
  );
  return catalog[id](marked)
    .split(new RegExp(`${OPEN}(\\d+)${CLOSE}`))
    .flatMap((part, i) => {
      if (i % 2 === 0) return figuresIn(part);
      const value = parts[Number(part)];
      return isCode(value) ? leftToRight(value.code, { translate: false }) : value;
    })
    .filter((part) => part !== "");
}

// Text set apart left to right, kept whole where it fits a phone's line.
const leftToRight = (text, more = {}) =>
  Object.assign(document.createElement("bdi"), {
    dir: "ltr",
    className: text.length <= WHOLE ? "whole" : "",
    textContent: text,
    ...more,
  });

// A message's own text with each figure in it, a signed number ("-1"), a
// block's line name ("T:") and "C++", set apart left to right, so that a
// right-to-left sentence keeps its sign where it belongs. A figure's isolate
// holds the figure alone: the sentence's colon after it falls where the
// language puts it. A report's line mark ("1:") is code, given as a value.
const FIGURE = /(C\+\+|[-+\u2212]?\d+(?:[.,]\d+)*|\b[TP]:)/;
const figuresIn = (text) =>
  text.split(FIGURE).map((part, i) => (i % 2 === 0 ? part : leftToRight(part)));

// A term defined where it is first used, as the message term.ID names it.
export const term = (id) =>
  Object.assign(document.createElement("dfn"), { textContent: t(`term.${id}`) });

// An element's content, a message's words.
export const showWords = (element, id, values) => element.replaceChildren(...words(id, values));

// The words of index.html put in the catalog's language, once: each
// element's `data-m` message, its element children (code, keys) given as its
// values c0, c1, … and its `data-count` as `count`; `data-m-label` for its
// aria-label. The build does this
// for each language (first-steps.mjs) and writes the result into the HTML.
export function translatePage() {
  document.title = t("page.title");
  for (const element of document.querySelectorAll("[data-m]")) {
    const count = element.getAttribute("data-count");
    /** @type {Record<string, Element | number>} */
    const values = Object.fromEntries([...element.children].map((child, i) => [`c${i}`, child]));
    if (count) values.count = Number(count);
    element.replaceChildren(...words(element.getAttribute("data-m"), values));
  }
  for (const element of document.querySelectorAll("[data-m-label]")) {
    element.setAttribute("aria-label", t(element.getAttribute("data-m-label")));
  }
}

// Words kept to be shown again (an explanation, made once a step), as new
// nodes, so that showing them in one place leaves them in another.
export const copy = (parts) =>
  parts.map((part) => (typeof part === "string" ? part : part.cloneNode(true)));

// A list as the page's language joins it, by the platform's list format:
// words as a conjunction ("a, b and c", "a, b y c", "甲、乙和丙"), figures
// as a plain run ("8, 12, 16", "8, 12 y 16", "8、12、16", "8 و12 و16"). The
// page's English is British: no comma before its "and".
const LISTED = { en: "en-GB" };
const listFormat = (figures) =>
  new Intl.ListFormat(LISTED[document.documentElement.lang] ?? document.documentElement.lang, {
    type: "conjunction",
    style: figures ? "narrow" : "long",
  });

// A list of values (code, a node, words) as nodes: each code value set apart
// as `words` sets it, the joins the list format's own.
export function list(items, { figures = false } = {}) {
  const parts = listFormat(figures).formatToParts(items.map((_, i) => String(i)));
  return asOneValue(
    parts
      .flatMap(({ type, value }) => {
        if (type !== "element") return [value];
        const item = items[Number(value)];
        if (isCode(item)) return [leftToRight(item.code, { translate: false })];
        return item instanceof Node ? [item] : figuresIn(String(item));
      })
      .filter((part) => part !== ""),
  );
}

// A list of plain text, for an attribute or a line that holds no code.
export const listText = (items, { figures = false } = {}) =>
  listFormat(figures).format(items.map(String));

// What joins two sentences in the page's language: a space, or in Chinese,
// whose full stop closes a sentence, nothing.
const GAPS = { "zh-Hans": "" };
export const sentenceGap = () => GAPS[document.documentElement.lang] ?? " ";

// What separates links on a line of their own in the page's language.
const COMMAS = { ar: "، ", "zh-Hans": "、" };
export const comma = () => COMMAS[document.documentElement.lang] ?? ", ";

// Words that open a sentence: their first letter a capital, in a language
// that writes one ("el borde de…" begins "El borde de…"); code is kept as
// it is.
export function opening(parts) {
  const [first, ...rest] = parts;
  if (typeof first !== "string" || first === "") return parts;
  return [
    first.charAt(0).toLocaleUpperCase(document.documentElement.lang) + first.slice(1),
    ...rest,
  ];
}

// Nodes as one value of a message, with no element of their own.
export function asOneValue(nodes) {
  const fragment = document.createDocumentFragment();
  fragment.append(...nodes);
  return fragment;
}
