// A page that frames this one as its host, by SPLICE's messages: the page
// asks once for the state saved (SPLICE.getState) and reports its score and
// state after every answer (SPLICE.reportScoreAndState), the state as an
// object that also lists each question's first answer. It takes an answer only from the window that frames it, to its
// own question (its message_id), and only within WAIT of asking.

const WAIT = 15000; // ms

// A state as a host may give it back: an object, its JSON text, or that
// text's JSON text; as the page's JSON text, or null for none.
function stateText(state) {
  let value = state;
  for (let depth = 0; typeof value === "string" && depth < 2; depth++) {
    try {
      value = JSON.parse(value);
    } catch {
      return value; // text that is not JSON, which the page refuses
    }
  }
  if (value === null || value === undefined) return null;
  const work = { ...value };
  delete work.interactions; // the gradebook's, not the page's
  return JSON.stringify(work);
}

// The host, or null when the page is not in a frame: `report(work)`.
// `answered(state)` is told, once, that the host answered, with the state
// it sends back (null for none).
export function connectSPLICE(answered) {
  if (window.parent === window) return null;
  const sender = `${Date.now().toString(36)}-${Math.random().toString(36).slice(2)}`;
  let sent = 0;
  const post = (message) => {
    const id = `${sender}-${++sent}`;
    window.parent.postMessage({ ...message, message_id: id }, "*");
    return id;
  };
  let waiting = true;
  setTimeout(() => { waiting = false; }, WAIT);
  const asked = post({ subject: "SPLICE.getState" });
  window.addEventListener("message", (event) => {
    const { data } = event;
    if (!waiting || event.source !== window.parent || data?.subject !== "SPLICE.getState.response"
      || data.message_id !== asked) return;
    waiting = false;
    answered(stateText(data.state));
  });
  // The state, an object, with every first answer reported, as SCORM's interactions.
  const interactions = [];
  return {
    report({ score, state, answers }) {
      interactions.push(...answers);
      post({ subject: "SPLICE.reportScoreAndState", score, state: { ...JSON.parse(state), interactions } });
    },
  };
}
