// The page's bundles after its first, each run once, when first needed:
// the later bundle, with the views that come after the first comparison,
// which the HTML holds as text, and the course package builder's, which
// #package opens, loaded from its file. One whose file fails to load is
// tried again at the next opening.

import { openNoRun } from "./state.js";
import { code, words } from "./i18n.js";
import { nextTask } from "./dom.js";

// A bundle the HTML holds (a script of type text/plain), run as a script of
// its own in a task of its own, so that the task that asked for it stays
// short.
async function runHeld(held) {
  await nextTask();
  const script = document.createElement("script");
  script.text = held.textContent;
  held.remove();
  document.head.append(script);
}

// A bundle loaded from its file.
function loadFile(src) {
  return new Promise((resolve, reject) => {
    const script = Object.assign(document.createElement("script"), {
      src,
      onload: resolve,
      onerror: () => {
        script.remove();
        bundles.delete(src);
        reject(new Error(`${src} was not found`));
      },
    });
    document.head.append(script);
  });
}

const bundles = new Map();
export function loadBundle(src) {
  if (!bundles.has(src)) {
    const held = document.querySelector(`script[type="text/plain"][data-bundle="${src}"]`);
    bundles.set(src, held ? runHeld(held) : loadFile(src));
  }
  return bundles.get(src);
}

// Opens the course package builder on the address's recipe, with no run
// shown, so that no key steps one, while the opening is `current`: the
// words that say it could not be loaded, or null.
export async function openBuilder(current) {
  openNoRun();
  document.documentElement.classList.add("packaging");
  try {
    await loadBundle("builder.js");
    if (current()) window.demosBuilder.openBuilder();
  } catch (error) {
    return words("open.noBuilder", { error: code(error.message) });
  }
  return null;
}
