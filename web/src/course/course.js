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
// answers. In a course, once a score is reported, it shows the score as a
// SCORM system holds it, or as it was sent to a SPLICE host. In a frame,
// launched from a package, or with an API, the browser keeps nothing but the
// language (store.js): learners may share it.
// Embedded (embed=1) in a frame, it tells the frame its height, so that the
// host needs no second scrollbar.

import { $ } from "../base/dom.js";
import { keepForTheVisit } from "../base/store.js";
import { addView, show } from "../views/stepper.js";
import { embedded, modeShown, state } from "../base/state.js";
import { drawFor, drawsFromLearner } from "../modes/learner.js";
import { openAddress } from "../open.js";
import { connectSCORM } from "./scorm.js";
import { connectSPLICE, parentOrigin } from "./splice.js";
import { claim } from "./claim.js";
import { onAssignment, restoreWork, workShown } from "./work.js";
import { code, t, words } from "../base/i18n.js";

let host = null;
let assignment = null; // the address launched, once a host is found
let reported = null; // the answers last reported, null before the learner's first
let refused = false; // a state that could not be restored, said at the next step shown
let best = { score: 0, complete: false }; // what the course was told, never lowered
const sent = new Set(); // the interactions reported, by id
let restored = false; // a saved state given back, whose answers were reported with it
// Whether this window holds the assignment: "waiting", "held" or "elsewhere".
let assignmentClaim = null;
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
// (a page not served over HTTPS), or denies them, the windows claim it over
// a channel instead (claim.js).
function hold(key) {
  assignmentClaim = "waiting";
  const held = (lock) => {
    assignmentClaim = lock === null ? "elsewhere" : "held";
    if (assignmentClaim === "elsewhere") {
      // Nothing to answer, so that no feedback gives a right answer away:
      // the questions hidden, the columns to pick a shift at inert.
      document.documentElement.classList.add("elsewhere");
      for (const id of ["ruler", "map-head"]) $(id).inert = true;
      showNotice(words("course.elsewhere"));
      return undefined;
    }
    host.start?.();
    report();
    return new Promise(() => {}); // held until the window goes
  };
  // A browser with no Web Locks, or that denies them (storage blocked in a
  // frame of another site), leaves it to the windows' claims.
  const name = `string-matching-demos ${key}`;
  if (!navigator.locks) claim(name, held);
  else navigator.locks.request(name, { ifAvailable: true }, held).catch(() => claim(name, held));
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
function showNotice(notice) {
  $("course-notice").hidden = notice === null;
  if (notice) $("course-notice").replaceChildren(...notice);
}

// A SCORM call refused, said until a report is taken whole: what it was
// for, and the system's code and words; a session the system would not
// open, said for good.
const REFUSED = {
  answer: "course.notAnswered",
  score: "course.notScored",
  saving: "course.notSaving",
};
function notSaving(error) {
  if (assignmentClaim === "elsewhere") return;
  const values = error && { code: code(error.code), error: error.words };
  showNotice(
    error === null ? null : words(error.closed ? "course.closed" : REFUSED[error.what], values),
  );
}

// The exercise drawn (practice's, or the learner's own) as a teacher reads it
// beside the interactions' ids, or null for an input every learner meets.
const instanceShown = () =>
  state.practice || state.drawn
    ? `${state.name}-${modeShown()}: text "${state.run.text}", pattern "${state.run.pattern}"`
    : null;

// Reports the work on the assignment when its answers changed, or when the
// page is left (`leaving`), with the place left.
function report(leaving = false) {
  const work =
    host && assignment && assignmentClaim === "held" && onAssignment(location.hash, assignment)
      ? workShown()
      : null;
  if (work === null || work.answered === null || (work.answered === reported && !leaving)) return;
  reported = work.answered;
  // The answers of a state given back were reported with it.
  if (restored) work.answers.forEach((answer) => sent.add(answer.id));
  restored = false;
  // A score is never lowered, nor "completed" taken back.
  best = { score: Math.max(best.score, work.score), complete: best.complete || work.complete };
  const now = new Date();
  const time = now.toTimeString().slice(0, 8);
  const answers = work.answers
    .filter((answer) => !sent.has(answer.id))
    .map((answer) => ({ ...answer, latency: now.getTime() - since, time }));
  since = now.getTime();
  // An answer the host did not take is sent again with the next report.
  for (const id of host.report({ ...work, ...best, answers, instance: instanceShown() }))
    sent.add(id);
  // The score a SCORM system holds; SPLICE never says what its host holds,
  // so there the score sent.
  const [score, said] = host.recorded
    ? [host.recorded(), "course.score"]
    : [host.sent(), "course.sent"];
  $("course-score").hidden = score === null;
  if (score !== null) $("course-score").replaceChildren(...words(said, { score }));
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
    // A fresh start over a score the course holds, which that score still floors.
    if (host.newAttempt)
      showNotice(words("course.newAttempt", { score: Math.round(host.launchScore * 100) }));
    drawFor(host.learner);
    hold(`${host.learner} ${launched}`);
  } else if (packaged) {
    assign(launched);
    showNotice(words("course.unrecorded"));
  }
  if (host || packaged || window.parent !== window) keepForTheVisit();
  if (!host) {
    host = connectSPLICE((saved, user) => {
      const learner = `${host.origin} ${user}`;
      assign(launched);
      showNotice(null);
      drawFor(learner);
      hold(`${learner} ${launched}`);
      if (restore(saved)) return true;
      // The exercise opened before the host answered was not drawn for its
      // learner: opened again, unless the learner has answered meanwhile.
      if ((workShown()?.answered ?? null) === null && drawsFromLearner(launched)) {
        history.replaceState(null, "", launched);
        openAddress();
      }
      return false;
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
    if (assignmentClaim !== "held") return;
    report(true);
    host.leave();
  });
}
