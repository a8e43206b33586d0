// A page that frames this one as its host, by SPLICE's messages: the page
// asks once for the state saved (SPLICE.getState) and reports its score and
// state after every answer (SPLICE.reportScoreAndState). It takes an answer
// only from the window that frames it, and only within WAIT of asking.

const WAIT = 15000; // ms

// The host, or null when the page is not in a frame: `report(work)`.
// `restore(state)` is given the state the host sends back.
export function connectSPLICE(restore) {
  if (window.parent === window) return null;
  const sender = `${Date.now().toString(36)}-${Math.random().toString(36).slice(2)}`;
  let sent = 0;
  const post = (message) => window.parent.postMessage({ ...message, message_id: `${sender}-${++sent}` }, "*");
  let waiting = true;
  setTimeout(() => { waiting = false; }, WAIT);
  window.addEventListener("message", (event) => {
    if (!waiting || event.source !== window.parent || event.data?.subject !== "SPLICE.getState.response") return;
    waiting = false;
    restore(event.data.state);
  });
  post({ subject: "SPLICE.getState" });
  return { report: ({ score, state }) => post({ subject: "SPLICE.reportScoreAndState", score, state }) };
}
