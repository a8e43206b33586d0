// A SCORM 1.2 learning system as the page's host: its runtime's `API`, found
// on this window or one it is framed in, else on the top window's opener or
// one that frames it, else on this window's opener or one that frames it.
// Every call is guarded and its answer checked: one that throws, answers
// "false", or answers anything but "true" with an error, leaves the page
// working and is said (`refused`, with the system's error and what the call
// was for); the next report sends its value again. A session the system would
// not open (a reload, after the page's own LMSFinish) records nothing.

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
  const [hours, minutes, seconds] = [cs / 360000, (cs / 6000) % 60, (cs / 100) % 60].map(
    Math.floor,
  );
  return `${pad(hours, 4)}:${pad(minutes, 2)}:${pad(seconds, 2)}.${pad(cs % 100, 2)}`;
}

// The system's calls on one launch, each guarded and its answer checked:
// `set` and `commit` note the first refused since the last commit, which
// `commit` tells (`refused`). Opened once: a session the system refuses
// stays closed, since trying again cannot open it, and `get` reads nothing.
function sessionOn(api, refused) {
  const started = Date.now();
  const call = (name, ...values) => {
    try {
      return String(api[name](...values));
    } catch {
      return "false";
    }
  };
  const errorNow = () => {
    const code = call("LMSGetLastError");
    return { code, words: call("LMSGetErrorString", code) };
  };
  // Whether a call was done: "true", or from a runtime that answers loosely
  // (undefined, nothing) any answer but "false" where the system's last
  // error is "0".
  const done = (answer) =>
    answer === "true" || (answer !== "false" && call("LMSGetLastError") === "0");
  let failed = null; // the first call of this report or commit that the system refused
  const set = (element, value, what = "saving") => {
    if (done(call("LMSSetValue", element, String(value)))) return true;
    failed ??= { ...errorNow(), what };
    return false;
  };
  const spent = () => set("cmi.core.session_time", timespan(Date.now() - started));
  const commit = () => {
    spent();
    if (!done(call("LMSCommit", ""))) failed ??= { ...errorNow(), what: "saving" };
    refused(failed);
    failed = null;
  };
  const open = done(call("LMSInitialize", ""));
  if (!open) refused({ ...errorNow(), closed: true });
  const get = (element) => (open ? call("LMSGetValue", element) : "");
  const finish = () => {
    spent();
    call("LMSFinish", "");
  };
  return { open, call, done, set, get, commit, finish };
}

// The lesson's status for the work done, in this launch or one before: then
// "passed" or "failed" by the course's mastery score where it sets one,
// whatever the system held before ("completed" too), else "completed". A
// status never falls from passed; a launch that is answered nothing is
// incomplete, never completed by the system.
function lessonStatus({ get }) {
  const launched = get("cmi.core.lesson_status");
  let completed = ["completed", "passed", "failed"].includes(launched);
  const mastery = Number.parseFloat(get("cmi.student_data.mastery_score"));
  return {
    complete(done) {
      completed ||= done;
    },
    of(raw) {
      if (launched === "passed") return launched;
      if (!completed) return "incomplete";
      if (!Number.isFinite(mastery)) return "completed";
      return raw >= mastery ? "passed" : "failed";
    },
  };
}

// What writes the answers reported: each in a slot of its own, after those
// the system holds, and in the same slot again where the system refused
// part of it. It gives the answers the system took whole.
function answersWriter({ get, set }) {
  const slots = new Map();
  let next = 0;
  return (answers) => {
    next = Math.max(next, Number.parseInt(get("cmi.interactions._count"), 10) || 0);
    return answers.filter((answer) => {
      if (!slots.has(answer.id)) slots.set(answer.id, next++);
      const at = `cmi.interactions.${slots.get(answer.id)}.`;
      return [
        ["id", answer.id],
        ["type", answer.type],
        ["student_response", answer.response],
        ["correct_responses.0.pattern", answer.correct],
        ["result", answer.right ? "correct" : "wrong"],
        ["latency", timespan(answer.latency)],
        ["time", answer.time],
        ...(answer.slip ? [["objectives.0.id", answer.slip]] : []),
      ]
        .map(([element, value]) => set(at + element, value, "answer"))
        .every(Boolean);
    });
  };
}

// What notes the exercise drawn, once an attempt, where the teacher reads it
// (cmi.comments); a system that refuses it is asked again at the next
// report, with no word to the learner, who can do nothing about it.
function instanceNoter({ get, call, done }) {
  let noted = false;
  return (instance) => {
    noted ||=
      !instance ||
      get("cmi.comments").includes(instance) ||
      done(call("LMSSetValue", "cmi.comments", instance));
  };
}

// The score out of 100, the status it gives, and the state, suspended on
// leaving so that the next launch resumes it.
function writeResult({ set }, status, score, state) {
  const raw = Math.round(score * 100);
  for (const [element, value] of [
    ["cmi.core.score.raw", raw],
    ["cmi.core.score.min", 0],
    ["cmi.core.score.max", 100],
  ])
    set(element, value, "score");
  for (const [element, value] of [
    ["cmi.core.lesson_status", status.of(raw)],
    ["cmi.suspend_data", state],
    ["cmi.core.exit", "suspend"],
  ])
    set(element, value);
}

// The host, or null where no API is found: `learner`, the learner's id;
// `start()`, once the page holds the assignment in this window, which marks
// it begun; `saved`, the state to resume (null unless the system launches the
// page to resume); `launchScore`, the score it holds (0 to 1, or null);
// `newAttempt`, whether it launches a fresh start over a score it holds;
// `report(work)` after an answer (with `instance`, the exercise drawn, or
// null), which gives the ids of the answers the
// system took; `recorded()`, the score the system holds (0 to 100, or null);
// and `leave()` once, as the page is left. `refused(error)` is told after
// each report or commit, with its first call that failed: LMSGetLastError's
// code, LMSGetErrorString's words and `what` it was for ("answer", "score"
// or "saving"), or `closed` where the session never opened; null when it
// was taken whole.
export function connectSCORM(refused) {
  const api = apiAbove(window) ?? apiAbove(opener(window.top)) ?? apiAbove(opener(window));
  if (api === null) return null;
  const session = sessionOn(api, refused);
  const { open, get, set, commit } = session;
  const resumed = get("cmi.core.entry") === "resume";
  const status = lessonStatus(session);
  const raw = Number.parseFloat(get("cmi.core.score.raw"));
  const [writeAnswers, noteInstance] = [answersWriter(session), instanceNoter(session)];
  let left = false;
  return {
    learner: get("cmi.core.student_id"),
    start() {
      if (open && ["not attempted", ""].includes(get("cmi.core.lesson_status"))) {
        set("cmi.core.lesson_status", "incomplete");
        commit();
      }
    },
    saved: resumed ? get("cmi.suspend_data") : null,
    launchScore: Number.isFinite(raw) ? raw / 100 : null,
    newAttempt: !resumed && Number.isFinite(raw),
    report({ score, complete, state, answers, instance }) {
      if (!open || left) return [];
      status.complete(complete);
      noteInstance(instance);
      const written = writeAnswers(answers);
      writeResult(session, status, score, state);
      commit();
      return written.map((answer) => answer.id);
    },
    recorded() {
      const held = Number.parseFloat(get("cmi.core.score.raw"));
      return Number.isFinite(held) ? held : null;
    },
    leave() {
      if (open && !left) session.finish();
      left = true;
    },
  };
}
