// A SCORM 1.2 learning system as the page's host: its runtime's `API`, found
// on this window or one it is framed in, else on the top window's opener or
// one that frames it, else on this window's opener or one that frames it.
// Every call is guarded: one that throws or answers "false" leaves the page
// working, is said (`refused`, with the system's error), and the next report
// tries it again.

const LEVELS = 10; // windows framing one another, at most

function apiAbove(start) {
  let win = start;
  for (let level = 0; win && level < LEVELS; level++) {
    try {
      if (win.API) return win.API;
      if (win.parent === win) break;
      win = win.parent;
    } catch {
      return null; // a window of another origin, and all above it
    }
  }
  return null;
}

const opener = (win) => {
  try {
    return win.opener ?? null;
  } catch {
    return null;
  }
};

// A time span as SCORM 1.2 writes it, HHHH:MM:SS.SS.
function timespan(ms) {
  const cs = Math.floor(ms / 10);
  const pad = (value, width) => String(value).padStart(width, "0");
  return `${pad(Math.floor(cs / 360000), 4)}:${pad(Math.floor(cs / 6000) % 60, 2)}:${pad(Math.floor(cs / 100) % 60, 2)}`
    + `.${pad(cs % 100, 2)}`;
}

// The host, or null where no API is found: `saved`, the state to resume
// (null unless the system launches the page to resume), `launchScore`, the
// score it holds (0 to 1, or null), `report(work)` after an answer and
// `leave()` once, as the page is left. `refused(error)` is told each time a
// call fails, with LMSGetLastError's code and LMSGetErrorString's words, and
// null once a commit succeeds again.
export function connectSCORM(refused) {
  const api = apiAbove(window) ?? apiAbove(opener(window.top)) ?? apiAbove(opener(window));
  if (api === null) return null;
  const started = Date.now();
  const call = (name, ...values) => {
    try {
      return String(api[name](...values));
    } catch {
      return "false";
    }
  };
  const failed = () => {
    const code = call("LMSGetLastError");
    refused({ code, words: call("LMSGetErrorString", code) });
  };
  let open = false;
  let left = false;
  const begin = () => {
    if (!open && !left) {
      open = call("LMSInitialize", "") === "true";
      if (!open) failed();
    }
    return open && !left;
  };
  const commit = () => {
    call("LMSSetValue", "cmi.core.session_time", timespan(Date.now() - started));
    if (call("LMSCommit", "") === "true") refused(null);
    else failed();
  };
  begin();
  const get = (element) => (open ? call("LMSGetValue", element) : "");
  const resumed = get("cmi.core.entry") === "resume";
  // Completed stays completed, for this launch and any before it; a launch
  // that is answered nothing is incomplete, never completed by the system.
  let completed = ["completed", "passed"].includes(get("cmi.core.lesson_status"));
  if (open && ["not attempted", ""].includes(get("cmi.core.lesson_status"))) {
    call("LMSSetValue", "cmi.core.lesson_status", "incomplete");
    commit();
  }
  const raw = Number.parseFloat(get("cmi.core.score.raw"));
  let interactions = Number.parseInt(get("cmi.interactions._count"), 10) || 0;
  return {
    saved: resumed ? get("cmi.suspend_data") : null,
    launchScore: Number.isFinite(raw) ? raw / 100 : null,
    // Each first answer not yet reported an interaction of its own, after
    // those the system holds.
    report({ score, complete, state, answers }) {
      if (!begin()) return;
      completed ||= complete;
      for (const answer of answers) {
        const at = `cmi.interactions.${interactions++}.`;
        for (const [element, value] of [["id", answer.id], ["type", answer.type], ["student_response", answer.response],
          ["correct_responses.0.pattern", answer.correct], ["result", answer.right ? "correct" : "wrong"],
          ["latency", timespan(answer.latency)], ["time", answer.time],
          ...(answer.slip ? [["objectives.0.id", answer.slip]] : [])]) call("LMSSetValue", at + element, String(value));
      }
      // Suspended on leaving, so that the next launch resumes the state.
      for (const [element, value] of [["cmi.core.score.raw", Math.round(score * 100)], ["cmi.core.score.min", 0],
        ["cmi.core.score.max", 100], ["cmi.core.lesson_status", completed ? "completed" : "incomplete"],
        ["cmi.suspend_data", state], ["cmi.core.exit", "suspend"]]) call("LMSSetValue", element, String(value));
      commit();
    },
    leave() {
      if (open && !left) {
        call("LMSSetValue", "cmi.core.session_time", timespan(Date.now() - started));
        call("LMSFinish", "");
      }
      left = true;
    },
  };
}
