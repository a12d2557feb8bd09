// Where everything on the page goes: the picture, the on-screen PC keys
// below it (beside it on a screen lying on its side) when they are asked
// for, and the controls in the space left, below or beside (the reading
// and the result at their top, the licence line at their end); all in
// whole device pixels.
import { fillsWell } from "./host_constants.js";

// The picture and the PC keys, which the program's side, the pointer and
// the keys' own script use as well.
export const canvas = document.getElementById("screen");
export const keys = document.getElementById("keys");
const controls = document.getElementById("controls");

// The picture's size, in device pixels, by the hosts' rule: the largest
// whole multiple of 640x480 where it fills the space well; else the largest
// fit, in steps that keep 4:3 exact, scaled sharp by the program and filling
// the space as a full screen does. The margin around a whole multiple goes
// where it would cost one (or the one device pixel per source pixel a
// 640-pixel-wide screen has).
const margin = 8, gap = 8;
function pictureScale(width, height, ratio) {
  const fitWith = (pad) => Math.max(1, Math.floor(Math.max(0, Math.min((width - 2 * pad) * ratio / 640,
                                                                       (height - 2 * pad) * ratio / 480)) * 160 + 1e-9)) / 160;
  let pad = margin;
  if (Math.floor(fitWith(0)) > Math.floor(fitWith(margin))) pad = 0;
  const fit = fitWith(pad);
  const whole = Math.floor(fit);
  // Below 1x the browser fits the frame as it is, as every host does.
  if (whole < 1) return { device: fit, pad, sharp: false };
  if (fillsWell(640 * whole, Math.round(640 * fit))) return { device: whole, pad, sharp: false };
  return { device: fitWith(0), pad: 0, sharp: true };
}

// The canvas's size in device pixels that the program paints the picture
// at: none (0) where the canvas holds the frame as it is.
export const pictureSize = { width: 0, height: 0 };
function place(element, left, top, width, height) {
  element.style.left = left + "px";
  element.style.top = top + "px";
  if (width !== undefined) element.style.width = width + "px";
  if (height !== undefined) element.style.height = height + "px";
}

// The least room the controls take: a strip this wide beside the picture,
// or this tall below it, but never more than half the screen; where the
// picture leaves more, they take all of it.
const controlsLeastWidth = 200, controlsLeastHeight = 220;

export function layoutPage() {
  const viewWidth = document.documentElement.clientWidth, viewHeight = innerHeight;
  const ratio = devicePixelRatio || 1;
  const snap = (cssPx) => Math.round(cssPx * ratio) / ratio;
  const withKeys = !keys.hidden;
  const withControls = !controls.hidden;
  const beside = viewWidth > viewHeight;
  keys.classList.toggle("beside", withKeys && beside);
  const keysBox = withKeys ? keys.getBoundingClientRect() : { width: 0, height: 0 };
  let spaceWidth = viewWidth - (withKeys && beside ? keysBox.width + gap : 0);
  let spaceHeight = viewHeight - (withKeys && !beside ? keysBox.height + gap : 0);
  let { device, pad, sharp } = pictureScale(spaceWidth, spaceHeight, ratio);
  let width = Math.round(640 * device) / ratio, height = Math.round(480 * device) / ratio;
  if (withControls && !withKeys) {
    // What the picture leaves beside it (or below it) for the controls; if
    // that is less than their least room, they take that much first. The
    // PC keys, when asked for, come before the controls, which then take
    // what is left.
    const leftover = (beside ? spaceWidth - width : spaceHeight - height) - pad - gap;
    const least = beside ? Math.min(controlsLeastWidth, viewWidth / 2) : Math.min(controlsLeastHeight, viewHeight / 2);
    if (leftover < least) {
      if (beside) spaceWidth -= least + gap;
      else spaceHeight -= least + gap;
      ({ device, pad, sharp } = pictureScale(spaceWidth, spaceHeight, ratio));
      width = Math.round(640 * device) / ratio;
      height = Math.round(480 * device) / ratio;
    }
  }
  const size = sharp ? { width: Math.round(640 * device), height: Math.round(480 * device) } : { width: 0, height: 0 };
  if (size.width !== pictureSize.width || size.height !== pictureSize.height) {
    Object.assign(pictureSize, size);
    dispatchEvent(new Event("picturesize"));
  }
  let left, top;
  if (beside) {
    // To the left, so the space for the keys and the controls is one, on
    // the right.
    left = snap(pad);
    top = snap((viewHeight - height) / 2);
    if (withKeys) place(keys, snap(left + width + gap), snap((viewHeight - keysBox.height) / 2));
  } else {
    left = snap((viewWidth - width) / 2);
    top = snap(pad);
    if (withKeys) place(keys, snap((viewWidth - keysBox.width) / 2), snap(top + height + gap));
  }
  place(canvas, left, top, width, height);
  if (!withControls) return;
  // The controls take everything below or beside the picture and its keys.
  const used = { right: left + width, bottom: top + height };
  if (withKeys) {
    const k = keys.getBoundingClientRect();
    used.right = Math.max(used.right, k.right);
    used.bottom = Math.max(used.bottom, k.bottom);
  }
  if (beside) {
    const from = snap(used.right + gap);
    place(controls, from, 0, Math.max(0, viewWidth - from), viewHeight);
  } else {
    const from = snap(used.bottom + gap);
    place(controls, 0, from, viewWidth, Math.max(0, viewHeight - from));
  }
}
addEventListener("resize", layoutPage);
