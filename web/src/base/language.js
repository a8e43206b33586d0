// The page's language. The first paint's script (index.html) chooses it: the
// address's `lang`, else the learner's saved choice, else the browser's
// languages, else English; it sets <html lang dir> and, for a language other
// than English, whose words the first bundle holds, loads its catalog,
// messages-LANG.js, and the end of the HTML puts the page's own words in it.
// Here the catalog is taken into use; the #lang select writes its choice
// into the address and saves it, and the page opens anew.

import { $ } from "./dom.js";
import { keep } from "./store.js";
import { code, useCatalog, words } from "./i18n.js";

export const language = () => document.documentElement.lang;

// The catalog of the language's words, once the first paint's script has
// loaded them (its script, #catalog).
const loadedCatalog = () =>
  new Promise((resolve, reject) => {
    const script = $("catalog");
    const loaded = () =>
      globalThis.demosCatalog
        ? resolve(globalThis.demosCatalog.default)
        : reject(new Error(`${script.src} holds no words`));
    if (globalThis.demosCatalog || script.dataset.done === "loaded") loaded();
    else if (script.dataset.done === "failed") reject(new Error(`${script.src} was not found`));
    else {
      script.addEventListener("load", loaded);
      script.addEventListener("error", reject);
    }
  });

// A language whose words could not be loaded, said once, in the first
// opening's notice.
let failed = null;
export function failedLanguage() {
  const notice = failed && words("language.failed", { language: code(failed) });
  failed = null;
  return notice;
}

// Takes the chosen language's catalog into use, with English's as it stands,
// the page's own words put back in English, for a language whose catalog
// fails to load.
export async function speak(english) {
  useCatalog(english);
  const chosen = language();
  if (chosen !== "en") {
    try {
      useCatalog(await loadedCatalog());
    } catch {
      failed = [...$("lang").options].find((option) => option.value === chosen)?.text ?? chosen;
      window.pageInEnglish?.();
      Object.assign(document.documentElement, { lang: "en", dir: "ltr" });
    }
  }
  document.documentElement.classList.remove("translating");
  $("lang").value = language();
}

$("lang").addEventListener("change", () => {
  const chosen = $("lang").value;
  keep("lang", chosen);
  const [head, query = ""] = location.hash.split("?");
  const values = new URLSearchParams(query);
  values.set("lang", chosen);
  history.replaceState(null, "", `${head || "#"}?${values}`);
  location.reload();
});

// An address that names another of the page's languages opens the page anew
// in it.
window.addEventListener("hashchange", () => {
  const named = new URLSearchParams(location.hash.split("?")[1] ?? "").get("lang");
  if (named !== language() && [...$("lang").options].some((option) => option.value === named))
    location.reload();
});
