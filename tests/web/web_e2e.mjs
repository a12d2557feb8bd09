// End to end in Debian's Chromium, driven by playwright-core: the web page's
// canvas compared pixel for pixel with the headless host's frames for the same
// keys, the tones recorded at the oscillators, Esc ending the program, and
// the page's idle CPU against about:blank.
//
//   node web_e2e.mjs PAGE_DIR SNAPSHOT_TOOL
import { execFileSync } from "node:child_process";
import { mkdirSync, accessSync, constants } from "node:fs";
import { join, delimiter } from "node:path";
import { chromium } from "playwright-core";
import { startServer } from "./serve.mjs";

const [pageDir, snapshotTool] = process.argv.slice(2);
let failures = 0;
function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failures++;
}

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH ?? "").split(delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      try {
        accessSync(join(dir, name), constants.X_OK);
        return join(dir, name);
      } catch {}
    }
  }
  throw new Error("no chromium on PATH");
}

// The headless host's frame once every key of the script is in, as PNG.
const expectedDir = join(pageDir, "expected");
mkdirSync(expectedDir, { recursive: true });
function expectedFrame(name, script) {
  execFileSync(snapshotTool, ["--keys", script, "--frame", "end", join(expectedDir, name + ".png")]);
  return `expected/${name}.png`;
}

const keyNames = { R: "ArrowRight", L: "ArrowLeft", U: "ArrowUp", D: "ArrowDown", X: "Delete", S: "Space", E: "Enter", Q: "Escape" };
async function typeKeys(page, script) {
  for (const letter of script.replace(/ /g, "")) await page.keyboard.press(keyNames[letter]);
}

// Empty when the canvas equals the PNG, else the first difference; the page
// may still be catching up with the last key, so it looks again for a while.
async function canvasDifference(page, pngUrl) {
  return page.evaluate(async (url) => {
    const image = new Image();
    image.src = url;
    await image.decode();
    const scratch = document.createElement("canvas");
    scratch.width = image.width;
    scratch.height = image.height;
    const scratchContext = scratch.getContext("2d");
    scratchContext.drawImage(image, 0, 0);
    const want = scratchContext.getImageData(0, 0, image.width, image.height).data;
    const screen = document.getElementById("screen");
    for (let attempt = 0; attempt < 60; attempt++) {
      const got = screen.getContext("2d").getImageData(0, 0, screen.width, screen.height).data;
      let difference = "";
      if (got.length !== want.length) difference = "size differs";
      for (let i = 0; !difference && i < want.length; i += 4) {
        if (got[i] !== want[i] || got[i + 1] !== want[i + 1] || got[i + 2] !== want[i + 2]) {
          const pixel = i / 4;
          difference = `pixel (${pixel % 640}, ${Math.floor(pixel / 640)}) is ${got[i]},${got[i + 1]},${got[i + 2]}, expected ${want[i]},${want[i + 1]},${want[i + 2]}`;
        }
      }
      if (!difference) return "";
      if (attempt === 59) return difference;
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }, pngUrl);
}

async function openPage(browser, url) {
  const page = await browser.newPage();
  // Every oscillator's start and stop, as the page schedules them.
  await page.addInitScript(() => {
    window.__oscillators = [];
    const start = OscillatorNode.prototype.start;
    const stop = OscillatorNode.prototype.stop;
    OscillatorNode.prototype.start = function (when) {
      this.__record = { frequencyHz: this.frequency.value, start: when };
      window.__oscillators.push(this.__record);
      return start.call(this, when);
    };
    OscillatorNode.prototype.stop = function (when) {
      if (this.__record) this.__record.stop = when;
      return stop.call(this, when);
    };
  });
  const started = Date.now();
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.webHost.framesShown > 0, null, { timeout: 15000 });
  return { page, firstFrameMs: Date.now() - started };
}

const startFrame = expectedFrame("start", "");
const fourBand = "DDDDDDSR DDDSR UUUUUSR UUUSR E";  // yellow, violet, red, gold
const resultFrame = expectedFrame("result", fourBand);
const errorCode = "DSR USR DDDDSR UUSR E";  // gold, silver, red, black
const errorFrames = [expectedFrame("error1", errorCode), expectedFrame("error2", errorCode + "Q"), expectedFrame("error3", errorCode + "QQ")];

const server = await startServer(pageDir, 0);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({
  executablePath: findChromium(),
  args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
         "--disable-component-update", "--disable-sync", "--autoplay-policy=no-user-gesture-required"],
});

try {
  {
    const { page, firstFrameMs } = await openPage(browser, url);
    console.log(`page load to first frame: ${firstFrameMs} ms`);
    check((await canvasDifference(page, startFrame)) === "", "the canvas after start-up equals the headless start frame");

    await typeKeys(page, "R S L S");
    await page.waitForTimeout(400);
    const tones = await page.evaluate(() => window.__oscillators.map((o) => ({ f: o.frequencyHz, ms: (o.stop - o.start) * 1000 })));
    const want = [[1000, 1], [1000, 50], [1000, 1], [5000, 50]];
    console.log("tones: " + tones.map((t) => `${t.f} Hz ${t.ms.toFixed(2)} ms`).join(", "));
    check(tones.length === want.length && want.every(([f, ms], i) => tones[i].f === f && Math.abs(tones[i].ms - ms) < 0.01),
          "a move, a refused and an accepted Space sound at their frequencies and lengths");

    await typeKeys(page, "Q");
    await page.waitForFunction(() => !Module.webHost.running, null, { timeout: 5000 });
    const black = await page.evaluate(() => {
      const data = document.getElementById("screen").getContext("2d").getImageData(0, 0, 640, 480).data;
      for (let i = 0; i < data.length; i += 4) if (data[i] || data[i + 1] || data[i + 2]) return false;
      return true;
    });
    check(black, "after Esc the canvas is black");
    const endedText = await page.textContent("#ended");
    check(endedText.includes("Программа завершена"), `the page says the program has ended: "${endedText}"`);
    await page.close();
  }
  {
    const { page } = await openPage(browser, url);
    await typeKeys(page, fourBand);
    check((await canvasDifference(page, resultFrame)) === "", "a four-band code painted and decoded shows the headless result box");
    await page.close();
  }
  {
    const { page } = await openPage(browser, url);
    await typeKeys(page, errorCode);
    for (let i = 0; i < errorFrames.length; i++) {
      if (i > 0) await typeKeys(page, "Q");
      const difference = await canvasDifference(page, errorFrames[i]);
      check(difference === "", `error box ${i + 1} of 3 in turn ${difference}`);
    }
    await page.close();
  }
  {
    // Idle CPU over 5 s: our waiting page against about:blank.
    async function idleTaskSeconds(target) {
      const page = target === "about:blank" ? await browser.newPage() : (await openPage(browser, target)).page;
      if (target === "about:blank") await page.goto("about:blank");
      await page.waitForTimeout(1000);
      const cdp = await page.context().newCDPSession(page);
      await cdp.send("Performance.enable");
      const taskSeconds = async () => (await cdp.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration").value;
      const before = await taskSeconds();
      await page.waitForTimeout(5000);
      const used = (await taskSeconds()) - before;
      await page.close();
      return used;
    }
    const blank = await idleTaskSeconds("about:blank");
    const ours = await idleTaskSeconds(url);
    console.log(`idle 5 s: page ${(ours * 1000).toFixed(2)} ms of tasks, about:blank ${(blank * 1000).toFixed(2)} ms, ratio ${(ours / Math.max(blank, 1e-6)).toFixed(2)}`);
    check(ours <= Math.max(blank * 1.5, blank + 0.005), "the idle page uses no more CPU than about:blank");
  }
} finally {
  await browser.close();
  server.close();
}

console.log(failures === 0 ? "web end to end: all passed" : `web end to end: ${failures} failed`);
process.exit(failures === 0 ? 0 : 1);
