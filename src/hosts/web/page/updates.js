// Builds in turn. The page runs the build it was loaded with. A newer one
// that the service worker has installed waits, and the worker hands it out
// at the next load; if the user has not touched the program yet the page
// reloads into it at once, otherwise the line at the bottom offers it with a
// button. The new build is asked to take charge only as the page leaves for
// it (or is it already): taking charge deletes the running build's files,
// which the page may not have fetched all of yet.
import { version, webHost } from "./bridge.js";
import { versionOf } from "./version_of.js";

async function newBuildWaits(registration) {
  const waiting = registration.waiting;
  if (!navigator.serviceWorker.controller || !waiting) return;
  const theirs = await versionOf(waiting);
  if (theirs === version) {  // this page is that build already
    waiting.postMessage("take over");
    return;
  }
  // The build waiting when the page leaves, which may be newer still. The
  // reload waits until that build is in charge (or 3 s have passed): a page
  // loaded while a worker is still taking charge may wait for it for ever.
  const takeItAndReload = () => {
    let left = false;
    const leave = () => {
      if (left) return;
      left = true;
      location.reload();
    };
    navigator.serviceWorker.addEventListener("controllerchange", leave, { once: true });
    setTimeout(leave, 3000);
    if (registration.waiting) registration.waiting.postMessage("take over");
    else leave();
  };
  if (!webHost.started && webHost.pendingKeys.length === 0) {
    takeItAndReload();
    return;
  }
  const update = document.getElementById("update");
  update.hidden = false;
  update.querySelector("button").onclick = takeItAndReload;
}
function watchForUpdates(registration) {
  const watch = (worker) => worker?.addEventListener("statechange", () => {
    if (worker.state === "installed") newBuildWaits(registration);
  });
  newBuildWaits(registration);
  watch(registration.installing);
  registration.addEventListener("updatefound", () => watch(registration.installing));
}

export function registerWorker() {
  if ("serviceWorker" in navigator) navigator.serviceWorker.register("sw.js").then(watchForUpdates, () => {});
}
