// The list of the keys the page answers to: opened by "?" or the Keys
// button, closed by Escape or its Close button, focus then going back to
// the Keys button, or to where "?" was typed.

import { $, focusHere } from "./dom.js";

let before = null; // what gets focus when the list closes
function openKeys(from) {
  if ($("keys-list").open) return;
  before = from;
  $("keys-list").showModal();
}

// A click need not focus the button it pressed (Safari's does not).
$("keys").addEventListener("click", () => openKeys($("keys")));
$("keys-list").addEventListener("close", () => before && focusHere(before));
// While it is open the steps keep still: its keys are its own.
$("keys-list").addEventListener("keydown", (event) => event.stopPropagation());
document.addEventListener("keydown", (event) => {
  // "?" types "؟" on an Arabic keyboard.
  if (
    !["?", "؟"].includes(event.key) ||
    event.defaultPrevented ||
    event.ctrlKey ||
    event.metaKey ||
    event.altKey ||
    /** @type {Element} */ (event.target).closest("input, select, textarea")
  )
    return;
  event.preventDefault();
  openKeys(document.activeElement === document.body ? $("keys") : document.activeElement);
});
