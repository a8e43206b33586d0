// A page that frames this one as its host, by SPLICE's messages: the page
// asks once for the state saved (SPLICE.getState) and reports its score and
// state after every answer (SPLICE.reportScoreAndState), the state as an
// object that also lists each question's first answer. It talks to its
// parent's origin alone: it posts to that origin, and takes an answer only
// from that window and origin, to its own question (its message_id), and
// only within WAIT of asking.

const WAIT = 15000; // ms

// The origin of the page that frames this one, as the browser tells it
// (location.ancestorOrigins), else as the referrer gives it; null where
// neither does, or it is opaque.
export function parentOrigin() {
  let origin = location.ancestorOrigins?.[0] ?? null;
  if (origin === null && document.referrer) {
    try {
      origin = new URL(document.referrer).origin;
    } catch {
      origin = null;
    }
  }
  return origin && origin !== "null" ? origin : null;
}

// A state as a host may give it back: an object, its JSON text, or that
// text's JSON text; as the page's JSON text, or null for none, and the
// first answers it lists, which go on being reported.
function stateOf(state) {
  let value = state;
  for (let depth = 0; typeof value === "string" && depth < 2; depth++) {
    try {
      value = JSON.parse(value);
    } catch {
      return { text: value, interactions: [] }; // text that is not JSON, which the page refuses
    }
  }
  if (value === null || value === undefined) return { text: null, interactions: [] };
  const { interactions, ...work } = value;
  const answers = Array.isArray(interactions)
    ? interactions.filter((answer) => typeof answer === "object" && typeof answer?.id === "string")
    : [];
  return { text: JSON.stringify(work), interactions: answers };
}

// The host, or null when the page is not in a frame of a known origin:
// `origin`, `report(work)`, which gives the ids of the answers sent, and
// `sent()`, the score last sent (0 to 100, or null): SPLICE never says what
// its host holds.
// `answered(state, user)` is told, once, that the host answered, with the
// state it sends back (null for none) and the learner it names (its
// `user_id`, or ""), and says whether the page took it: its first answers are
// then reported on with this visit's. The exercise drawn for the learner
// goes in the state as `instance`, where the teacher can read it.
export function connectSPLICE(answered) {
  const origin = parentOrigin();
  if (window.parent === window || origin === null) return null;
  const sender = `${Date.now().toString(36)}-${Math.random().toString(36).slice(2)}`;
  let sent = 0;
  const post = (message) => {
    const id = `${sender}-${++sent}`;
    window.parent.postMessage({ ...message, message_id: id }, origin);
    return id;
  };
  // The state, an object, with every first answer reported, as SCORM's
  // interactions: those given back, then this visit's.
  const interactions = [];
  let waiting = true;
  setTimeout(() => {
    waiting = false;
  }, WAIT);
  const asked = post({ subject: "SPLICE.getState" });
  window.addEventListener("message", (event) => {
    const { data } = event;
    if (
      !waiting ||
      event.source !== window.parent ||
      event.origin !== origin ||
      data?.subject !== "SPLICE.getState.response" ||
      data.message_id !== asked
    )
      return;
    waiting = false;
    const given = stateOf(data.state);
    const user = typeof data.user_id === "string" ? data.user_id.slice(0, 200) : "";
    if (answered(given.text, user)) interactions.push(...given.interactions);
  });
  let last = null;
  return {
    origin,
    sent: () => last,
    report({ score, state, answers, instance }) {
      last = Math.round(score * 100);
      interactions.push(...answers);
      post({
        subject: "SPLICE.reportScoreAndState",
        score,
        state: { ...JSON.parse(state), interactions, ...(instance ? { instance } : {}) },
      });
      return answers.map((answer) => answer.id);
    },
  };
}
