// The version of a service worker of this page (one waiting its turn),
// asked of it; null if it does not answer in time. The page and the worker
// both ask it: the build writes this function into the worker as well.
export function versionOf(worker) {
  return new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = (event) => resolve(event.data?.version ?? null);
    worker.postMessage("version", [channel.port2]);
    setTimeout(() => resolve(null), 2000);
  });
}
