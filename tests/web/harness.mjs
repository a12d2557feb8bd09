// What the page's end-to-end tests share: their checks, Debian's Chromium,
// the headless host's frames and the canvas compared with them.
import { execFileSync } from "node:child_process";
import { accessSync, constants, mkdtempSync, readFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { delimiter, join } from "node:path";

let failures = 0;
export function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failures++;
}
export function failureCount() {
  return failures;
}

export function findChromium() {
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

// A scratch folder (kept out of the page folder, which holds only the page)
// and the headless host's frame once every key of a script is in, as PNG
// bytes in base64.
export function headlessFrames(snapshotTool, prefix) {
  const scratchDir = mkdtempSync(join(tmpdir(), prefix));
  let frameCount = 0;
  function expectedFrame(script) {
    const file = join(scratchDir, `frame${frameCount++}.png`);
    execFileSync(snapshotTool, ["--keys", script, "--frame", "end", file]);
    return readFileSync(file).toString("base64");
  }
  return { scratchDir, expectedFrame };
}

// Empty when the canvas equals the PNG (base64), else the first difference;
// the page may still be catching up with the last input, so it looks again
// for a while. A canvas the program paints sharp at a larger size must show
// each of the PNG's pixels at its core: the canvas pixel at the pixel's
// centre. The PNG is decoded from its bytes: the page's security policy
// loads no image from a data: URL.
export async function canvasDifference(page, pngBase64) {
  return page.evaluate(async (png) => {
    const image = await createImageBitmap(new Blob([Uint8Array.from(atob(png), (c) => c.charCodeAt(0))], { type: "image/png" }));
    const scratch = document.createElement("canvas");
    scratch.width = image.width;
    scratch.height = image.height;
    const scratchContext = scratch.getContext("2d");
    scratchContext.drawImage(image, 0, 0);
    const want = scratchContext.getImageData(0, 0, image.width, image.height).data;
    const screen = document.getElementById("screen");
    let difference = "";
    for (let attempt = 0; attempt < 60; attempt++) {
      const got = screen.getContext("2d").getImageData(0, 0, screen.width, screen.height).data;
      const larger = screen.width >= image.width && screen.height >= image.height && screen.width * 3 === screen.height * 4;
      difference = got.length !== want.length && !larger ? `the canvas is ${screen.width}x${screen.height}` : "";
      for (let i = 0; !difference && i < want.length; i += 4) {
        const x = (i / 4) % image.width, y = Math.floor(i / 4 / image.width);
        const at = (Math.floor((y + 0.5) * screen.height / image.height) * screen.width + Math.floor((x + 0.5) * screen.width / image.width)) * 4;
        if (got[at] !== want[i] || got[at + 1] !== want[i + 1] || got[at + 2] !== want[i + 2]) {
          difference = `pixel (${x}, ${y}) is ${got[at]},${got[at + 1]},${got[at + 2]}, expected ${want[i]},${want[i + 1]},${want[i + 2]}`;
        }
      }
      if (!difference) return "";
      await new Promise((done) => setTimeout(done, 50));
    }
    return difference;
  }, pngBase64);
}
