// The page by pointer, in Debian's Chromium driven by playwright-core: mouse
// clicks on a desktop and taps with touch emulation on a phone. Eight
// presses paint four bands (band, colour, four times), the key panel's Enter
// line decodes, the canvas equals the headless host's frame for the keys
// that do the same, and one press closes the box, once: a tap that also
// came as a mouse click would move the cursor too. A held button acts once;
// the mouse pointer is a hand over the places that act.
//
//   node pointer_e2e.mjs PAGE_DIR SNAPSHOT_TOOL
import { rmSync } from "node:fs";
import { resolve } from "node:path";
import { chromium } from "playwright-core";
import { canvasDifference, check, failureCount, findChromium, headlessFrames } from "./harness.mjs";
import { startServer } from "../../tools/web/serve.mjs";

const [pageDirArg, snapshotTool] = process.argv.slice(2);
const pageDir = resolve(pageDirArg);


const { scratchDir, expectedFrame } = headlessFrames(snapshotTool, "resistor-pointer-e2e-");


// Every oscillator the page starts, by its frequency.
function recordOscillators() {
  window.__tones = [];
  const start = OscillatorNode.prototype.start;
  OscillatorNode.prototype.start = function (when) {
    window.__tones.push(this.frequency.value);
    return start.call(this, when);
  };
}

// The page's point for picture pixel (x, y) of the 640x480 picture: the
// middle of the CSS area that shows it.
async function pagePoint(page, x, y) {
  const box = await page.locator("#screen").boundingBox();
  return { x: box.x + (x + 0.5) * box.width / 640, y: box.y + (y + 0.5) * box.height / 480 };
}

// The places, in picture pixels: each band's middle, a row of each colour,
// the panel's Enter line, an empty place (the title).
const band = (n) => [[160, 126], [224, 126], [272, 126], [320, 126], [368, 126]][n - 1];
const colour = (c) => [60, 225 + (c - 1) * 18 + 4];
const enterLine = [500, 404];
const title = [200, 12];
// Band 1, yellow, band 2, violet, band 3, red, band 4, gold.
const presses = [band(1), colour(7), band(2), colour(10), band(3), colour(5), band(4), colour(2)];
const sameByKeys = "DDDDDDS R DDDS R UUUUUS R UUUS";

async function openPage(browser, options) {
  const context = await browser.newContext(options);
  const page = await context.newPage();
  await page.addInitScript(recordOscillators);
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.webHost.framesShown > 0, null, { timeout: 15000 });
  return { context, page };
}

// The road of one decoding, each press given by `press(page, [x, y])`.
async function decodeByPresses(name, page, press) {
  for (const point of presses) await press(page, point);
  check((await canvasDifference(page, codeFrame)) === "", `${name}: eight presses paint four bands as the keys ${sameByKeys} do`);
  const commits = await page.evaluate(() => window.__tones.filter((f) => f === 5000).length);
  check(commits === 4, `${name}: four commit tones, one a colour press (${commits})`);
  await press(page, enterLine);
  check((await canvasDifference(page, resultFrame)) === "", `${name}: the Enter line shows the headless result box`);
  await page.waitForTimeout(300);  // a tap within 300 ms of a box coming up leaves it
  // On band 3, with the cursor on band 4: if anything but the box took this
  // press, the cursor would move.
  await press(page, band(3));
  check((await canvasDifference(page, closedFrame)) === "", `${name}: one press closes the box and does nothing else`);
}

const codeFrame = expectedFrame(sameByKeys);
const resultFrame = expectedFrame(`${sameByKeys} E`);
const closedFrame = expectedFrame(`${sameByKeys} E E`);

const server = await startServer(pageDir, 0);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({
  executablePath: findChromium(),
  args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
         "--disable-component-update", "--disable-sync", "--autoplay-policy=no-user-gesture-required"],
});

try {
  {
    const { context, page } = await openPage(browser, { viewport: { width: 1024, height: 768 } });
    await decodeByPresses("mouse", page, async (p, [x, y]) => {
      const at = await pagePoint(p, x, y);
      await p.mouse.click(at.x, at.y);
    });

    // The hand over the places that act, the arrow elsewhere.
    const cursorAt = async ([x, y]) => {
      const at = await pagePoint(page, x, y);
      await page.mouse.move(at.x, at.y);
      return page.evaluate(() => getComputedStyle(document.getElementById("screen")).cursor);
    };
    check((await cursorAt(band(2))) === "pointer", "mouse: a hand over a band");
    check((await cursorAt(colour(12))) === "pointer", "mouse: a hand over a colour");
    check((await cursorAt(enterLine)) === "pointer", "mouse: a hand over the Enter line");
    check((await cursorAt(title)) !== "pointer", "mouse: no hand over the title");
    await context.close();
  }
  {
    // A held button: one move, however long it is held.
    const { context, page } = await openPage(browser, { viewport: { width: 1024, height: 768 } });
    const at = await pagePoint(page, ...band(3));
    await page.mouse.move(at.x, at.y);
    await page.mouse.down();
    await page.waitForTimeout(1000);
    await page.mouse.up();
    const title_ = await pagePoint(page, ...title);
    await page.mouse.click(title_.x, title_.y);
    check((await canvasDifference(page, expectedFrame("RR"))) === "", "mouse: a button held for 1 s on band 3 acts once; the title does nothing");
    await context.close();
  }
  {
    const { context, page } = await openPage(browser, { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });
    await decodeByPresses("touch (390x844 phone)", page, async (p, [x, y]) => {
      const at = await pagePoint(p, x, y);
      await p.touchscreen.tap(at.x, at.y);
    });
    await context.close();
  }
} finally {
  await browser.close();
  server.close();
  rmSync(scratchDir, { recursive: true, force: true });
}

console.log(failureCount() === 0 ? "pointer on the page: all passed" : `pointer on the page: ${failureCount()} failed`);
process.exit(failureCount() === 0 ? 0 : 1);
