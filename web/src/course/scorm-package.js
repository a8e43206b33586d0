// The page as a SCORM 1.2 package: its manifest, imsmanifest.xml, with an
// item and a SCO for each exercise, and each SCO's launch page. An exercise
// is an address of the page (after its "#"), the course's addresses
// separated by ";"; each is titled by its rule, mode and case in the
// English catalog's words, or by the address's own title=TEXT
// (percent-encoded, so that a title may hold a ";"), which the address then
// drops. Each launch page, web/launch-ID.html, opens the page (marked
// ?scorm, launched from a package) at the address the learning system
// passes in the item's `parameters`, or at its own where it passes none.
// No DOM: the build runs it under Node (web/scorm-package.mjs), and the
// page's course package builder in the browser, so that the two make the
// same package.

const LONGEST = 1000; // characters of an address with its "#": SCORM 1.2's parameters hold no more

// A value in XML's text or attribute: & first, so that no entity is escaped twice.
const xml = (value) =>
  value
    .replaceAll("&", "&amp;")
    .replaceAll("<", "&lt;")
    .replaceAll(">", "&gt;")
    .replaceAll('"', "&quot;");

// Text percent-encoded, as an address carries it: each %XX its byte, each run
// of them read as UTF-8.
export const percentDecoded = (text) =>
  text.replace(/(%[0-9A-Fa-f]{2})+/g, (run) =>
    new TextDecoder().decode(Uint8Array.from(run.slice(1).split("%"), (hex) => parseInt(hex, 16))),
  );

// A message of the English catalog, which `english` gives by its id.
function englishWords(english, id) {
  const words = english(id);
  if (typeof words !== "string")
    throw new Error(`no English words for ${id}: check the address's program, mode and case`);
  return words;
}

const lowered = (words) => words.charAt(0).toLowerCase() + words.slice(1);

// The page's files, as the manifest lists them: the page and its bundles' maps
// first, then the programs' modules in the list's order, then the rest
// (each language's words, the builder's bundle) by name.
export function pageFiles(held, programs) {
  const first = [
    "favicon.svg",
    "index.html",
    "page.js.map",
    "later.js.map",
    ...programs.map((name) => `${name}.js`),
  ];
  return [
    ...first.filter((file) => held.includes(file)),
    ...held.filter((file) => !first.includes(file)).sort(),
  ];
}

// The exercise an address opens: its identifier, its title and the address
// the page is given, without its title.
function exerciseOf(given, index, english) {
  const length = new TextEncoder().encode(`#${given}`).length;
  if (length > LONGEST) {
    throw new Error(
      `the address ${index} is ${length} characters with its #; ` +
        `SCORM 1.2's parameters hold ${LONGEST} at most`,
    );
  }
  const program = /^[^/?]*/.exec(given)[0];
  const mode = /[?&]mode=([a-z]*)/.exec(given)?.[1] ?? "";
  const practised = /[?&]case=([a-z-]*)/.exec(given)?.[1] ?? "";
  const rule = englishWords(english, mode === "tour" ? "page.title" : `rule.${program}`);
  let title = `${rule}: ${lowered(englishWords(english, `mode.${mode || "view"}`))}`;
  if (practised) title += ` (${englishWords(english, `case.${program}.${practised}`)})`;
  let address = given;
  const own = /[?&]title=([^&]*)/.exec(given);
  if (own) {
    title = percentDecoded(own[1]);
    address = address.replace(/([?&])title=[^&]*&?/g, "$1").replace(/[?&]$/, "");
  }
  // An identifier made from the address: its letters and figures.
  const id = `${index}-${address}`
    .replace(/[^A-Za-z0-9]+/g, "-")
    .replace(/-$/, "")
    .slice(0, 60);
  return { id, title, address: `#${address}` };
}

// The exercises of a course's addresses, separated by ";".
export const exercisesOf = (start, english) =>
  start.split(";").map((address, at) => exerciseOf(address, at + 1, english));

const item = (
  { id, title, address },
  mastery,
) => `      <item identifier="item-${id}" identifierref="sco-${id}" \
parameters="${xml(address)}">\n        <title>${xml(title)}</title>\n${mastery}      </item>\n`;

const resource = ({
  id,
}) => `    <resource identifier="sco-${id}" type="webcontent" adlcp:scormtype="sco" \
href="web/launch-${id}.html">\n      <file href="web/launch-${id}.html"/>\n\
      <dependency identifierref="page"/>\n\
    </resource>\n`;

// The package named by its one exercise, after the suite's name unless that
// title already begins with it (the tour's); or by its count of exercises.
export function packageTitle(exercises, english) {
  const suite = englishWords(english, "page.title");
  if (exercises.length > 1) return `${suite}: ${exercises.length} exercises`;
  const [{ title }] = exercises;
  return title.startsWith(suite) ? title : `${suite}: ${title}`;
}

// An exercise's launch page. The address is a string of its script, where
// no "<" may stand.
const launchPage = ({
  title,
  address,
}) => `<!doctype html>\n<meta charset="utf-8">\n<title>${xml(title)}</title>
<script>
  // The page, marked as launched from a package, at the address the learning system passes, else at
  // this exercise's own.
  location.replace("index.html?scorm" + (location.hash || (/^\\?(%23|#)/i.test(location.search)
    ? decodeURIComponent(location.search.slice(1))
    : ${JSON.stringify(address).replaceAll("<", "\\u003c")})));
</script>\n`;

/**
 * The package of a course's exercises: its manifest, and each launch page by
 * its file's name in the page's folder.
 * @param {object} course
 * @param {string} course.start the exercises' addresses, after their "#", separated by ";"
 * @param {string} course.mastery every item's mastery score, 0 to 100, or "" for none
 * @param {string} [course.title] the package's title, or "" for one made from its exercises
 * @param {string} course.hash what makes the package's identifiers its own
 * @param {string[]} course.files every file of the page's folder, which each SCO needs
 * @param {(id: string) => string | undefined} course.english a message of the English catalog
 * @returns {{ manifest: string, launches: Record<string, string> }}
 */
export function scormPackage({ start, mastery, title = "", hash, files, english }) {
  if (mastery !== "" && !/^([0-9]|[1-9][0-9]|100)$/.test(mastery)) {
    throw new Error(`the mastery score is ${mastery}: a whole number from 0 to 100, or empty`);
  }
  const exercises = exercisesOf(start, english);
  const scored =
    mastery === "" ? "" : `        <adlcp:masteryscore>${mastery}</adlcp:masteryscore>\n`;
  const scos = exercises.map(resource).join("");
  const manifest = `<?xml version="1.0" encoding="UTF-8"?>
<!-- Made by web/page.cmake: the page as a SCORM 1.2 package, one SCO an exercise. -->
<manifest identifier="string-matching-demos-${hash}" version="1.0"
    xmlns="http://www.imsproject.org/xsd/imscp_rootv1p1p2"
    xmlns:adlcp="http://www.adlnet.org/xsd/adlcp_rootv1p2">
  <metadata>
    <schema>ADL SCORM</schema>
    <schemaversion>1.2</schemaversion>
  </metadata>
  <organizations default="demos-${hash}">
    <organization identifier="demos-${hash}">
      <title>${xml(title || packageTitle(exercises, english))}</title>
${exercises.map((exercise) => item(exercise, scored)).join("")}    </organization>
  </organizations>
  <resources>
${scos}    <resource identifier="page" type="webcontent" adlcp:scormtype="asset">
${files.map((file) => `      <file href="web/${file}"/>\n`).join("")}    </resource>
  </resources>
</manifest>
`;
  const launches = Object.fromEntries(
    exercises.map((exercise) => [`launch-${exercise.id}.html`, launchPage(exercise)]),
  );
  return { manifest, launches };
}
