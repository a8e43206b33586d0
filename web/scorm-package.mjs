// Writes the SCORM package's manifest and launch pages into the package's
// folder, which holds a copy of the page's folder as web/, by the page's own
// module (src/course/scorm-package.js):
//
//   node scorm-package.mjs SETTINGS PROGRAMS_JSON ENGLISH_JSON PACKAGE_FOLDER
//
// SETTINGS holds three lines, as the build's cache holds them:
// DEMOS_SCORM_START, the exercises' addresses, DEMOS_SCORM_MASTERY and
// DEMOS_SCORM_TITLE. The manifest lists every file of the page's folder.
import { readFileSync, readdirSync, writeFileSync } from "node:fs";
import { createHash } from "node:crypto";
import { pageFiles, scormPackage } from "./src/course/scorm-package.js";

const [settings, list, englishFile, folder] = process.argv.slice(2);
const [start, mastery, title = ""] = readFileSync(settings, "utf8").split("\n");
const english = JSON.parse(readFileSync(englishFile, "utf8"));
const programs = JSON.parse(readFileSync(list, "utf8")).map(({ name }) => name);
const files = pageFiles(readdirSync(`${folder}/web`), programs);

try {
  const hash = createHash("md5").update(start).digest("hex").slice(0, 12);
  const made = scormPackage({ start, mastery, title, hash, files, english: (id) => english[id] });
  writeFileSync(`${folder}/imsmanifest.xml`, made.manifest);
  for (const [file, page] of Object.entries(made.launches))
    writeFileSync(`${folder}/web/${file}`, page);
} catch (error) {
  const setting = /^the mastery/.test(error.message) ? "DEMOS_SCORM_MASTERY" : "DEMOS_SCORM_START";
  console.error(`${setting}: ${error.message}`);
  process.exit(1);
}
