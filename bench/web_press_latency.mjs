// The time from a press of the pointer to the picture's change on the web
// page, against the time from a key press, in the same page: rounds of →
// (a key event) and of a click on the next band (mouse events), each in
// turn, given to Chromium as input (playwright-core), each timed from the
// event's own time stamp until the canvas holds the cursor's upright stroke
// under the new band. The desktop's counterpart is bench/press_latency.cpp.
//
//   node web_press_latency.mjs PAGE_DIR [ROUNDS]     (default 100 of each)
import { createRequire } from "node:module";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { startServer } from "../tools/web/serve.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const { chromium } = createRequire(join(here, "../tests/web/package.json"))("playwright-core");
const [pageDir, roundsArg] = process.argv.slice(2);
const rounds = Math.max(1, Number(roundsArg ?? 100));

// At 640x480: the cursor's upright stroke for bands 1 to 5, from y 184 down.
const cursorX = [0, 160, 224, 272, 320, 368];
const strokeY = 200, bandY = 126;

const server = await startServer(resolve(pageDir), 0);
const browser = await chromium.launch({ executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
                                        args: ["--disable-gpu", "--autoplay-policy=no-user-gesture-required"] });
try {
  const page = await browser.newPage({ viewport: { width: 1024, height: 768 } });
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  await page.waitForFunction(() => window.Module && Module.webHost.framesShown > 0);
  // Each draw of the canvas checks the pixel the round waits for.
  await page.evaluate(() => {
    const screen = document.getElementById("screen").getContext("2d");
    window.__round = null;
    for (const type of ["keydown", "pointerdown"]) {
      addEventListener(type, (event) => { if (window.__round) window.__round.t0 = event.timeStamp; }, { capture: true });
    }
    const draw = Module.webHost.draw;
    Module.webHost.draw = function () {
      draw.call(this);
      const round = window.__round;
      if (!round || round.t0 === undefined) return;
      const p = screen.getImageData(round.x, round.y, 1, 1).data;
      if (p[0] === 255 && p[1] === 255 && p[2] === 255) {
        round.ms = performance.now() - round.t0;
        round.done();
      }
    };
  });
  const box = await page.locator("#screen").boundingBox();
  const at = (x, y) => ({ x: box.x + (x + 0.5) * box.width / 640, y: box.y + (y + 0.5) * box.height / 480 });
  await page.locator("#screen").focus();

  const keyMs = [], pressMs = [];
  let band = 1;
  for (let trial = 0; trial < 2 * rounds; trial++) {
    const next = band % 5 + 1;
    const byPointer = trial % 2 === 1;
    const target = at(cursorX[next], bandY);
    await page.mouse.move(target.x, target.y);  // the click alone is timed, as the key alone is
    const shown = page.evaluate(({ x, y }) => new Promise((done) => { window.__round = { x, y, done }; }),
                                { x: cursorX[next], y: strokeY });
    await page.waitForFunction(() => window.__round !== null);
    if (byPointer) await page.mouse.click(target.x, target.y);
    else await page.keyboard.press("ArrowRight");
    await shown;
    const ms = await page.evaluate(() => { const ms = window.__round.ms; window.__round = null; return ms; });
    (byPointer ? pressMs : keyMs).push(ms);
    band = next;
  }
  const spread = (list) => {
    const sorted = [...list].sort((a, b) => a - b);
    return `median ${sorted[sorted.length >> 1].toFixed(2)} ms, 90% ${sorted[Math.floor(sorted.length * 0.9)].toFixed(2)} ms, ` +
           `max ${sorted[sorted.length - 1].toFixed(2)} ms`;
  };
  console.log(`web page, ${rounds} of each, event to the canvas drawn: key → ${spread(keyMs)}; click on the band ${spread(pressMs)}`);
} finally {
  await browser.close();
  server.close();
}
