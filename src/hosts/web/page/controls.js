// The controls for fingers and screen readers beside the picture: the five
// bands as buttons (their colour and name, the chosen one marked), the twelve
// colours (each with what it means on the chosen band), Decode and Clear
// band 5. Each reaches the program as keys, through the same translation a
// tap on the picture uses, and what they show is read back from the program
// whenever it waits for a key.
import { bandColours, chosenBand, colourMeaning, control, controlDown, legendName, programEvents, webHost } from "./bridge.js";
import { colourName, language, languageEvents, t } from "./texts.js";

const bandsGroup = document.getElementById("bands");
const coloursGroup = document.getElementById("colours");
// The legend's colours as CSS shows them: the program's palette after its
// remapping (orange for 8, violet for 13), silver and gold striped as the
// program's interleaved fill is.
const swatchColours = ["", "#fff", "#ff5", "#000", "#a50", "#f55", "#fa5", "#ff5", "#0a0", "#55f", "#a0f", "#aaa", "#fff"];
const metal = new Set([1, 2]);
const colourCount = 12, bandCount = 5;

// A tap acts when it goes down, as on the picture; a screen reader's or a
// keyboard's activation (a click with no pointer behind it) acts on click.
function onPress(button, act) {
  button.addEventListener("pointerdown", (event) => {
    if (event.button !== 0) return;
    event.preventDefault();  // the focus stays where it is; no double-tap zoom
    if (webHost.tapAllowed(event)) act();
  });
  button.addEventListener("click", (event) => { if (event.detail === 0) act(); });
}

function swatch(colour) {
  const element = document.createElement("span");
  element.className = "swatch" + (colour === 0 ? " empty" : metal.has(colour) ? " metal" : "");
  if (colour) element.style.backgroundColor = swatchColours[colour];
  element.setAttribute("aria-hidden", "true");
  return element;
}

// Buttons 1..count in a group, each acting on its number.
function buttonsIn(group, count, key, act) {
  return Array.from({ length: count }, (_, i) => {
    const button = document.createElement("button");
    button.type = "button";
    button.dataset[key] = i + 1;
    onPress(button, () => act(i + 1));
    group.appendChild(button);
    return button;
  });
}
const bandButtons = buttonsIn(bandsGroup, bandCount, "band", (band) => controlDown(control.band, band));
const colourButtons = buttonsIn(coloursGroup, colourCount, "colour", (colour) => controlDown(control.colour, colour));
onPress(document.getElementById("decode"), () => controlDown(control.enter));
onPress(document.getElementById("clear5"), () => controlDown(control.del));

// The role of band 1-5 in a code of four or five bands.
export function roleOfBand(count, band) {
  if (band <= (count === 5 ? 3 : 2)) return "digit";
  return band === count - 1 ? "multiplier" : band === count ? "tolerance" : "digit";
}
// The code's length as painted so far: five once band 5 is painted or chosen.
export function codeLength(colours, chosen) {
  return colours[4] !== 0 || chosen === 5 ? 5 : 4;
}
// A number stays on one line with its unit and its sign (no «±» at a line's
// end and «2 %» on the next): the spaces between them do not break.
export function toleranceText(percent) {
  return `${t("plusMinus")}\u00a0${percent}\u00a0%`;
}
// A power of ten as a multiplier with the unit it makes: ×10 кОм, ×0.01 Ом.
export function multiplierText(exponent) {
  const unit = exponent >= 3 ? Math.min(3, Math.floor(exponent / 3)) : 0;
  const value = exponent - 3 * unit;
  const number = value >= 0 ? String(10 ** value) : (10 ** value).toFixed(-value);
  return `${t("times")}${number}\u00a0${t("units")[unit]}`;
}
export function meaningOn(colour, role) {
  const meaning = colourMeaning(colour);
  if (role === "digit") return meaning.digit === null ? "—" : String(meaning.digit);
  if (role === "multiplier") return multiplierText(meaning.exponent);
  return meaning.tolerance === null ? "—" : toleranceText(meaning.tolerance);
}
export function nameOf(colour) {
  return colourName(colour, legendName(colour));
}

// A band's caption on a narrow phone has room for about six letters a line:
// the longer colour names may break where a Russian word is hyphenated
// («Фиоле-товый»), never at any letter («Фиолет-овый», «Красны-й»).
// By colour, the letters before the hyphen: Сереб-ристый, Золо-тистый.
const hyphenAt = "0540544044500";
const captionOf = (colour) => {
  const name = nameOf(colour), at = language === "ru" ? +hyphenAt[colour] : 0;
  return at ? `${name.slice(0, at)}\u00ad${name.slice(at)}` : name;
};

// What the buttons show, from the program as it stands now.
function renderControls() {
  if (!webHost.started || !webHost.running) return;
  const colours = bandColours();
  const chosen = chosenBand();
  bandButtons.forEach((button, i) => {
    const colour = colours[i];
    const label = `${t("band", i + 1)}: ${colour ? nameOf(colour) : t("empty")}`;
    const caption = Object.assign(document.createElement("span"),
                                  { className: "caption", textContent: colour ? captionOf(colour) : t("empty") });
    button.replaceChildren(swatch(colour), Object.assign(document.createElement("span"), { textContent: i + 1 + " " }), caption);
    button.setAttribute("aria-label", label);
    button.setAttribute("aria-pressed", String(i + 1 === chosen));
  });
  const role = roleOfBand(codeLength(colours, chosen), chosen);
  colourButtons.forEach((button, i) => {
    const colour = i + 1;
    const meaning = meaningOn(colour, role);
    const text = document.createElement("span");
    text.textContent = `${nameOf(colour)} — ${meaning}`;
    button.replaceChildren(swatch(colour), text);
    button.setAttribute("aria-label", `${nameOf(colour)} — ${meaning}`);
  });
}

programEvents.addEventListener("waitforkey", renderControls);
languageEvents.addEventListener("change", renderControls);
programEvents.addEventListener("ended", () => {
  for (const button of [...bandButtons, ...colourButtons]) button.disabled = true;
  document.getElementById("decode").disabled = document.getElementById("clear5").disabled = true;
});
