// The page's switches: the sound (remembered; off, the program's tones make
// no sound at all), the language of the page's own texts, and the on-screen
// PC keys, which stay out of the way until asked for.
import { webHost } from "./bridge.js";
import { showKeys } from "./keys.js";
import { applyTexts, language, setLanguage } from "./texts.js";

const remembered = (name) => { try { return localStorage.getItem(name); } catch { return null; } };
const remember = (name, value) => { try { localStorage.setItem(name, value); } catch {} };

const sound = document.getElementById("sound");
sound.checked = remembered("sound") !== "off";
webHost.muted = !sound.checked;
sound.addEventListener("change", () => {
  webHost.muted = !sound.checked;
  remember("sound", sound.checked ? "on" : "off");
});

const languageChoice = document.getElementById("language");
languageChoice.value = language;
languageChoice.addEventListener("change", () => setLanguage(languageChoice.value));
applyTexts();

const pcKeys = document.getElementById("pc-keys");
pcKeys.addEventListener("click", () => {
  const shown = pcKeys.getAttribute("aria-expanded") !== "true";
  pcKeys.setAttribute("aria-expanded", String(shown));
  showKeys(shown);
});
