// One window holds an assignment where the browser denies Web Locks (a frame
// of another site, as a SPLICE host's is, with third-party storage blocked;
// a page not served over HTTPS): the windows of the same browser and host
// agree over a BroadcastChannel, which the browser keeps apart by the site on
// top. Each window claims the assignment as it opens; a window that holds
// it, or that claimed it earlier, keeps it, and the other gives way. Where
// there is no channel, nothing guards it.

const CLAIMING = 300; // ms a window waits for another's answer before holding

// Claims `name`, telling `held(true)` once this window holds it, or
// `held(null)` once another does.
export function claim(name, held) {
  if (typeof BroadcastChannel !== "function") {
    held(true);
    return;
  }
  const channel = new BroadcastChannel(name);
  const mine = { at: performance.timeOrigin + performance.now(), id: Math.random() };
  let state = "claiming";
  const earlier = (other) => other.at < mine.at || (other.at === mine.at && other.id < mine.id);
  channel.onmessage = ({ data }) => {
    if (state === "elsewhere") return;
    if (data?.held || (state === "claiming" && earlier(data))) {
      state = "elsewhere";
      channel.close();
      held(null);
    } else {
      // A later claim gives way to this one.
      channel.postMessage(state === "held" ? { held: true } : mine);
    }
  };
  channel.postMessage(mine);
  setTimeout(() => {
    if (state !== "claiming") return;
    state = "held";
    held(true);
  }, CLAIMING);
}
