// The keyboard and the pointer: keys anywhere on the page, presses on the
// picture, and the pointer's shape over the places that act.
import { pointerActive, pointerDown, programEvents, programLoaded, webHost } from "./bridge.js";
import { canvas } from "./layout.js";
import { modifierBit } from "./host_constants.js";


function modifierBits(event) {
  // A keypad digit key that gives a digit without Shift has Num Lock on,
  // whatever the browser says of the lock itself (with Shift, the digit is
  // Shift's: Num Lock is off).
  const numLock = event.getModifierState("NumLock") ||
                  (/^Numpad\d$/.test(event.code) && /^\d$/.test(event.key) && !event.shiftKey);
  return (event.shiftKey ? modifierBit.shift : 0) | (event.ctrlKey ? modifierBit.ctrl : 0) |
         (event.altKey ? modifierBit.alt : 0) | (numLock ? modifierBit.numLock : 0) |
         (event.getModifierState("CapsLock") ? modifierBit.capsLock : 0);
}

// Keys reach the program wherever the focus is on the page, except on the
// page's own buttons and links, which keep theirs.
document.addEventListener("keydown", (event) => {
  // Tab and Shift+Tab move the focus on, as everywhere on a page; the
  // system's own shortcuts (the Meta key) stay the system's.
  if (event.code === "Tab" || event.metaKey || event.defaultPrevented) return;
  if (event.target instanceof Element && event.target.closest("button, a, input, select, textarea")) return;
  const given = webHost.press(event.code, modifierBits(event), event.repeat);
  // A key kept while the program loads is taken from the browser too, unless
  // it is one of the browser's own (a function key, a Ctrl or Alt chord).
  if (given > 0 || (given < 0 && !/^F\d+$/.test(event.code) && !event.ctrlKey && !event.altKey)) event.preventDefault();
});

// Presses on the picture: a finger, a pen or the mouse acts where it goes
// down, as the keys a keyboard user would type there; holding it does not
// repeat. The program turns the point into keys; the page only says where
// on the canvas, which the picture fills.
function onCanvas(event) {
  const box = canvas.getBoundingClientRect();
  return [event.clientX - box.left, event.clientY - box.top, box.width, box.height];
}
let hoverEvent = null;
// Over a place that acts the mouse pointer is a hand. The places change with
// the program (a box makes every place one), so the shape is asked again
// whenever the program waits for its next key.
function showPointerShape() {
  const active = hoverEvent && webHost.running && programLoaded() && pointerActive(...onCanvas(hoverEvent));
  canvas.style.cursor = active ? "pointer" : "";
}
programEvents.addEventListener("waitforkey", showPointerShape);
canvas.addEventListener("pointerdown", (event) => {
  // No mouse events follow a touch or a pen, and the focus stays on the
  // picture for the keyboard.
  event.preventDefault();
  canvas.focus({ preventScroll: true });
  if (event.button !== 0 || !webHost.running || !programLoaded() || !webHost.tapAllowed(event)) return;
  webHost.unlockAudio();
  pointerDown(...onCanvas(event));
});
canvas.addEventListener("pointermove", (event) => {
  if (event.pointerType !== "mouse") return;
  hoverEvent = event;
  showPointerShape();
});
canvas.addEventListener("pointerleave", () => { hoverEvent = null; showPointerShape(); });

// One finger presses at a time: while a finger is down, another finger (or
// a palm) pressing anywhere else does nothing; on the same button it only
// holds it, as the on-screen keys count their fingers.
const fingersDown = new Map();  // pointer id -> the element it went down on
addEventListener("pointerdown", (event) => {
  if (event.pointerType !== "touch") return;
  const pressedOn = event.target instanceof Element ? event.target.closest("button") ?? event.target : null;
  const others = [...fingersDown.values()];
  fingersDown.set(event.pointerId, pressedOn);
  if (others.length > 0 && !others.includes(pressedOn)) {
    event.preventDefault();
    event.stopImmediatePropagation();
  }
}, { capture: true });
for (const type of ["pointerup", "pointercancel"]) {
  addEventListener(type, (event) => fingersDown.delete(event.pointerId), { capture: true });
}
