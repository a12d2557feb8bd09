// The on-screen keys: each sends what its physical key sends, repeats while
// held as a keyboard does, and looks pressed while touched; held by two
// fingers, it repeats until the last one lifts. They show on a touch
// screen, or at the first touch anywhere, and go when the program ends.
import { programEvents, webHost } from "./bridge.js";
import { layoutPage } from "./layout.js";

const keys = document.getElementById("keys");
const repeatDelayMs = 500, repeatIntervalMs = 50;

for (const button of keys.querySelectorAll("button")) {
  let delayTimer = 0, repeatTimer = 0;
  const holders = new Set();
  const stop = () => {
    clearTimeout(delayTimer);
    clearInterval(repeatTimer);
    delayTimer = repeatTimer = 0;
    button.classList.remove("pressed");
  };
  button.addEventListener("pointerdown", (event) => {
    event.preventDefault();  // keeps the focus where it is and the page from selecting
    if (event.button !== 0) return;
    button.setPointerCapture(event.pointerId);
    const first = holders.size === 0;
    holders.add(event.pointerId);
    if (!first) return;
    stop();
    button.classList.add("pressed");
    webHost.press(button.dataset.code, 0, false);
    delayTimer = setTimeout(() => {
      repeatTimer = setInterval(() => webHost.press(button.dataset.code, 0, true), repeatIntervalMs);
    }, repeatDelayMs);
  });
  for (const type of ["pointerup", "pointercancel", "lostpointercapture"]) {
    button.addEventListener(type, (event) => {
      holders.delete(event.pointerId);
      if (holders.size === 0) stop();
    });
  }
  // A click with no pointer behind it: a screen reader or switch activating the key.
  button.addEventListener("click", (event) => { if (event.detail === 0) webHost.press(button.dataset.code, 0, false); });
  button.addEventListener("contextmenu", (event) => event.preventDefault());
}

function showKeys() {
  if (!keys.hidden || !webHost.running) return;
  keys.hidden = false;
  layoutPage();
}
if (navigator.maxTouchPoints > 0 || matchMedia("(any-pointer: coarse)").matches) showKeys();
addEventListener("pointerdown", (event) => { if (event.pointerType === "touch") showKeys(); }, { capture: true });
programEvents.addEventListener("ended", () => { keys.hidden = true; });
