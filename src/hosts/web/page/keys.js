// The on-screen PC keys: each sends what its physical key sends, repeats
// while held as a keyboard does, and looks pressed while touched; held by
// two fingers, it repeats until the last one lifts. Esc asks for a second
// tap (a slip of a finger must not end the program; a physical Esc still
// ends it at once). They show when asked for and go when the program ends.
import { programEvents, webHost } from "./bridge.js";
import { keys, layoutPage } from "./layout.js";
import { t } from "./texts.js";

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
    if (!webHost.tapAllowed(event)) return;
    button.classList.add("pressed");
    if (button.dataset.code === "Escape" && !webHost.boxText && !armEsc(button)) return;
    webHost.press(button.dataset.code, 0, false);
    if (button.dataset.code === "Escape") return;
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
  button.addEventListener("click", (event) => {
    if (event.detail !== 0 || (button.dataset.code === "Escape" && !webHost.boxText && !armEsc(button))) return;
    webHost.press(button.dataset.code, 0, false);
  });
  button.addEventListener("contextmenu", (event) => event.preventDefault());
}

// Esc's first tap arms it for 3 s, saying so; the second, within them, ends.
// While a box is shown Esc only closes it, at the first tap.
let escArmedUntil = 0, escTimer = 0;
function armEsc(button) {
  if (performance.now() < escArmedUntil) {
    escArmedUntil = 0;
    return true;
  }
  escArmedUntil = performance.now() + 3000;
  button.classList.add("armed");
  button.setAttribute("aria-label", t("escAgain"));
  webHost.speak(t("escAgain"));
  clearTimeout(escTimer);
  escTimer = setTimeout(() => {
    escArmedUntil = 0;
    button.classList.remove("armed");
    button.setAttribute("aria-label", t("escLabel"));
  }, 3000);
  return false;
}

export function showKeys(shown) {
  keys.hidden = !shown || !webHost.running;
  layoutPage();
}
programEvents.addEventListener("ended", () => { keys.hidden = true; });
