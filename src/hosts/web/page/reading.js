// The reading beside the picture: while bands are painted, the value so far
// and what is missing; once a box shows, its text large (an error in its own
// colour and wording, never like a result) and, under a result, the band
// code's checks: the range, the standard series or the nearest standard
// values, the letter code and a warning when the other end reads as a code
// too. A button copies the result, or shares it where the phone can.
import { bandColours, chosenBand, describeCode, programEvents, result, webHost } from "./bridge.js";
import { codeLength, meaningOn, nameOf, roleOfBand, toleranceText } from "./controls.js";
import { layoutPage } from "./layout.js";
import { languageEvents, t } from "./texts.js";

const reading = document.getElementById("reading");
const checks = document.getElementById("checks");
const soFar = document.getElementById("sofar");
const share = document.getElementById("share");

// Ohms in the largest unit that leaves at least 1 before the point.
export function ohmsText(ohms) {
  let unit = 0;
  while (unit < 3 && Math.abs(ohms) >= 1000 ** (unit + 1)) unit++;
  return `${+(ohms / 1000 ** unit).toPrecision(6)}\u00a0${t("units")[unit]}`;
}
function line(text, className) {
  return Object.assign(document.createElement("div"), { textContent: text, className: className ?? "" });
}

// The checks of a decoded code, as lines.
export function checkLines(answer) {
  const lines = [line(t("range", ohmsText(answer.range.lowest_ohms), ohmsText(answer.range.highest_ohms)))];
  const series = answer.series;
  if (series.in_implied) lines.push(line(t("inSeries", series.member_of.join(", ") || series.implied)));
  else if (series.nearest_below_ohms !== null) {
    lines.push(line(t("notInSeries", series.implied, ohmsText(series.nearest_below_ohms), ohmsText(series.nearest_above_ohms))));
  }
  // Where a script has no letter for the tolerance (Latin for 0.2 %,
  // Cyrillic for 0.05 %) its code is the value's part alone, one letter
  // shorter than the other's: the percentage follows it, as it is written
  // then, so it does not read as a code with no tolerance.
  const { latin, cyrillic } = answer.letter_code;
  const written = (code, other) => code.length < other.length ? `${code} ${toleranceText(answer.tolerance_percent)}` : code;
  lines.push(line(t("letterCode", written(cyrillic, latin), written(latin, cyrillic))));
  const other = answer.other_end;
  if (other.verdict === "wrong_end") lines.push(line(t("wrongEnd"), "warning"));
  else if (other.valid && other.verdict !== "no_warning") {
    const likelier = other.verdict === "other_end_likelier" ? `; ${t("otherEndLikelier")}` : "";
    lines.push(line(t("otherEnd", `${ohmsText(other.ohms)} ${toleranceText(other.tolerance_percent)}`) + likelier, "warning"));
  }
  return lines;
}

// While painting: the bands' values so far by their roles, and what the
// code still lacks.
function soFarLines() {
  const colours = bandColours();
  const count = codeLength(colours, chosenBand());
  const painted = [];
  for (let band = 1; band <= count && colours[band - 1]; band++) painted.push(meaningOn(colours[band - 1], roleOfBand(count, band)));
  if (painted.length === 0) return [];
  const roles = [];
  for (let band = painted.length + 1; band <= count; band++) roles.push(t("roles")[roleOfBand(count, band)]);
  const names = colours.slice(0, painted.length).map(nameOf).join(", ");
  return [line(`${t("soFar", painted.join(" "))} (${names})`), line(roles.length ? t("missing", roles.join(", ")) : t("ready"))];
}

function renderReading() {
  const box = webHost.boxText;
  const isResult = box.startsWith("НОМИНАЛ");
  reading.classList.toggle("error", box !== "" && !isResult);
  result.dataset.error = t("error");
  let answer = null;
  if (isResult) {
    const colours = bandColours();
    answer = describeCode(colours[4] ? colours : colours.slice(0, 4));
  }
  checks.replaceChildren(...(answer?.valid ? checkLines(answer) : []));
  soFar.replaceChildren(...(box === "" && webHost.running ? soFarLines() : []));
  share.hidden = !isResult;
  layoutPage();
  if (box) reading.scrollIntoView({ block: "nearest" });
}

// The result as one line of text, for the clipboard or the phone's share.
function resultText() {
  return [result.innerText.replace(/\s+/g, " ").trim(), ...[...checks.children].map((c) => c.textContent)].join("\n");
}
share.addEventListener("click", async () => {
  const text = resultText();
  try {
    if (navigator.share) await navigator.share({ text });
    else {
      await navigator.clipboard.writeText(text);
      share.textContent = t("copied");
      setTimeout(() => { share.textContent = t("share"); }, 1500);
    }
  } catch {}
});

programEvents.addEventListener("box", renderReading);
programEvents.addEventListener("waitforkey", () => { if (!webHost.boxText) renderReading(); });
programEvents.addEventListener("ended", renderReading);
languageEvents.addEventListener("change", renderReading);
