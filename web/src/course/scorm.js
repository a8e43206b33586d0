// A SCORM 1.2 learning system as the page's host: its runtime's `API`, found
// on this window or one it is framed in, else on the window that opened it
// or one that frames that. Every call is guarded: one that throws or answers
// "false" leaves the page working, and the next report tries it again.

const LEVELS = 10; // windows framing one another, at most

function apiAbove(start) {
  let win = start;
  for (let level = 0; win && level < LEVELS; level++) {
    try {
      if (win.API) return win.API;
    } catch {
      // A window of another origin: its own parent may still hold the API.
    }
    if (win.parent === win) break;
    win = win.parent;
  }
  return null;
}

// The host, or null where no API is found: `saved`, the state to resume
// (null unless the system launches the page to resume), `report(work)` after
// an answer and `leave()` once, as the page is left.
export function connectSCORM() {
  const api = apiAbove(window) ?? apiAbove(window.opener);
  if (api === null) return null;
  const call = (name, ...values) => {
    try {
      return String(api[name](...values));
    } catch {
      return "false";
    }
  };
  let open = false;
  let left = false;
  const begin = () => {
    open ||= call("LMSInitialize", "") === "true";
    return open && !left;
  };
  begin();
  const resumed = open && call("LMSGetValue", "cmi.core.entry") === "resume";
  // Completed stays completed, for this launch and any before it.
  let completed = open && ["completed", "passed"].includes(call("LMSGetValue", "cmi.core.lesson_status"));
  return {
    saved: resumed ? call("LMSGetValue", "cmi.suspend_data") : null,
    report({ score, complete, state }) {
      if (!begin()) return;
      completed ||= complete;
      // Suspended on leaving, so that the next launch resumes the state.
      for (const [element, value] of [["cmi.core.score.raw", Math.round(score * 100)], ["cmi.core.score.min", 0],
        ["cmi.core.score.max", 100], ["cmi.core.lesson_status", completed ? "completed" : "incomplete"],
        ["cmi.suspend_data", state], ["cmi.core.exit", "suspend"]]) call("LMSSetValue", element, String(value));
      call("LMSCommit", "");
    },
    leave() {
      if (open && !left) call("LMSFinish", "");
      left = true;
    },
  };
}
