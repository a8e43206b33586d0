// The page in a course, with no server of its own. The address it was
// launched at is the assignment: the page shows it alone, as embedded, and
// reports only work on it, from one window: a second window of the same
// browser on the same learner's assignment reports nothing. After every
// answer it reports the score and state of that work (work.js), each
// question's first answer once, as an interaction of its own, to its host;
// it gives back the work the host saved, whose answers were reported. The
// host is a SCORM 1.2 learning system where its API is found (scorm.js),
// else the page framing this one, once it answers SPLICE's messages
// (splice.js); the page on its own has none, and says nothing of scores.
// Launched from a package (?scorm) with no API found, it shows the
// assignment alone and says that nothing is recorded, unless a SPLICE host
// answers. In a course, once a score is reported, it shows the score as the
// course holds it. In a frame, launched from a package, or with an API, the
// browser keeps nothing but the language (store.js): learners may share it.
// Embedded (embed=1) in a frame, it tells the frame its height, so that the
// host needs no second scrollbar.

import { $ } from "../base/dom.js";
import { keepForTheVisit } from "../base/store.js";
import { addView, show } from "../views/stepper.js";
import { embedded, state } from "../base/state.js";
import { connectSCORM } from "./scorm.js";
import { connectSPLICE, parentOrigin } from "./splice.js";
import { onAssignment, restoreWork, workShown } from "./work.js";
import { code, t, words } from "../base/i18n.js";

let host = null;
let assignment = null; // the address launched, once a host is found
let reported = null; // the answers last reported, null before the learner's first
let refused = false; // a state that could not be restored, said at the next step shown
let best = { score: 0, complete: false }; // what the course was told, never lowered
const sent = new Set(); // the interactions reported, by id
let restored = false; // a saved state given back, whose answers were reported with it
let holding = null; // whether this window holds the assignment: "waiting", "held" or "elsewhere"
let since = Date.now(); // when the learner last arrived at a step or answered

// In a course: the launch address is the assignment, shown alone.
function assign(address) {
  assignment = address;
  document.documentElement.classList.add("embed", "course");
}

// One attempt, one window: while it is open, this window holds the
// assignment for the course's learner (`key`), by the browser's Web Locks. A
// second window of the same browser finds it held: it says so, offers
// nothing to answer and reports nothing. Where the browser has no Web Locks
// (a page not served over HTTPS), or denies them, nothing guards it.
function hold(key) {
  holding = "waiting";
  const held = (lock) => {
    holding = lock === null ? "elsewhere" : "held";
    if (holding === "elsewhere") {
      // Nothing to answer, so that no feedback gives a right answer away:
      // the questions hidden, the columns to pick a shift at inert.
      document.documentElement.classList.add("elsewhere");
      for (const id of ["ruler", "map-head"]) $(id).inert = true;
      say(words("course.elsewhere"));
      return undefined;
    }
    host.start?.();
    report();
    return new Promise(() => {}); // held until the window goes
  };
  // A browser that denies the lock (storage blocked in a frame of another
  // origin) guards nothing either.
  if (!navigator.locks) held(true);
  else navigator.locks.request(`string-matching-demos ${key}`, { ifAvailable: true }, held).catch(() => held(true));
}

// A state the host gave back, restored unless the learner has answered
// meanwhile: nothing answered on the page is lost to a host. One that is
// not the page's, or not on the assignment, is refused. Says whether it was
// restored.
function restore(saved) {
  if (saved === null || saved === undefined || saved === "" || reported !== null) return false;
  const refuse = () => {
    [restored, refused] = [false, true];
    if (state.run && state.loading === null) show(state.k);
  };
  if (restoreWork(saved, assignment, refuse)) {
    restored = true;
    return true;
  }
  refuse();
  return false;
}

// The course's notice, or none.
function say(notice) {
  $("course-notice").hidden = notice === null;
  if (notice) $("course-notice").replaceChildren(...notice);
}

// A SCORM call refused, said until a report is taken whole: the system's
// code and words; a session the system would not open, said for good.
function notSaving(error) {
  if (holding === "elsewhere") return;
  const values = error && { code: code(error.code), error: error.words };
  say(error === null ? null : words(error.closed ? "course.closed" : "course.notSaving", values));
}

// Reports the work on the assignment when its answers changed, or when the
// page is left (`leaving`), with the place left.
function report(leaving = false) {
  const work = host && assignment && holding === "held" && onAssignment(location.hash, assignment) ? workShown() : null;
  if (work === null || work.answered === null || (work.answered === reported && !leaving)) return;
  reported = work.answered;
  // The answers of a state given back were reported with it.
  if (restored) work.answers.forEach((answer) => sent.add(answer.id));
  restored = false;
  // A score is never lowered, nor "completed" taken back.
  best = { score: Math.max(best.score, work.score), complete: best.complete || work.complete };
  const now = new Date();
  const time = now.toTimeString().slice(0, 8);
  const answers = work.answers.filter((answer) => !sent.has(answer.id))
    .map((answer) => ({ ...answer, latency: now.getTime() - since, time }));
  since = now.getTime();
  // An answer the host did not take is sent again with the next report.
  for (const id of host.report({ ...work, ...best, answers })) sent.add(id);
  const score = host.recorded();
  $("course-score").hidden = score === null;
  if (score !== null) $("course-score").replaceChildren(...words("course.score", { score }));
}

let shown = null;
addView({
  show({ k }) {
    if (refused) $("status").textContent = t("course.refused");
    refused = false;
    if (k !== shown) since = Date.now();
    shown = k;
    report();
  },
});

// The frame's height, told to the page that frames it, and to no other
// origin, whenever it changes.
function tellHeight() {
  const origin = parentOrigin();
  if (origin === null) return;
  let told = 0;
  new ResizeObserver(() => {
    const height = Math.ceil(document.documentElement.getBoundingClientRect().height);
    if (height !== told) window.parent.postMessage({ subject: "lti.frameResize", height }, origin);
    told = height;
  }).observe(document.documentElement);
}

// Finds the course, before the page opens its address: a SCORM system's
// API at once, else the framing page, once it answers.
export function findCourse() {
  const launched = location.hash;
  const packaged = new URLSearchParams(location.search).has("scorm");
  host = connectSCORM(notSaving);
  if (host) {
    assign(launched);
    best = { score: host.launchScore ?? 0, complete: false };
    hold(`${host.learner} ${launched}`);
  } else if (packaged) {
    assign(launched);
    say(words("course.unrecorded"));
  }
  if (host || packaged || window.parent !== window) keepForTheVisit();
  if (!host) {
    host = connectSPLICE((saved) => {
      assign(launched);
      say(null);
      hold(`${host.origin} ${launched}`);
      return restore(saved);
    });
  }
  if (embedded && window.parent !== window) tellHeight();
}

// Joins the course once the page shows its address: the saved work given
// back, and the place left saved as the page is left.
export function joinCourse() {
  if (!assignment || !host?.leave) return;
  restore(host.saved);
  window.addEventListener("pagehide", () => {
    if (holding !== "held") return;
    report(true);
    host.leave();
  });
}
