// The band code's answers on the page, in Debian's Chromium: the built
// page's WebDescribeCode and WebValueToBands, called as the page calls them
// (UTF-8 texts in the program's memory), answer with exactly the JSON
// resistor-code --json prints for the same input, valid or not, while the
// program runs on beside them.
//
//   node band_code_exports_e2e.mjs PAGE_DIR RESISTOR_CODE
import { spawnSync } from "node:child_process";
import { resolve } from "node:path";
import { chromium } from "playwright-core";
import { check, failureCount, findChromium } from "./harness.mjs";
import { startServer } from "../../tools/web/serve.mjs";

const [pageDirArg, tool] = process.argv.slice(2);

// What the command-line tool prints with --json, and its status.
function toolJson(args) {
  const run = spawnSync(tool, ["--json", ...args], { env: { LANG: "C" }, encoding: "utf8" });
  return { json: run.stdout.trimEnd(), status: run.status };
}

// In the page: a code's answer, or a value's, through the exports.
function pageCalls() {
  const readAnswer = (address) => {
    const heap = Module.HEAPU8;
    let end = address;
    while (heap[end] !== 0) end++;
    return new TextDecoder().decode(heap.subarray(address, end));
  };
  window.describeCode = (colours) => readAnswer(Module._WebDescribeCode(...colours, ...[0, 0, 0, 0, 0].slice(colours.length)));
  window.valueToBands = (value, bands, tolerance) => {
    const buffer = Module._WebBandCodeText();
    const size = Module._WebBandCodeTextSize();
    const encoder = new TextEncoder();
    const valueBytes = encoder.encode(value);
    const toleranceBytes = encoder.encode(tolerance);
    if (valueBytes.length + toleranceBytes.length + 2 > size) throw new Error("texts too long for the buffer");
    Module.HEAPU8.set(valueBytes, buffer);
    Module.HEAPU8[buffer + valueBytes.length] = 0;
    const toleranceAt = buffer + valueBytes.length + 1;
    Module.HEAPU8.set(toleranceBytes, toleranceAt);
    Module.HEAPU8[toleranceAt + toleranceBytes.length] = 0;
    return readAnswer(Module._WebValueToBands(buffer, bands, toleranceAt));
  };
}

const server = await startServer(resolve(pageDirArg), 0);
const browser = await chromium.launch({
  executablePath: findChromium(),
  args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
         "--disable-component-update", "--disable-sync"],
});
try {
  const page = await browser.newPage();
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  await page.waitForFunction(() => window.Module && Module.webHost.framesShown > 0, null, { timeout: 15000 });
  await page.evaluate(pageCalls);

  // Colours as the legend numbers them: 1 silver ... 12 white.
  const codes = [
    { colours: [7, 10, 5, 2], words: ["yellow", "violet", "red", "gold"], status: 0 },
    { colours: [4, 3, 3, 5, 4], words: ["bn", "bk", "bk", "rd", "bn"], status: 0 },
    { colours: [2, 5, 10, 7], words: ["gold", "red", "violet", "yellow"], status: 1 },
    { colours: [12, 12, 12, 12, 4], words: ["wh", "wh", "wh", "wh", "bn"], status: 0 },
  ];
  for (const { colours, words, status } of codes) {
    const expected = toolJson(words);
    const answer = await page.evaluate((c) => window.describeCode(c), colours);
    check(expected.status === status && answer === expected.json,
      `WebDescribeCode(${colours}) answers as resistor-code --json ${words.join(" ")}: ${answer}`);
  }
  const values = [
    { value: "4k7", bands: 0, tolerance: "", args: ["4k7"] },
    { value: "4,7 кОм", bands: 5, tolerance: "", args: ["--bands", "5", "4,7 кОм"] },
    { value: "1М05", bands: 0, tolerance: "Р", args: ["--tolerance", "Р", "1М05"] },
    { value: "4k7", bands: 4, tolerance: "7%", args: ["--bands", "4", "--tolerance", "7%", "4k7"] },
    { value: "4x7", bands: 0, tolerance: "", args: ["4x7"] },
  ];
  for (const { value, bands, tolerance, args } of values) {
    const expected = toolJson(args);
    const answer = await page.evaluate(([v, b, t]) => window.valueToBands(v, b, t), [value, bands, tolerance]);
    check(answer === expected.json, `WebValueToBands("${value}", ${bands}, "${tolerance}") answers as resistor-code --json ${args.join(" ")}: ${answer}`);
  }
  const parsed = JSON.parse(await page.evaluate(() => window.describeCode([7, 10, 5, 2])));
  check(parsed.ohms === 4700 && parsed.letter_code.cyrillic === "4К7И", "the page reads the answer as JSON: 4700 ohms, 4К7И");
  // The program is still waiting for keys, undisturbed: a key still moves it.
  const frames = await page.evaluate(() => Module.webHost.framesShown);
  await page.keyboard.press("ArrowDown");
  await page.waitForFunction((n) => Module.webHost.framesShown > n, frames, { timeout: 5000 }).then(
    () => check(true, "the program takes keys after the calls"),
    () => check(false, "the program takes keys after the calls"));
} finally {
  await browser.close();
  server.close();
}
console.log(failureCount() === 0 ? "band code on the page: all passed" : `band code on the page: ${failureCount()} failed`);
process.exit(failureCount() === 0 ? 0 : 1);
