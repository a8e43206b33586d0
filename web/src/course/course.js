// The page in a course, with no server of its own: after every answer it
// reports the score and state of the work shown (work.js) to its host, and
// it gives back the work the host saved. The host is a SCORM 1.2 learning
// system where its API is found (scorm.js), else the page framing this one,
// by SPLICE's messages (splice.js); the page on its own has none, and says
// nothing of scores. Embedded (embed=1) in a frame, it tells the frame its
// height, so that the host needs no second scrollbar.

import { $ } from "../base/dom.js";
import { addView, show } from "../views/stepper.js";
import { embedded, state } from "../base/state.js";
import { connectSCORM } from "./scorm.js";
import { connectSPLICE } from "./splice.js";
import { restoreWork, workShown } from "./work.js";
import { t } from "../base/i18n.js";

let host = null;
let reported = null; // the answers last reported, null before the learner's first
let refused = false; // a state that could not be restored, said at the next step shown

// A state the host gave back, restored unless the learner has answered
// meanwhile: nothing answered on the page is lost to a host.
function restore(saved) {
  if (saved === null || saved === undefined || saved === "" || reported !== null) return;
  if (restoreWork(saved)) return;
  refused = true;
  if (state.run && state.loading === null) show(state.k);
}

function report() {
  const work = workShown();
  if (work === null || work.answered === null || work.answered === reported) return;
  reported = work.answered;
  host?.report(work);
}

addView({
  show() {
    if (refused) $("status").textContent = t("course.refused");
    refused = false;
    report();
  },
});

// The frame's height, told to the frame whenever it changes.
function tellHeight() {
  let told = 0;
  new ResizeObserver(() => {
    const height = Math.ceil(document.documentElement.getBoundingClientRect().height);
    if (height !== told) window.parent.postMessage({ subject: "lti.frameResize", height }, "*");
    told = height;
  }).observe(document.documentElement);
}

// Joins the course, if there is one: found once, as the page opens.
export function joinCourse() {
  host = connectSCORM();
  if (host) {
    restore(host.saved);
    // The place left is saved with the last answers.
    window.addEventListener("pagehide", () => {
      const work = workShown();
      if (work?.answered) host.report(work);
      host.leave();
    });
  } else host = connectSPLICE(restore);
  if (embedded && window.parent !== window) tellHeight();
}
