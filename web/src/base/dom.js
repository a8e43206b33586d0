// The page's DOM helpers: an element by its id, the cells of its tables, and
// waiting for the next task or paint, so that work done in pieces lets the
// page answer keys and clicks between them.

// Typed loosely: each caller knows which kind of element its id names.
/** @type {(id: string) => any} */
export const $ = (id) => document.getElementById(id);

export function cell(content) {
  const td = document.createElement("td");
  td.textContent = content;
  return td;
}

// A column's head: a figure, a key or a program's name, never translated.
export function columnHead(content) {
  const th = document.createElement("th");
  th.scope = "col";
  th.translate = false;
  th.textContent = content;
  return th;
}

export const nextTask = () => new Promise((resolve) => setTimeout(resolve));
export const nextPaint = () =>
  new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve)));

// A box that scrolls sideways keeps the element `first` and the others in
// view: all of them, centred, when they fit in its width, else `first` in the
// middle.
export function keepInView(box, first, others = []) {
  if (!first) return;
  const { left: origin } = box.getBoundingClientRect();
  const spans = [first, ...others].map((element) => element.getBoundingClientRect());
  const left = Math.min(...spans.map((span) => span.left));
  const right = Math.max(...spans.map((span) => span.right));
  const room = box.clientWidth - 16; // less the box's padding
  const middle = right - left <= room ? (left + right) / 2 : (spans[0].left + spans[0].right) / 2;
  box.scrollLeft += middle - origin - box.clientWidth / 2;
}

// Focus moved to an element, scrolling this document alone. In a frame, a
// browser's own scrolling into view would scroll the page framing it too (a
// course's page, whatever its origin); there, each box around the element
// that scrolls, then the document, is scrolled just enough to show it, or
// with `center`, to centre it in the document.
export function focusHere(element, { center = false } = {}) {
  if (window.parent === window) {
    element.focus();
    if (center) element.scrollIntoView({ block: "center" });
    return;
  }
  element.focus({ preventScroll: true });
  const move = (inner, outer, height) =>
    inner.top < outer.top
      ? inner.top - outer.top
      : inner.bottom > outer.top + height
        ? Math.min(inner.bottom - outer.top - height, inner.top - outer.top)
        : 0;
  for (let box = element.parentElement; box; box = box.parentElement) {
    if (
      box.scrollHeight > box.clientHeight &&
      /auto|scroll/.test(getComputedStyle(box).overflowY)
    ) {
      box.scrollTop += move(
        element.getBoundingClientRect(),
        box.getBoundingClientRect(),
        box.clientHeight,
      );
    }
  }
  const inner = element.getBoundingClientRect();
  window.scrollBy(
    0,
    center ? (inner.top + inner.bottom - innerHeight) / 2 : move(inner, { top: 0 }, innerHeight),
  );
}
