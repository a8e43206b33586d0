// The page's language. The first paint's script (index.html) chooses it: the
// address's `lang`, else the learner's saved choice, else the browser's
// languages, else English; it sets <html lang dir> and, for a language other
// than English, whose words the first bundle holds, starts loading its
// catalog, messages-LANG.js. Here the catalog is taken into use and the
// page's own words, marked in index.html, are put in it; the #lang select
// writes its choice into the address and saves it, and the page opens anew.

import { $ } from "./dom.js";
import { keep } from "./store.js";
import { code, t, useCatalog, words } from "./i18n.js";

export const language = () => document.documentElement.lang;

function loadCatalog(chosen) {
  return new Promise((resolve, reject) => {
    const script = Object.assign(document.createElement("script"), { src: `messages-${chosen}.js`,
      onload: () => (globalThis.demosCatalog ? resolve(globalThis.demosCatalog.default)
        : reject(new Error(`messages-${chosen}.js holds no words`))), onerror: reject });
    document.head.append(script);
  });
}

// The words of index.html: each element's `data-m` message, its element
// children (code, keys) given as its values c0, c1, …; `data-m-label` for
// its aria-label.
function translatePage() {
  document.title = t("page.title");
  for (const element of document.querySelectorAll("[data-m]")) {
    const values = Object.fromEntries([...element.children].map((child, i) => [`c${i}`, child]));
    element.replaceChildren(...words(element.dataset.m, values));
  }
  for (const element of document.querySelectorAll("[data-m-label]")) {
    element.setAttribute("aria-label", t(element.dataset.mLabel));
  }
}

// A language whose words could not be loaded, said once, in the first
// opening's notice.
let failed = null;
export function failedLanguage() {
  const notice = failed && words("language.failed", { language: code(failed) });
  failed = null;
  return notice;
}

// Takes the chosen language's catalog into use, with English's as it stands
// for a language whose catalog fails to load.
export async function speak(english) {
  useCatalog(english);
  const chosen = language();
  if (chosen !== "en") {
    try {
      useCatalog(await loadCatalog(chosen));
      translatePage();
    } catch {
      failed = [...$("lang").options].find((option) => option.value === chosen)?.text ?? chosen;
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
  if (named !== language() && [...$("lang").options].some((option) => option.value === named)) location.reload();
});
