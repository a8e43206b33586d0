// The page's bundles loaded after its first, each once, when first needed:
// the later bundle, with the views that come after the first comparison, and
// the course package builder's, which #package opens. One that fails to load
// is tried again at the next opening.

import { openNoRun } from "./state.js";
import { code, words } from "./i18n.js";

const bundles = new Map();
export function loadBundle(src) {
  if (!bundles.has(src)) {
    bundles.set(
      src,
      new Promise((resolve, reject) => {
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
      }),
    );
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
