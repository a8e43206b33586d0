// The course package and the page alone, made in the browser as zip files
// and saved. The page's files (the build's list, page-files) are fetched
// from where the page is served, once, from the builder's opening on, so
// that a click finds most of them there; the package's manifest and launch
// pages come from scorm-package.js, which the build's scorm target runs too;
// the zip from fflate, file by file, so that the page shows its progress.

import { Zip, ZipDeflate } from "fflate";
import md5 from "blueimp-md5";
import FILES from "page-files";
import { NAMES } from "../programs/programs.js";
import { nextTask } from "../base/dom.js";
import { pageFiles, scormPackage } from "./scorm-package.js";

// A page opened from disk: the browser refuses its fetches.
export const fromDisk = () => location.protocol === "file:";

// The page's files, each its bytes by name, fetched once (again after a
// failure); `progress(done, total)` hears of each file as it arrives.
/** @typedef {(done: number, total: number) => void} Progress */
let fetched = null;
/** @type {Progress} */
let heard = () => {};
/** @param {Progress} [progress] */
export function pageFetched(progress = () => {}) {
  heard = progress;
  if (fetched === null) {
    let done = 0;
    // A file the page has loaded in this visit comes from the browser's
    // cache, as it was loaded: index.html as the address the page was opened
    // at, which may not name it. Any other is asked of the server as usual,
    // so that no copy older than the page's own goes into the package.
    const loaded = new Set(performance.getEntriesByType("resource").map((entry) => entry.name));
    fetched = Promise.all(
      FILES.map(async (file) => {
        const url =
          file === "index.html"
            ? location.href.replace(/#.*/, "")
            : new URL(file, location.href).href;
        const response = await fetch(url, {
          cache: file === "index.html" || loaded.has(url) ? "force-cache" : "default",
        });
        if (!response.ok) throw new Error(`${file}: ${response.status} ${response.statusText}`);
        const bytes = new Uint8Array(await response.arrayBuffer());
        heard(++done, FILES.length);
        return /** @type {[string, Uint8Array]} */ ([file, bytes]);
      }),
    ).then((files) => new Map(files));
    fetched.catch(() => {
      fetched = null;
    });
  }
  return fetched;
}

// Files, each its path and bytes, as one zip file, deflated one at a time
// with a task between, in which `progress(done, total)` is shown.
async function zipOf(entries, progress) {
  const chunks = [];
  const zip = new Zip((error, chunk) => {
    if (error) throw error;
    chunks.push(chunk);
  });
  for (const [i, [path, bytes]] of entries.entries()) {
    const file = new ZipDeflate(path, { level: 1 });
    zip.add(file);
    file.push(bytes, true);
    progress(i + 1, entries.length);
    await nextTask();
  }
  zip.end();
  return new Blob(chunks, { type: "application/zip" });
}

const utf8 = (text) => new TextEncoder().encode(text);

/**
 * The SCORM 1.2 package of a recipe's exercises, as the build's scorm target
 * makes it from the same settings: imsmanifest.xml, and web/ holding the
 * page's files and each exercise's launch page.
 * @param {{ start: string, mastery: string, title: string }} recipe
 * @param {(id: string) => string | undefined} english a message of the English catalog
 * @param {{ fetching: Progress, packing: Progress }} progress each told how many files are done
 *   of how many
 */
export async function packageZip({ start, mastery, title }, english, { fetching, packing }) {
  const bytes = await pageFetched(fetching);
  const files = pageFiles(FILES, NAMES);
  const made = scormPackage({
    start,
    mastery,
    title,
    hash: md5(start).slice(0, 12),
    files,
    english,
  });
  return zipOf(
    [
      ["imsmanifest.xml", utf8(made.manifest)],
      ...files.map((file) => [`web/${file}`, bytes.get(file)]),
      ...Object.entries(made.launches).map(([file, page]) => [`web/${file}`, utf8(page)]),
    ],
    packing,
  );
}

// The page alone, its index.html at the zip's top.
export async function pageZip({ fetching, packing }) {
  const bytes = await pageFetched(fetching);
  return zipOf(
    pageFiles(FILES, NAMES).map((file) => [file, bytes.get(file)]),
    packing,
  );
}

// Saves a file the page made under a name of its own, as a download.
export function save(blob, name) {
  const link = Object.assign(document.createElement("a"), {
    href: URL.createObjectURL(blob),
    download: name,
  });
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 60000);
}

// A file's name made from a title: its letters and figures, the rest "-".
export const fileName = (title, fallback) =>
  `${
    title
      .replace(/[^\p{L}\p{N}]+/gu, "-")
      .replace(/^-|-$/g, "")
      .slice(0, 80) || fallback
  }.zip`;
