// What the page keeps between visits, by key, as JSON: in localStorage where
// it can be, and for the visit always. The visit's value is read first, so
// that a store that refuses to write (a private window, a full disk) still
// keeps what the visit wrote; anything unreadable reads as null. In a
// course, learners may share a browser: the visit alone keeps anything but
// the language chosen, and the course keeps the rest.

const visit = new Map();
const SHARED = ["lang"]; // kept in the browser even in a course
let browser = true;
export const keepForTheVisit = () => {
  browser = false;
};
const inBrowser = (key) => browser || SHARED.includes(key);

export function kept(key) {
  if (visit.has(key) || !inBrowser(key)) return visit.get(key) ?? null;
  try {
    return JSON.parse(localStorage.getItem(key));
  } catch {
    return null; // no storage, or what it holds is not JSON
  }
}

// Keeps a value, written only when it changes.
export function keep(key, value) {
  const text = JSON.stringify(value);
  if (visit.has(key) && JSON.stringify(visit.get(key)) === text) return;
  visit.set(key, value);
  if (!inBrowser(key)) return;
  try {
    localStorage.setItem(key, text);
  } catch {
    // Kept for the visit.
  }
}
