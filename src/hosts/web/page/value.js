// The other way round: a value as people type it (4k7, 4,7 кОм, 4К7J) and a
// tolerance give the colours, from the band code module; «Показать метки»
// paints them in the program through the controls' keys, so the picture
// shows that resistor. A value bands cannot show says why.
import { bandColours, control, controlDown, valueToBands, webHost } from "./bridge.js";
import { nameOf } from "./controls.js";
import { languageEvents, t } from "./texts.js";

const form = document.getElementById("value-form");
const value = document.getElementById("value");
const tolerance = document.getElementById("tolerance");
const answer = document.getElementById("value-answer");
const englishToLegend = { silver: 1, gold: 2, black: 3, brown: 4, red: 5, orange: 6, yellow: 7, green: 8, blue: 9, violet: 10, grey: 11, white: 12 };

let lastAnswer = null;
function show() {
  answer.classList.toggle("error", !!lastAnswer && !lastAnswer.valid);
  if (!lastAnswer) answer.textContent = "";
  else if (!lastAnswer.valid) answer.textContent = t("valueErrors")[lastAnswer.error] ?? lastAnswer.error;
  else answer.textContent = t("valuePainted", lastAnswer.bands.map((name) => nameOf(englishToLegend[name])).join(", "));
}

form.addEventListener("submit", (event) => {
  event.preventDefault();
  if (!webHost.running) return;
  lastAnswer = valueToBands(value.value, 0, tolerance.value);
  show();
  if (!lastAnswer?.valid) return;
  // Bands in order from the first, then Del where a five-band code stood
  // and four are painted now; band 1 chosen at the end.
  const colours = lastAnswer.bands.map((name) => englishToLegend[name]);
  const fifthPainted = bandColours()[4] !== 0;
  colours.forEach((colour, i) => {
    controlDown(control.band, i + 1);
    controlDown(control.colour, colour);
  });
  if (colours.length === 4 && fifthPainted) {
    controlDown(control.band, 5);
    controlDown(control.del);
  }
  controlDown(control.band, 1);
});
languageEvents.addEventListener("change", show);
