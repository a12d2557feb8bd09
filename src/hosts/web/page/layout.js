// Where everything on the page goes: the picture, the on-screen keys below
// it (beside it on a screen lying on its side), the box's text in the
// largest space left, and the licence line where it covers nothing; all in
// whole device pixels.
const canvas = document.getElementById("screen");
const keys = document.getElementById("keys");
const result = document.getElementById("result");
const footer = document.querySelector("footer");

// The picture's size, in device pixels: the largest whole multiple of
// 640x480 where it fills at least 85 % of the largest fit, else the largest
// fit, nearest-neighbour, in steps that keep 4:3 exact. The margin around it
// goes where it would cost a whole multiple (or the one device pixel per
// source pixel a 640-pixel-wide screen has).
const wholeScaleShare = 0.85, margin = 8, gap = 8;
function pictureScale(width, height, ratio) {
  const fitWith = (pad) => Math.max(0, Math.min((width - 2 * pad) * ratio / 640, (height - 2 * pad) * ratio / 480));
  let pad = margin;
  if (Math.floor(fitWith(0)) > Math.floor(fitWith(margin))) pad = 0;
  const fit = fitWith(pad);
  const whole = Math.floor(fit);
  const device = whole >= 1 && whole / fit >= wholeScaleShare ? whole : Math.max(1, Math.floor(fit * 160 + 1e-9)) / 160;
  return { device, pad };
}
function place(element, left, top, width, height) {
  element.style.left = left + "px";
  element.style.top = top + "px";
  if (width !== undefined) element.style.width = width + "px";
  if (height !== undefined) element.style.height = height + "px";
}
function overlaps(a, b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

export function layoutPage() {
  const viewWidth = document.documentElement.clientWidth, viewHeight = innerHeight;
  const ratio = devicePixelRatio || 1;
  const snap = (cssPx) => Math.round(cssPx * ratio) / ratio;
  const withKeys = !keys.hidden;
  const beside = withKeys && viewWidth > viewHeight;
  keys.classList.toggle("beside", beside);
  const keysBox = withKeys ? keys.getBoundingClientRect() : { width: 0, height: 0 };
  const spaceWidth = viewWidth - (beside ? keysBox.width + gap : 0);
  const spaceHeight = viewHeight - (withKeys && !beside ? keysBox.height + gap : 0);
  const { device, pad } = pictureScale(spaceWidth, spaceHeight, ratio);
  const width = Math.round(640 * device) / ratio, height = Math.round(480 * device) / ratio;
  let left, top;
  if (beside) {
    // To the left, so the space for the box's text is one, on the right.
    left = snap(pad);
    top = snap((viewHeight - height) / 2);
    place(keys, snap(left + width + gap), snap((viewHeight - keysBox.height) / 2));
  } else if (withKeys) {
    left = snap((viewWidth - width) / 2);
    top = snap(pad);
    place(keys, snap((viewWidth - keysBox.width) / 2), snap(top + height + gap));
  } else {
    left = snap((viewWidth - width) / 2);
    top = snap((viewHeight - height) / 2);
  }
  place(canvas, left, top, width, height);
  // The block the picture and its keys take; the free spaces around it.
  const used = { left, top, right: left + width, bottom: top + height };
  if (withKeys) {
    const k = keys.getBoundingClientRect();
    used.left = Math.min(used.left, k.left); used.top = Math.min(used.top, k.top);
    used.right = Math.max(used.right, k.right); used.bottom = Math.max(used.bottom, k.bottom);
  }
  const spaces = [
    { left: 0, top: used.bottom, right: viewWidth, bottom: viewHeight },
    { left: used.right, top: 0, right: viewWidth, bottom: viewHeight },
    { left: 0, top: 0, right: used.left, bottom: viewHeight },
    { left: 0, top: 0, right: viewWidth, bottom: used.top },
  ].map((s) => ({ ...s, width: s.right - s.left, height: s.bottom - s.top }));
  const roomy = spaces.filter((s) => s.width >= 96 && s.height >= 80);
  const best = (roomy.length ? roomy : spaces).reduce((a, b) => (b.width * b.height > a.width * a.height ? b : a));
  const inset = 12;
  result.style.fontSize = (best.width >= 320 && best.height >= 140 ? 24 : best.width >= 200 ? 20 : 16) + "px";
  place(result, best.left + inset, best.top + inset, Math.max(0, best.width - 2 * inset));
  result.style.maxHeight = Math.max(0, best.height - 2 * inset) + "px";
  // The licence line and the version, in a bottom corner of the space below
  // or beside, wrapped to its width, where it covers nothing.
  footer.style.visibility = "hidden";
  const resultBox = result.getBoundingClientRect();
  for (const strip of [spaces[0], spaces[1], spaces[2]]) {
    const room = strip.width - 12;
    if (room < 100) continue;
    footer.style.maxWidth = room + "px";
    place(footer, 0, 0);
    const line = footer.getBoundingClientRect();
    const footerBox = { left: strip.right - 6 - line.width, top: strip.bottom - 4 - line.height };
    Object.assign(footerBox, { right: footerBox.left + line.width, bottom: footerBox.top + line.height });
    if (footerBox.top < strip.top || overlaps(footerBox, used) ||
        (result.childElementCount > 0 && overlaps(footerBox, resultBox))) continue;
    place(footer, footerBox.left, footerBox.top);
    footer.style.visibility = "visible";
    break;
  }
}
addEventListener("resize", layoutPage);
