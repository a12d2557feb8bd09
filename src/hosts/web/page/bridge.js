// The program's side of the page: what the web host calls (Module.webHost:
// waiting for keys and time, tones, the picture's rows, the texts a screen
// reader hears, the end) and the one way in, a key press by its code name.
import { canvas, layoutPage, pictureSize } from "./layout.js";
import { spokenInLanguage, t } from "./texts.js";

export const version = document.documentElement.dataset.version;
const context2d = canvas.getContext("2d");
export const result = document.getElementById("result");
const spoken = document.getElementById("spoken");
const ended = document.getElementById("ended");

// "waitforkey" each time the program stops for its next key (the keys given
// so far all taken), "box" when a box's text is shown or goes, "ended" when
// the program has ended: the parts of the page that follow the program
// listen here.
export const programEvents = new EventTarget();

// Resolved when the program's first frame is on the canvas.
let firstFrameDrawn;
export const firstFrameShown = new Promise((resolve) => { firstFrameDrawn = resolve; });

export const webHost = {
  wakeForKey: null,
  audio: null,
  gain: null,
  tone: null,
  lastToneEnd: 0,
  framesShown: 0,
  running: true,
  started: false,   // the program has waited for its first key
  pendingKeys: [],  // keys pressed before that, in order
  imageData: null,
  dirtyTop: 0,
  dirtyBottom: 0,
  drawPending: false,
  channel: new MessageChannel(),
  ticks: [],
  lastSpoken: "",
  muted: false,     // the sound switch is off
  silent: false,    // keys replayed to bring back the bands: no tone, no delay
  boxText: "",      // the box on screen, "" when none
  boxShownAt: 0,
  spokenAt: -Infinity,
  speakTimer: 0,

  // Resolves at the next key press; the program then takes its bytes.
  nextKey() {
    this.silent = false;  // whatever was replayed is done
    const first = !this.started;
    this.started = true;
    // Made before the page hears of the wait, so a key given while it
    // listens (a restore, a control) wakes the program.
    const woken = new Promise((resolve) => { this.wakeForKey = resolve; });
    programEvents.dispatchEvent(new Event("waitforkey"));
    if (first) {
      // Keys pressed while the program loaded go in now, in order, once the
      // program has stopped to wait.
      setTimeout(() => {
        for (const [code, bits, autorepeat] of this.pendingKeys.splice(0)) this.press(code, bits, autorepeat);
      }, 0);
    }
    return woken;
  },
  keyPressed() {
    const wake = this.wakeForKey;
    this.wakeForKey = null;
    if (wake) wake();
  },
  // A delay as long as asked: timers are only good to a few ms (nested ones
  // are held back to 4 ms), so the last stretch is waited out in message
  // round trips, which run at once.
  wait(ms) {
    if (this.silent) return Promise.resolve();
    const end = performance.now() + ms;
    return new Promise((resolve) => {
      const step = () => {
        const left = end - performance.now();
        if (left <= 0) resolve();
        else if (left > 6) setTimeout(step, left - 5);
        else { this.ticks.push(step); this.channel.port2.postMessage(0); }
      };
      step();
    });
  },
  // Browsers keep audio suspended until a user gesture: the first key opens it.
  unlockAudio() {
    if (this.audio) return;
    const AudioContextType = window.AudioContext || window.webkitAudioContext;
    if (!AudioContextType) return;
    this.audio = new AudioContextType();
    this.gain = this.audio.createGain();
    this.gain.gain.value = 0.08;
    this.gain.connect(this.audio.destination);
    this.audio.resume();
  },
  // Tones are laid end to end in audio time, a little ahead of it.
  toneOn(frequencyHz) {
    if (!this.audio || this.muted || this.silent) return;
    const oscillator = this.audio.createOscillator();
    oscillator.type = "square";
    oscillator.frequency.value = frequencyHz;
    oscillator.connect(this.gain);
    const start = Math.max(this.audio.currentTime + 0.01, this.lastToneEnd);
    oscillator.start(start);
    this.tone = { oscillator, start, lengthMs: 0 };
  },
  // The tone will last lengthMs in all: its stop is scheduled now; a later
  // call moves it.
  toneLength(lengthMs) {
    if (!this.tone) return;
    this.tone.lengthMs = lengthMs;
    this.tone.oscillator.stop(this.tone.start + lengthMs / 1000);
  },
  toneOff() {
    if (!this.tone) return;
    const stop = this.tone.start + this.tone.lengthMs / 1000;
    this.tone.oscillator.stop(stop);
    this.lastToneEnd = stop;
    this.tone = null;
  },
  // The size the program paints the picture at (0: the frame's own), as the
  // layout chose it.
  pictureWidth() { return pictureSize.width; },
  pictureHeight() { return pictureSize.height; },
  // Rows of the program's picture changed; the canvas takes them at the next
  // display frame, all changes since the last one in one upload.
  showRows(buffer, address, width, height, firstRow, rowCount) {
    if (!this.imageData || this.imageData.data.buffer !== buffer || this.imageData.address !== address ||
        this.imageData.width !== width || this.imageData.height !== height) {
      this.imageData = new ImageData(new Uint8ClampedArray(buffer, address, width * height * 4), width, height);
      this.imageData.address = address;
      if (canvas.width !== width || canvas.height !== height) { canvas.width = width; canvas.height = height; }
    }
    const bottom = firstRow + rowCount;
    if (!this.drawPending) {
      this.dirtyTop = firstRow;
      this.dirtyBottom = bottom;
      this.drawPending = true;
      requestAnimationFrame(() => this.draw());
    } else {
      this.dirtyTop = Math.min(this.dirtyTop, firstRow);
      this.dirtyBottom = Math.max(this.dirtyBottom, bottom);
    }
  },
  draw() {
    this.drawPending = false;
    context2d.putImageData(this.imageData, 0, 0, 0, this.dirtyTop, this.imageData.width, this.dirtyBottom - this.dirtyTop);
    this.framesShown++;
    firstFrameDrawn();
  },
  // A box's lines, one line each, shown large beside or below the picture
  // and read out; "" when it closes.
  announce(text) {
    const lines = (text ? text.split("\n") : []).map((line) => line.trim()).filter(Boolean);
    const asDivs = () => lines.map((line) => Object.assign(document.createElement("div"), { textContent: line }));
    clearTimeout(this.speakTimer);
    spoken.replaceChildren(...asDivs());
    result.replaceChildren(...asDivs());
    this.lastSpoken = "";
    this.spokenAt = performance.now();
    this.boxText = lines.join("\n");
    if (lines.length) this.boxShownAt = performance.now();
    programEvents.dispatchEvent(new Event("box"));
    layoutPage();
  },
  // Whether a press may act now: a finger's or a pen's tap does not close a
  // box that has only just come up (a double tap's second half). Keys and
  // the mouse are never held back.
  tapAllowed(event) {
    const tap = event && event.pointerType !== "mouse";
    return !(tap && this.boxText && performance.now() - this.boxShownAt < 300);
  },
  // A sentence of what a key did ("Метка 2: Красный"), read out; a held key
  // gives its latest state at most three times a second. The same sentence
  // twice in a row is told apart by an invisible mark, so the live region
  // changes and a screen reader says it again.
  speak(programText) {
    const text = spokenInLanguage(programText, colourNumberOf);
    clearTimeout(this.speakTimer);
    const soonest = this.spokenAt + 350;
    if (performance.now() < soonest) {
      this.speakTimer = setTimeout(() => this.speakNow(text), soonest - performance.now());
      return;
    }
    this.speakNow(text);
  },
  speakNow(text) {
    this.spokenAt = performance.now();
    const sentence = text === this.lastSpoken.replace(/\u2060$/, "") && !this.lastSpoken.endsWith("\u2060") ? text + "\u2060" : text;
    this.lastSpoken = sentence;
    spoken.replaceChildren(Object.assign(document.createElement("div"), { textContent: sentence }));
  },
  // The help panel's lines, as text for screen readers.
  helpLines(text) {
    document.getElementById("help").replaceChildren(...text.split("\n").filter(Boolean)
      .map((line) => Object.assign(document.createElement("p"), { textContent: line })));
  },
  consoleLine(text) { console.log(text); },
  ended(status) {
    this.running = false;
    clearTimeout(this.speakTimer);
    spoken.replaceChildren();
    programEvents.dispatchEvent(new Event("ended"));
    ended.textContent = t("ended") + (status === 0 ? "." : " (" + status + ").");
    const again = document.createElement("button");
    again.type = "button";
    again.textContent = t("again");
    again.addEventListener("click", () => location.reload());
    ended.appendChild(again);
    layoutPage();
    again.focus();
  },

  // A key press, keyboard or on-screen, handed to the program's key table
  // by its W3C code name. Returns the number of bytes it gives; -1 for a
  // key kept until the program has started.
  press(code, modifierBits, autorepeat) {
    if (!this.running) return 0;
    this.unlockAudio();
    if (!this.started) {
      this.pendingKeys.push([code, modifierBits, autorepeat]);
      return -1;
    }
    const buffer = Module._WebKeyCodeBuffer();
    const size = Module._WebKeyCodeBufferSize();
    const heap = Module.HEAPU8;
    let i = 0;
    for (; i < code.length && i < size - 1; i++) heap[buffer + i] = code.charCodeAt(i) & 0x7f;
    heap[buffer + i] = 0;
    return Module._WebKeyDown(modifierBits, autorepeat ? 1 : 0);
  },
};
// A new layout that scales the picture otherwise: painted again at once.
addEventListener("picturesize", () => { if (programLoaded()) Module._WebRepaint(); });
webHost.channel.port1.onmessage = () => { const step = webHost.ticks.shift(); if (step) step(); };

// The program's script finds its settings here, as emscripten's programs do.
const Module = { webHost, canvas, print: (text) => console.log(text), printErr: (text) => console.warn(text),
                 // Every file of one build: the version in the address keeps a
                 // browser's cache from handing over another build's program.
                 locateFile: (path) => `${path}?v=${version}` };
globalThis.Module = Module;

// Whether the program has loaded and can take calls.
export function programLoaded() {
  return Module.calledRun === true;
}
export function pointerDown(x, y, width, height) {
  Module._WebPointerDown(x, y, width, height);
}
export function pointerActive(x, y, width, height) {
  return Module._WebPointerActive(x, y, width, height) !== 0;
}

// The page's controls, turned into keys as a press on the picture is.
export const control = { band: 0, colour: 1, enter: 3, del: 4 };
export function controlDown(kind, number = 0) {
  if (!webHost.running || !programLoaded()) return;
  webHost.unlockAudio();
  Module._WebControlDown(kind, number);
}
// The program as it stands: the colour each band shows (0 empty), the band
// chosen, a box waiting.
export function bandColours() {
  return [1, 2, 3, 4, 5].map((band) => Module._WebBandColour(band));
}
export function chosenBand() {
  return Module._WebChosenBand();
}
function textAt(address) {
  const heap = Module.HEAPU8;
  let end = address;
  while (heap[end] !== 0) end++;
  return new TextDecoder().decode(heap.subarray(address, end));
}
export function legendName(colour) {
  return textAt(Module._WebColourName(colour));
}
// The colour 1-12 a legend name names (0 for none).
function colourNumberOf(name) {
  for (let colour = 1; colour <= 12; colour++) if (legendName(colour) === name) return colour;
  return 0;
}
// What a colour stands for: { digit, exponent, tolerance } (null where none;
// the tolerance as percent text, "0.05").
export function colourMeaning(colour) {
  const digit = Module._WebColourDigit(colour), hundredths = Module._WebColourToleranceHundredths(colour);
  return { digit: digit < 0 ? null : digit, exponent: Module._WebColourExponent(colour),
           tolerance: hundredths < 0 ? null : String(hundredths / 100) };
}
// The band code's answers, as JSON objects: a code's decode with its checks,
// and a typed value's colours.
export function describeCode(colours) {
  if (!Module._WebDescribeCode) return null;
  const five = [...colours, 0, 0, 0, 0, 0].slice(0, 5);
  return JSON.parse(textAt(Module._WebDescribeCode(...five)));
}
export function valueToBands(value, bands, tolerance) {
  if (!Module._WebValueToBands) return null;
  const buffer = Module._WebBandCodeText(), size = Module._WebBandCodeTextSize();
  const encoder = new TextEncoder();
  const valueBytes = encoder.encode(value), toleranceBytes = encoder.encode(tolerance);
  if (valueBytes.length + toleranceBytes.length + 2 > size) return { valid: false, error: "unreadable" };
  Module.HEAPU8.set(valueBytes, buffer);
  Module.HEAPU8[buffer + valueBytes.length] = 0;
  const toleranceAt = buffer + valueBytes.length + 1;
  Module.HEAPU8.set(toleranceBytes, toleranceAt);
  Module.HEAPU8[toleranceAt + toleranceBytes.length] = 0;
  return JSON.parse(textAt(Module._WebValueToBands(buffer, bands, toleranceAt)));
}

export function startProgram() {
  const program = document.createElement("script");
  program.src = `resistor-decoder.js?v=${version}`;
  document.body.appendChild(program);
}
