// The painted bands and the chosen band outlive a reload or a discarded
// tab: the page keeps them, read back from the program whenever it waits,
// and at the next start gives the program the keys that paint them again,
// silently (no tone, no delay), as taps on the controls would. A program
// the user has ended starts again with none.
import { bandColours, chosenBand, control, controlDown, programEvents, webHost } from "./bridge.js";

const key = "bands";
let restored = false;
let last = "";

function save() {
  const state = JSON.stringify({ bands: bandColours(), chosen: chosenBand() });
  if (state === last) return;
  last = state;
  try { localStorage.setItem(key, state); } catch {}
}

function restore() {
  let state = null;
  try { state = JSON.parse(localStorage.getItem(key) ?? "null"); } catch {}
  if (!state || !Array.isArray(state.bands) || !state.bands.some((colour) => colour > 0)) return;
  webHost.silent = true;
  state.bands.forEach((colour, i) => {
    if (!(colour >= 1 && colour <= 12)) return;
    controlDown(control.band, i + 1);
    controlDown(control.colour, colour);
  });
  if (state.chosen >= 1 && state.chosen <= 5) controlDown(control.band, state.chosen);
}

programEvents.addEventListener("waitforkey", () => {
  if (!restored) {
    restored = true;
    restore();
    return;
  }
  if (webHost.running) save();
});
programEvents.addEventListener("ended", () => {
  try { localStorage.removeItem(key); } catch {}
});
