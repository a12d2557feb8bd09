// The page's controls for fingers and screen readers, end to end in Debian's
// Chromium with touch: taps on the band and colour buttons give the picture
// the headless host draws for the same keys, the reading and the checks
// show as page text inside the viewport at phone sizes, a value typed
// paints its bands, and the phone faults stay mended (a double tap, one tap
// on Esc, a reload, a second finger, the sound switch, the live region);
// with the browser in English the page's own texts are English.
//
//   node controls_e2e.mjs PAGE_DIR SNAPSHOT_TOOL
import { rmSync } from "node:fs";
import { resolve } from "node:path";
import { chromium } from "playwright-core";
import { canvasDifference, check, failureCount, findChromium, headlessFrames } from "./harness.mjs";
import { startServer } from "../../tools/web/serve.mjs";

const [pageDirArg, snapshotTool] = process.argv.slice(2);
const pageDir = resolve(pageDirArg);
const { scratchDir, expectedFrame } = headlessFrames(snapshotTool, "resistor-web-controls-");
const figures = [];
function figure(line) {
  console.log(`figure: ${line}`);
  figures.push(line);
}

// The keys the same taps stand for: each colour is ↑/↓ to it, Space and →.
const fourBand = "DDDDDDSR DDDSR UUUUUSR UUUSR";  // yellow, violet, red, gold
const resultFrame = expectedFrame(`${fourBand} E`);
const paintedFrame = expectedFrame(fourBand);

// Every oscillator the page starts, and every change of the live region.
function recordPage() {
  window.__oscillators = [];
  const start = OscillatorNode.prototype.start;
  OscillatorNode.prototype.start = function (when) {
    window.__oscillators.push({ frequencyHz: this.frequency.value, start: when });
    return start.call(this, when);
  };
  window.__spoken = [];
  addEventListener("DOMContentLoaded", () => {
    const spoken = document.getElementById("spoken");
    new MutationObserver(() => window.__spoken.push({ at: performance.now(), text: spoken.textContent }))
      .observe(spoken, { childList: true, subtree: true, characterData: true });
  });
}

const server = await startServer(pageDir, 0);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({
  executablePath: findChromium(),
  args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
         "--disable-component-update", "--disable-sync", "--autoplay-policy=no-user-gesture-required"],
});

async function openPhone(width, height, options = {}) {
  const context = await browser.newContext({ viewport: { width, height }, hasTouch: true, isMobile: true, locale: "ru-RU", ...options });
  const page = await context.newPage();
  await page.addInitScript(recordPage);
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.webHost.framesShown > 0 && Module.webHost.started, null, { timeout: 15000 });
  return { context, page };
}
const colourButton = (page, name) => page.locator(`#colours button[aria-label^="${name} —"]`);
async function tapColours(page, names) {
  for (const name of names) await colourButton(page, name).tap();
}
const bandLabels = (page) => page.locator("#bands button").evaluateAll((buttons) => buttons.map((b) => b.getAttribute("aria-label")));
// An element's text as it reads: the spaces that keep a number with its
// unit (no break) read as spaces.
const text = (page, selector) => page.locator(selector).evaluate((element) => element.innerText.replace(/\u00a0/g, " "));
// An element's text once it has some (or "" after 5 s).
const shownText = (page, selector) => page.waitForFunction((s) => document.querySelector(s).innerText, selector, { timeout: 5000 })
  .then((handle) => handle.jsonValue(), () => "").then((shown) => shown.replace(/\u00a0/g, " "));
// Where the lines of each element's text break, as the text before and
// after each break; a break is natural at a space or where a word is
// hyphenated, and never between a number and its unit or sign.
const unnaturalBreaks = (page, selector) => page.locator(selector).evaluateAll((elements) => elements.flatMap((element) => {
  const chars = [];
  const walker = document.createTreeWalker(element, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    for (let i = 0; i < node.length; i++) {
      const range = document.createRange();
      range.setStart(node, i);
      range.setEnd(node, i + 1);
      // The letter after a soft hyphen that breaks has the hyphen's box
      // too, first: its own is the last.
      const box = [...range.getClientRects()].at(-1);
      if (box) chars.push({ char: node.data[i], top: box.top, height: box.height });
    }
  }
  const faults = [];
  for (let i = 1; i < chars.length; i++) {
    if (chars[i].top < chars[i - 1].top + chars[i - 1].height / 2) continue;
    const before = chars.slice(0, i).map((c) => c.char).join(""), after = chars.slice(i).map((c) => c.char).join("");
    const atSpaceOrHyphen = /[ \u00ad]$/.test(before) || after.startsWith(" ");
    const splitsQuantity = /[±×]\s*$/.test(before) || /^\s*(%|Ом|кОм|МОм|ГОм|Ω|kΩ|MΩ|GΩ)/.test(after);
    if (!atSpaceOrHyphen || splitsQuantity) faults.push(`${before.replace(/\u00ad/g, "")}|${after.replace(/\u00ad/g, "")}`);
  }
  return faults;
}));
// Once the program has taken every key given so far.
const settled = (page) => page.waitForFunction(() => Module.webHost.wakeForKey !== null, null, { timeout: 5000 });

try {
  // Five taps at a phone held upright and on its side: the result box the
  // headless host draws, and the checks as page text.
  for (const [width, height] of [[390, 844], [844, 390]]) {
    const name = `${width}x${height}`;
    const { context, page } = await openPhone(width, height);
    // Buttons a finger can hit, their names shown whole, in reading order.
    const buttons = await page.locator("#bands button, #colours button").evaluateAll((all) => all.map((b) => {
      const r = b.getBoundingClientRect();
      return { name: b.getAttribute("aria-label"), width: r.width, height: r.height,
               whole: b.scrollWidth <= b.clientWidth + 1 && b.scrollHeight <= b.clientHeight + 1 };
    }));
    check(buttons.length === 17 && buttons.every((b) => b.width >= 44 && b.height >= 44 && b.whole) &&
          buttons[0].name === "Метка 1: пусто" && buttons[5].name.startsWith("Серебристый — ") && buttons[16].name.startsWith("Белый — "),
          `${name}: five bands, then twelve colours, each at least 44x44 with its name whole: ${JSON.stringify(buttons.filter((b) => !(b.width >= 44 && b.height >= 44 && b.whole)))}`);
    const taps = ["Жёлтый", "Фиолетовый", "Красный", "Золотистый"];
    await tapColours(page, taps);
    await page.locator("#decode").tap();
    check((await canvasDifference(page, resultFrame)) === "", `${name}: Жёлтый, Фиолетовый, Красный, Золотистый, Расшифровать show the headless result box`);
    figure(`${name}: a four-band code in ${taps.length + 1} taps on the controls`);
    const result = await text(page, "#result"), checks = await shownText(page, "#checks");
    check(/НОМИНАЛ/.test(result) && /4\.70 кОм/.test(result) && /5\.00 %/.test(result), `${name}: the result as page text: ${JSON.stringify(result)}`);
    check(checks.includes("от 4.465 кОм до 4.935 кОм") && checks.includes("E24") && checks.includes("4К7И") && checks.includes("4K7J"),
          `${name}: the checks give the range, E24 and the letter code: ${JSON.stringify(checks)}`);
    if (width < height) {
      // The button copies the result with its checks (no share sheet here).
      await context.grantPermissions(["clipboard-read", "clipboard-write"]);
      await page.locator("#share").tap();
      const copied = await page.waitForFunction(() => navigator.clipboard.readText(), null, { timeout: 5000 }).then((h) => h.jsonValue(), () => "");
      check(copied.includes("НОМИНАЛ 4.70 кОм ± 5.00 %") && copied.includes("4К7И"), `the result copied: ${JSON.stringify(copied)}`);
    }
    await context.close();
  }
  {
    // Brown, black, black, red, brown: 10 kOhm, and 120 Ohm from the other end.
    const { context, page } = await openPhone(390, 844);
    await tapColours(page, ["Коричневый", "Чёрный", "Чёрный", "Красный", "Коричневый"]);
    await page.locator("#decode").tap();
    const checks = await shownText(page, "#checks");
    check(checks.includes("С другого конца: 120 Ом ± 1 %"), `five bands: the other end's warning: ${JSON.stringify(checks)}`);
    // A refusal reaches the user as the program gives it: gold as a digit.
    await page.waitForTimeout(350);
    await page.locator("#decode").tap();  // closes the box
    await page.locator('#bands button[data-band="1"]').tap();
    await tapColours(page, ["Золотистый"]);
    await page.locator("#decode").tap();
    await page.waitForFunction(() => Module.webHost.boxText !== "", null, { timeout: 5000 });
    const isError = await page.locator("#reading").evaluate((r) => r.classList.contains("error"));
    const errorText = await text(page, "#result");
    check(isError && /ОШИБКА/.test(errorText) && !(await text(page, "#checks")), `an error box shows as an error, with no checks: ${JSON.stringify(errorText)}`);
    await context.close();
  }
  // Texts that read naturally at a narrow phone, a short one and a tablet:
  // band names broken only where Russian hyphenates them, a number never
  // parted from its unit or its sign (on the tolerance band the colours
  // give ± 10 %, ± 2 %), in the buttons and in the checks.
  for (const [width, height] of [[320, 568], [360, 300], [768, 1024]]) {
    const { context, page } = await openPhone(width, height);
    await tapColours(page, ["Коричневый", "Фиолетовый", "Красный", "Золотистый"]);
    await page.locator("#decode").tap();
    await shownText(page, "#checks");
    const faults = await unnaturalBreaks(page, "#bands button, #colours button, #checks > div");
    check(faults.length === 0, `${width}x${height}: the buttons' and checks' lines break only between words or at a hyphen: ${JSON.stringify(faults)}`);
    const cut = await page.locator("#bands button, #colours button").evaluateAll((buttons) => {
      const panel = document.getElementById("controls");
      const inside = panel.getBoundingClientRect().left + panel.clientWidth;
      return buttons.filter((b) => b.getBoundingClientRect().right > inside + 0.5).map((b) => b.getAttribute("aria-label"));
    });
    check(cut.length === 0, `${width}x${height}: every band and colour button lies whole across the panel: ${JSON.stringify(cut)}`);
    await context.close();
  }
  {
    // Where a script has no letter for the tolerance (0.05 % in Cyrillic,
    // 0.2 % in Latin) its letter code carries the percentage instead.
    const { context, page } = await openPhone(390, 844);
    for (const [tolerance, letterCode] of [["Серый", "Буквенный код: 4К7 ± 0.05 % (4K7W)"], ["Голубой", "Буквенный код: 4К7У (4K7 ± 0.2 %)"]]) {
      await tapColours(page, ["Жёлтый", "Фиолетовый", "Красный", tolerance]);
      await page.locator("#decode").tap();
      const checks = await shownText(page, "#checks");
      check(checks.includes(letterCode), `${tolerance} as the tolerance: ${JSON.stringify(letterCode)} in ${JSON.stringify(checks)}`);
      await page.waitForTimeout(350);
      await page.locator("#decode").tap();  // closes the box
      await page.locator('#bands button[data-band="1"]').tap();
    }
    await context.close();
  }
  {
    // A value outside its tolerance's series: the nearest standard values.
    const { context, page } = await openPhone(390, 844);
    await tapColours(page, ["Жёлтый", "Жёлтый", "Красный", "Золотистый"]);
    await page.locator("#decode").tap();
    const checks = await shownText(page, "#checks");
    check(checks.includes("Нет в ряду E24; ближайшие: 4.3 кОм и 4.7 кОм"), `4.4 kOhm 5 %: the nearest standard values: ${JSON.stringify(checks)}`);
    await context.close();
  }
  {
    // The other way round: 4k7 paints its four bands in the picture; 4.75k
    // with 1 % five; 1.234k cannot be shown and says why.
    const { context, page } = await openPhone(390, 844);
    await page.locator("#value").fill("4k7");
    await page.locator("#value-form button[type=submit]").tap();
    await settled(page);
    check((await canvasDifference(page, expectedFrame(`${fourBand} R`))) === "", "«Номинал» 4k7 paints yellow, violet, red, gold in the picture");
    await page.locator("#value").fill("4.75k");
    await page.locator("#tolerance").selectOption("1%");
    await page.locator("#value-form button[type=submit]").tap();
    await settled(page);
    const labels = await bandLabels(page);
    check(JSON.stringify(labels) === JSON.stringify(["Метка 1: Жёлтый", "Метка 2: Фиолетовый", "Метка 3: Зелёный", "Метка 4: Коричневый", "Метка 5: Коричневый"]),
          `4.75k with 1 % paints a five-band code: ${labels.join(", ")}`);
    await page.locator("#value").fill("1.234k");
    await page.locator("#value-form button[type=submit]").tap();
    const why = await text(page, "#value-answer");
    check(/цифр/.test(why) && JSON.stringify(await bandLabels(page)) === JSON.stringify(labels), `1.234k says why it cannot be shown and paints nothing: ${JSON.stringify(why)}`);
    await context.close();
  }
  // Short screens: the result and the checks inside the viewport, unclipped.
  for (const [width, height] of [[320, 460], [568, 320], [360, 300], [320, 300]]) {
    const name = `${width}x${height}`;
    const { context, page } = await openPhone(width, height);
    await tapColours(page, ["Жёлтый", "Фиолетовый", "Красный", "Золотистый"]);
    await page.locator("#decode").tap();
    await shownText(page, "#checks");
    const placed = await page.evaluate(() => {
      const view = { left: 0, top: 0, right: innerWidth, bottom: innerHeight };
      const panel = document.getElementById("controls").getBoundingClientRect();
      const canvas = document.getElementById("screen").getBoundingClientRect();
      const lines = [...document.querySelectorAll("#result > div, #checks > div")].map((line) => {
        const r = line.getBoundingClientRect();
        const within = (box) => r.left >= box.left - 0.5 && r.top >= box.top - 0.5 && r.right <= box.right + 0.5 && r.bottom <= box.bottom + 0.5;
        return { text: line.textContent, shown: r.height > 0 && within(view) && within(panel) && line.scrollWidth <= line.clientWidth + 1 };
      });
      const overlapsPicture = panel.left < canvas.right && canvas.left < panel.right && panel.top < canvas.bottom && canvas.top < panel.bottom;
      return { lines, overlapsPicture, pictureShown: canvas.width > 0 && canvas.bottom <= innerHeight && canvas.right <= innerWidth };
    });
    check(placed.lines.length >= 5 && placed.lines.every((line) => line.shown) && !placed.overlapsPicture && placed.pictureShown,
          `${name}: the result's lines and the checks lie inside the viewport beside the whole picture: ${JSON.stringify(placed.lines.filter((l) => !l.shown))}`);
    await context.close();
  }
  {
    const { context, page } = await openPhone(390, 844);
    await tapColours(page, ["Жёлтый", "Фиолетовый", "Красный", "Золотистый"]);
    // A double tap on «Расшифровать»: the result stays.
    await page.locator("#decode").tap();
    await page.locator("#decode").tap();
    await page.waitForTimeout(500);
    check((await canvasDifference(page, resultFrame)) === "", "a double tap on «Расшифровать» leaves the result shown");
    await page.locator("#decode").tap();  // later, a tap closes it
    check((await canvasDifference(page, paintedFrame)) === "", "a tap after 300 ms closes the box");
    // One tap on the on-screen Esc leaves the program running; a second ends it.
    await page.locator("#pc-keys").tap();
    await page.locator('#keys button[data-code="Escape"]').tap();
    await page.waitForTimeout(300);
    check(await page.evaluate(() => Module.webHost.running), "one tap on the on-screen Esc leaves the program running");
    check((await canvasDifference(page, paintedFrame)) === "", "after one tap on Esc the bands are still there");
    await page.locator('#keys button[data-code="Escape"]').tap();
    await page.waitForFunction(() => !Module.webHost.running, null, { timeout: 5000 }).then(
      () => check(true, "a second tap on Esc ends the program"), () => check(false, "a second tap on Esc ends the program"));
    check((await page.locator("#spoken").textContent()) === "", "the live region is cleared when the program ends");
    const again = await page.evaluate(() => {
      const box = (e) => e.getBoundingClientRect();
      const button = box(document.querySelector("#ended button"));
      const others = [document.getElementById("screen"), ...document.querySelectorAll("#controls button:not(#ended button), #controls h2, footer")]
        .map(box).filter((r) => r.width > 0);
      return { inView: button.top >= 0 && button.bottom <= innerHeight && button.width >= 44,
               overlaps: others.filter((r) => r.left < button.right && button.left < r.right && r.top < button.bottom && button.top < r.bottom).length };
    });
    check(again.inView && again.overlaps === 0, `«Начать снова» in view, overlapping nothing: ${JSON.stringify(again)}`);
    // «Начать снова» starts a fresh program, with no bands brought back.
    await page.locator("#ended button").tap();
    await page.waitForFunction(() => window.Module && Module.webHost.started && Module.webHost.framesShown > 0, null, { timeout: 15000 });
    await settled(page);
    check((await canvasDifference(page, expectedFrame(""))) === "", "«Начать снова» starts with every band empty");
    await context.close();
  }
  {
    // A reload brings back the bands and the chosen band, with no tone.
    const { context, page } = await openPhone(390, 844);
    await tapColours(page, ["Жёлтый", "Фиолетовый", "Красный"]);
    await page.locator('#bands button[data-band="2"]').tap();
    await settled(page);
    await page.reload();
    await page.waitForFunction(() => Module.webHost.started && Module.webHost.framesShown > 0, null, { timeout: 15000 });
    await settled(page);
    check((await canvasDifference(page, expectedFrame("DDDDDDSR DDDSR UUUUUSR LL"))) === "", "a reload keeps the painted bands and the chosen band");
    check((await page.evaluate(() => window.__oscillators.length)) === 0, "the bands come back silently");
    await context.close();
  }
  {
    // A second finger does nothing while the first is down.
    const { context, page } = await openPhone(390, 844);
    const cdp = await context.newCDPSession(page);
    const centre = async (name) => {
      const box = await colourButton(page, name).boundingBox();
      return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
    };
    const first = { ...(await centre("Жёлтый")), id: 1 }, second = { ...(await centre("Красный")), id: 2 };
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [first] });
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [first, second] });
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [first] });
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    await settled(page);
    const labels = await bandLabels(page);
    check(labels[0] === "Метка 1: Жёлтый" && labels[1] === "Метка 2: пусто", `a second finger does nothing: ${labels.slice(0, 2).join(", ")}`);
    // The sound switch: off, a paint starts no oscillator; the choice stays.
    await page.locator("#sound").tap();
    const before = await page.evaluate(() => window.__oscillators.length);
    await tapColours(page, ["Фиолетовый"]);
    await settled(page);
    check((await page.evaluate(() => window.__oscillators.length)) === before && before > 0,
          `with «Звук» off a paint sounds no tone (${before} oscillators before, then none)`);
    await page.reload();
    await page.waitForFunction(() => Module.webHost.started, null, { timeout: 15000 });
    check(!(await page.locator("#sound").isChecked()), "the sound switch is remembered");
    await context.close();
  }
  {
    // The live region: one update a tap, the empty band said as empty, the
    // close said.
    const { context, page } = await openPhone(390, 844);
    const updatesAfter = async (act) => {
      const start = await page.evaluate(() => window.__spoken.length);
      await act();
      await page.waitForTimeout(1000);
      return page.evaluate((n) => window.__spoken.slice(n), start);
    };
    const perTap = [];
    for (const name of ["Жёлтый", "Фиолетовый"]) perTap.push(await updatesAfter(() => tapColours(page, [name])));
    // The reading as it grows: the values so far and what is missing.
    const soFar = await text(page, "#sofar");
    check(soFar.includes("Пока: 4 7") && soFar.includes("Не хватает: множитель, допуск"), `the reading so far: ${JSON.stringify(soFar)}`);
    check(perTap.every((updates) => updates.length >= 1 && updates.length <= 2), `one update a tap on a colour: ${perTap.map((u) => u.length).join(", ")}`);
    check(perTap[0].at(-1)?.text.includes("Метка 1 закрашена: Жёлтый") && perTap[0].at(-1)?.text.includes("Метка 2: пусто"),
          `the tap is said with the empty band as empty: ${JSON.stringify(perTap[0].at(-1)?.text)}`);
    figure(`live-region updates per tap on a colour: ${perTap.map((u) => u.length).join(", ")}`);
    await page.locator("#decode").tap();
    await page.waitForTimeout(800);  // the box comes up after its 200 ms tone, and a tap within 300 ms of it waits
    const closing = await updatesAfter(() => page.locator('#bands button[data-band="1"]').tap());
    check(closing.some((update) => update.text.includes("Сообщение закрыто")), `closing a box is said: ${JSON.stringify(closing.map((u) => u.text))}`);
    // A held key says its latest state, a few times a second at most.
    await page.locator("#pc-keys").tap();
    const down = await page.locator('#keys button[data-code="ArrowDown"]').boundingBox();
    const cdp = await context.newCDPSession(page);
    const held = await updatesAfter(async () => {
      await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: down.x + down.width / 2, y: down.y + down.height / 2 }] });
      await page.waitForTimeout(2000);
      await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    });
    const moves = await page.evaluate(() => window.__oscillators.filter((o) => o.frequencyHz === 1000).length);
    const heldSpan = held.length > 1 ? (held.at(-1).at - held[0].at) / 1000 : 0;
    check(moves >= 5 && held.length >= 2 && held.length <= 3 * Math.ceil(heldSpan + 0.5) && held.at(-1).text.startsWith("Цвет: "),
          `a held ↓ (${moves} moves) says ${held.length} updates over ${heldSpan.toFixed(1)} s, the last its latest colour: ${JSON.stringify(held.at(-1)?.text)}`);
    figure(`a held on-screen ↓: ${held.length} live-region updates over ${heldSpan.toFixed(1)} s`);
    const headings = await page.locator("h1, h2").allTextContents();
    check(["Результат", "Метки", "Цвета"].every((h) => headings.includes(h)) && headings.length >= 4, `headings for the picture, the controls and the result: ${headings.join(" | ")}`);
    const description = await page.evaluate(() => document.getElementById(document.getElementById("screen").getAttribute("aria-describedby")).innerText);
    check(description.includes("Расшифровка"), "the picture's description is its help lines");
    await context.close();
  }
  {
    // The browser in English: the page's own texts, the colours by their
    // English names first, the checks in English.
    const { context, page } = await openPhone(390, 844, { locale: "en-GB" });
    const names = await page.locator("#colours button").evaluateAll((buttons) => buttons.map((b) => b.getAttribute("aria-label")));
    check((await page.locator("#decode").textContent()) === "Decode" && (await page.locator("#value-form button[type=submit]").textContent()) === "Show bands" &&
          names[6] === "Yellow — 4", `the controls in English: ${names.slice(5, 8).join(", ")}`);
    await tapColours(page, ["Yellow"]);
    const said = await page.waitForFunction(() => window.__spoken.at(-1)?.text, null, { timeout: 5000 }).then((h) => h.jsonValue(), () => "");
    check(said === "Band 1 painted: Yellow. Band 2: empty", `the live region in English: ${JSON.stringify(said)}`);
    await tapColours(page, ["Violet", "Red", "Gold"]);
    await settled(page);
    // On band 5, the tolerance band, each colour says what it would mean there.
    const blue = (await colourButton(page, "Blue").getAttribute("aria-label")).replace(/\u00a0/g, " ");
    check(blue === "Blue — ± 0.2 %", `a colour's meaning on the chosen band: ${blue}`);
    await page.locator("#decode").tap();
    const checks = await shownText(page, "#checks");
    check(checks.includes("Range: 4.465 kΩ to 4.935 kΩ") && checks.includes("Letter code: 4K7J"), `the checks in English: ${JSON.stringify(checks)}`);
    // The picture is named by the program's title and described by its help
    // lines (what the keys do), the words a screen reader adds in the
    // reader's own language; the PC keys, the version line and the
    // tolerance choice are the page's own texts.
    const described = () => page.evaluate(() => {
      const screen = document.getElementById("screen");
      return { label: screen.getAttribute("aria-label"), role: screen.getAttribute("aria-roledescription"),
               keys: [...document.querySelectorAll("#keys, #keys button")].map((k) => k.getAttribute("aria-label")),
               version: document.getElementById("version").textContent };
    });
    const title = await page.title();
    const english = await described();
    check(english.label === title && english.role === null && english.keys[0] === "The program's keys" &&
          english.keys.at(-1) === "Enter — decode" && english.version.startsWith("version "),
          `the picture named by its title alone, the PC keys and the version line in English: ${JSON.stringify(english)}`);
    const tolerances = await page.locator("#tolerance option").allTextContents();
    check(tolerances.length === 8 && tolerances.every((option) => /^± [0-9.]+ %$/.test(option)), `each tolerance to choose written as ± 1 %: ${tolerances.join(", ")}`);
    await page.locator("#language").selectOption("ru");
    check((await page.locator("#decode").textContent()) === "Расшифровать", "the switch turns the page Russian");
    const russian = await described();
    check(russian.label === title && russian.keys.at(-1) === "Enter — расшифровать код" && russian.version.startsWith("версия "),
          `and its keys and version line with it: ${JSON.stringify(russian)}`);
    await context.close();
  }
} finally {
  await browser.close();
  server.close();
  rmSync(scratchDir, { recursive: true, force: true });
}
console.log(figures.map((line) => `figure: ${line}`).join("\n"));
console.log(failureCount() === 0 ? "controls on the page: all passed" : `controls on the page: ${failureCount()} failed`);
process.exit(failureCount() === 0 ? 0 : 1);
