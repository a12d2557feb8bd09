// The cost of a key on the web page: the same flood as bench/key_flood.cpp
// on the desktop. Distinct key presses handed to the page's key handler as
// fast as they go (↓ and ↑ in turn), then Space; the time from the first
// press until Space's paint shows on band 1 of the canvas, divided by the
// presses. Debian's Chromium, driven by playwright-core (tests/web).
//
//   node web_key_flood.mjs PAGE_DIR SNAPSHOT_TOOL [PRESSES]
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { startServer } from "../tools/web/serve.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const { chromium } = createRequire(join(here, "../tests/web/package.json"))("playwright-core");
const [pageDir, snapshotTool, pressesArg] = process.argv.slice(2);
const presses = Math.floor(Number(pressesArg ?? 2000) / 2) * 2;

// A pixel that Space paints on band 1 after ↓ ↑, and its colour then.
const scratch = mkdtempSync(join(tmpdir(), "resistor-flood-"));
execFileSync(snapshotTool, ["--keys", "DU", "--frame", "end", join(scratch, "before.png")]);
execFileSync(snapshotTool, ["--keys", "DUS", "--frame", "end", join(scratch, "after.png")]);
// As base64, decoded from its bytes in the page: the page's security policy
// loads no image from a data: URL.
const png = (name) => readFileSync(join(scratch, name)).toString("base64");
const [before, after] = [png("before.png"), png("after.png")];
rmSync(scratch, { recursive: true, force: true });

const server = await startServer(resolve(pageDir), 0);
const browser = await chromium.launch({ executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
                                        args: ["--disable-gpu", "--autoplay-policy=no-user-gesture-required"] });
try {
  const page = await browser.newPage();
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  await page.waitForFunction(() => window.Module && Module.webHost.framesShown > 0);
  const result = await page.evaluate(async ({ presses, before, after }) => {
    const load = async (base64) => {
      const image = await createImageBitmap(new Blob([Uint8Array.from(atob(base64), (c) => c.charCodeAt(0))], { type: "image/png" }));
      const canvas = document.createElement("canvas");
      canvas.width = 640;
      canvas.height = 480;
      const context = canvas.getContext("2d");
      context.drawImage(image, 0, 0);
      return context.getImageData(0, 0, 640, 480).data;
    };
    const [a, b] = [await load(before), await load(after)];
    let mark = -1;
    for (let i = 0; i < a.length && mark < 0; i += 4) if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) mark = i;
    const screen = document.getElementById("screen").getContext("2d");
    const x = (mark / 4) % 640, y = Math.floor(mark / 4 / 640);
    const painted = () => {
      const p = screen.getImageData(x, y, 1, 1).data;
      return p[0] === b[mark] && p[1] === b[mark + 1] && p[2] === b[mark + 2];
    };
    // Every press acts: each move and the Space sound a tone.
    let tones = 0;
    const toneOn = Module.webHost.toneOn;
    Module.webHost.toneOn = function (frequencyHz) { tones++; return toneOn.call(this, frequencyHz); };
    const t0 = performance.now();
    for (let i = 0; i < presses; i++) Module.webHost.press(i % 2 === 0 ? "ArrowDown" : "ArrowUp", 0, false);
    Module.webHost.press("Space", 0, false);
    const typedMs = performance.now() - t0;
    while (!painted()) await new Promise((resolve) => requestAnimationFrame(resolve));
    const drainedMs = performance.now() - t0;
    await new Promise((resolve) => setTimeout(resolve, 200));
    return { typedMs, drainedMs, tones };
  }, { presses, before, after });
  if (result.tones !== presses + 1) {
    console.error(`web_key_flood: ${result.tones} tones for ${presses} presses and Space`);
    process.exitCode = 1;
  }
  console.log(`web page: ${presses} presses typed in ${result.typedMs.toFixed(0)} ms, drained in ${result.drainedMs.toFixed(0)} ms, ` +
              `${(result.drainedMs / presses).toFixed(3)} ms a key`);
} finally {
  await browser.close();
  server.close();
}
