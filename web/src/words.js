// A language's words, bundled as messages-LANG.js with that language's
// catalog as `page-catalog`, which the first paint's script loads for a
// language other than English: the catalog, which the page takes into use
// (language.js), and the page's own words put in it as soon as the HTML is
// parsed, so that the page, with the first comparison the HTML holds in that
// language, shows before the page's scripts arrive.

import catalog from "page-catalog";
import { translatePage, useCatalog } from "./base/i18n.js";

export default catalog;

function translate() {
  useCatalog(catalog);
  translatePage();
  document.getElementById("lang").value = document.documentElement.lang;
  document.documentElement.classList.remove("translating");
}
if (document.readyState === "loading") document.addEventListener("readystatechange", translate, { once: true });
else translate();
