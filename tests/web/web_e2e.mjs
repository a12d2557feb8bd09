// End to end in Debian's Chromium, driven by playwright-core: the web page's
// canvas compared pixel for pixel with the headless host's frames for the same
// keys (typed on the keyboard and tapped on the on-screen keys), the tones
// recorded at the oscillators, every key that closes a box, the picture's
// size and pixels at phone, tablet and desktop viewports, the text a screen
// reader gets, the page offline and installable, the server's answers to bad
// requests, and the page's idle CPU against about:blank.
//
//   node web_e2e.mjs PAGE_DIR SNAPSHOT_TOOL
//
// Key scripts are typed by their W3C key codes, which the snapshot tool
// gives from the program's own key table.
import { execFileSync } from "node:child_process";
import { appendFileSync, cpSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, utimesSync } from "node:fs";
import { createServer, request as httpRequest } from "node:http";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { chromium } from "playwright-core";
import { canvasDifference, check, failureCount, findChromium, headlessFrames } from "./harness.mjs";
import { startServer } from "../../tools/web/serve.mjs";

const [pageDirArg, snapshotTool] = process.argv.slice(2);
const pageDir = resolve(pageDirArg);
const figures = [];
function figure(line) {
  console.log(`figure: ${line}`);
  figures.push(line);
}

const { scratchDir, expectedFrame } = headlessFrames(snapshotTool, "resistor-web-e2e-");
function keyCodes(script) {
  return execFileSync(snapshotTool, ["--codes", script], { encoding: "utf8" }).split("\n").filter(Boolean);
}
async function typeKeys(page, script) {
  for (const code of keyCodes(script)) await page.keyboard.press(code);
}


// Every oscillator's start and stop, as the page schedules them.
function recordOscillators() {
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
}

// What the server's security policy refused on any page, with where.
const policyViolations = [];
async function openPage(context, url) {
  const page = await context.newPage();
  await page.addInitScript(recordOscillators);
  page.on("console", (message) => {
    if (/Content.Security.Policy/i.test(message.text())) policyViolations.push(message.text());
  });
  const started = Date.now();
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.webHost.framesShown > 0, null, { timeout: 15000 });
  return { page, firstFrameMs: Date.now() - started };
}

// The texts of the page's accessibility tree, as a screen reader gets them.
async function accessibleTexts(page) {
  const cdp = await page.context().newCDPSession(page);
  const { nodes } = await cdp.send("Accessibility.getFullAXTree");
  await cdp.detach();
  return nodes.filter((node) => !node.ignored).map((node) => node.name?.value ?? "").filter(Boolean);
}
async function waitForSpoken(page, wanted) {
  for (let attempt = 0; attempt < 40; attempt++) {
    const texts = await accessibleTexts(page);
    if (wanted.every((part) => texts.some((text) => text.includes(part)))) return texts;
    await page.waitForTimeout(50);
  }
  return accessibleTexts(page);
}

// The picture's rule, in device pixels: in the space the on-screen keys
// leave (below it, or beside it on a screen lying on its side), the largest
// whole multiple of 640x480 where that fills at least 85 % of the largest
// fit, with an 8 px margin around it unless dropping it gains a whole
// multiple; else (at 1x and over) the largest fit of the whole space in
// steps of 1/160 that keep 4:3, painted sharp; below 1x the fit inside the
// margin. Nothing else on the
// page (the licence line, the box's text) takes space from it.
async function layoutOf(page) {
  return page.evaluate(() => {
    const rect = (element) => {
      const r = element.getBoundingClientRect();
      return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
    };
    const keys = document.getElementById("keys");
    const buttons = keys.hidden ? [] : [...keys.querySelectorAll("button")].map(rect);
    const buttonCodes = keys.hidden ? [] : [...keys.querySelectorAll("button")].map((button) => button.dataset.code);
    const keysRect = keys.hidden ? null : rect(keys);
    const canvasRect = rect(document.getElementById("screen"));
    return { viewport: { width: innerWidth, height: innerHeight }, ratio: devicePixelRatio, canvas: canvasRect, buttons, buttonCodes,
             keys: keysRect,
             keysHeight: keysRect && keysRect.top >= canvasRect.bottom ? keysRect.height : 0,
             keysWidth: keysRect && keysRect.left >= canvasRect.right ? keysRect.width : 0 };
  });
}
function expectedScale(layout) {
  const gap = 8;
  const width = layout.viewport.width - (layout.keysWidth ? layout.keysWidth + gap : 0);
  const height = layout.viewport.height - (layout.keysHeight ? layout.keysHeight + gap : 0);
  const fitWith = (pad) => Math.min((width - 2 * pad) * layout.ratio / 640, (height - 2 * pad) * layout.ratio / 480);
  const fit = Math.floor(fitWith(0)) > Math.floor(fitWith(8)) ? fitWith(0) : fitWith(8);
  const whole = Math.floor(fit);
  if (whole >= 1 && whole / fit >= 0.85) return whole;
  // Sharp, the picture fills the space with no margin; below 1x it keeps one.
  return Math.floor((whole >= 1 ? fitWith(0) : fit) * 160) / 160;
}
function overlaps(a, b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}
function inside(r, viewport) {
  return r.left >= 0 && r.top >= 0 && r.right <= viewport.width && r.bottom <= viewport.height;
}
// The picture's device pixels per source pixel.
function checkLayout(layout, name, touch) {
  const scale = layout.canvas.width * layout.ratio / 640;
  check(inside(layout.canvas, layout.viewport), `${name}: the whole picture is in the viewport`);
  check(layout.canvas.width * 3 === layout.canvas.height * 4, `${name}: the picture is 4:3 (${layout.canvas.width}x${layout.canvas.height})`);
  check(Math.abs(scale - expectedScale(layout)) < 1e-9, `${name}: scale ${scale.toFixed(4)} is the rule's ${expectedScale(layout).toFixed(4)}`);
  if (touch) {
    check(layout.buttons.length === 8 && layout.buttons.every((b) => inside(b, layout.viewport)),
          `${name}: the eight on-screen keys are in view without scrolling`);
    check(layout.buttons.every((b) => b.width >= 44 && b.height >= 44), `${name}: every on-screen key is at least 44x44 CSS px`);
    check(!overlaps(layout.keys, layout.canvas), `${name}: the keys leave the picture uncovered`);
  } else {
    check(layout.buttons.length === 0, `${name}: no on-screen keys without touch`);
  }
  return scale;
}

// Each screenshot pixel of the picture is the colour of the canvas pixel it
// falls on: where the browser scales the canvas, that pixel's or a
// neighbour's (at a block's edge), nothing blended; where the canvas is
// painted at its size in device pixels, exactly its own.
async function shownOtherwise(page) {
  const box = await page.locator("#screen").boundingBox();
  const shot = await page.screenshot({ clip: box });
  return page.evaluate(async (png) => {
    const image = await createImageBitmap(new Blob([Uint8Array.from(atob(png), (c) => c.charCodeAt(0))], { type: "image/png" }));
    const scratch = document.createElement("canvas");
    scratch.width = image.width;
    scratch.height = image.height;
    const context = scratch.getContext("2d");
    context.drawImage(image, 0, 0);
    const shown = context.getImageData(0, 0, image.width, image.height).data;
    const screen = document.getElementById("screen");
    const source = screen.getContext("2d").getImageData(0, 0, screen.width, screen.height).data;
    const same = (i, sx, sy) => {
      if (sx < 0 || sy < 0 || sx >= screen.width || sy >= screen.height) return false;
      const j = (sy * screen.width + sx) * 4;
      return shown[i] === source[j] && shown[i + 1] === source[j + 1] && shown[i + 2] === source[j + 2];
    };
    const reach = image.width === screen.width && image.height === screen.height ? 0 : 1;
    let otherwise = 0;
    for (let y = 0; y < image.height; y++) {
      for (let x = 0; x < image.width; x++) {
        const i = (y * image.width + x) * 4;
        const sx = Math.floor((x + 0.5) * screen.width / image.width), sy = Math.floor((y + 0.5) * screen.height / image.height);
        let found = false;
        for (let dy = -reach; dy <= reach && !found; dy++) for (let dx = -reach; dx <= reach && !found; dx++) found = same(i, sx + dx, sy + dy);
        if (!found) otherwise++;
      }
    }
    return { otherwise, pixels: image.width * image.height };
  }, shot.toString("base64"));
}

async function tapKey(page, code) {
  const box = await page.locator(`#keys button[data-code="${code}"]`).boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
}

function get(port, path) {
  return new Promise((done, fail) => {
    const request = httpRequest({ host: "127.0.0.1", port, path, headers: { "Accept-Encoding": "gzip" } }, (response) => {
      response.resume();
      response.on("end", () => done(response));
    });
    request.on("error", fail);
    request.end();
  });
}

// Updates from a plain static host: files sent with max-age=600 and
// Last-Modified (a 304 for If-Modified-Since), nothing else, as many hosts do.
function startPlainServer(folder) {
  const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                  ".webmanifest": "application/manifest+json", ".png": "image/png", ".ico": "image/x-icon" };
  const plain = createServer((request, response) => {
    const path = decodeURIComponent(request.url.split("?")[0]);
    const file = join(folder, path.endsWith("/") ? path + "index.html" : path);
    let info;
    try { info = statSync(file); } catch { response.writeHead(404).end(); return; }
    const modified = info.mtime.toUTCString();
    const headers = { "Content-Type": types[file.slice(file.lastIndexOf("."))] ?? "application/octet-stream",
                      "Cache-Control": "max-age=600", "Last-Modified": modified };
    if (request.headers["if-modified-since"] === modified) { response.writeHead(304, headers).end(); return; }
    response.writeHead(200, headers).end(readFileSync(file));
  });
  return new Promise((done) => plain.listen(0, "127.0.0.1", () => done(plain)));
}
// Another build of the page: the same program, the page's source changed.
function anotherBuild(mark) {
  const folder = mkdtempSync(join(scratchDir, `build-${mark}-`));
  const templates = mkdtempSync(join(scratchDir, `templates-${mark}-`));
  cpSync(pageDir, folder, { recursive: true });
  const source = new URL("../../src/hosts/web/", import.meta.url).pathname;
  cpSync(join(source, "page"), templates, { recursive: true });
  appendFileSync(join(templates, "index.html"), `<!-- build ${mark} -->\n`);
  const title = /<title>([^<]*)<\/title>/.exec(readFileSync(join(pageDir, "index.html"), "utf8"))[1];
  execFileSync("cmake", [`-DPAGE_DIR=${folder}`, `-DSOURCE_DIR=${templates}`, "-DPROGRAM_VERSION=1.0", `-DRESISTOR_TITLE=${title}`, "-P",
                         join(source, "write_page_files.cmake")]);
  return folder;
}
const versionIn = (folder) => /data-version="([0-9a-f]+)"/.exec(readFileSync(join(folder, "index.html"), "utf8"))[1];
// A deploy writes every file anew. The host dates files to the second, so
// each deploy is dated a minute after the one before, as any two deploys a
// person makes are.
let deployedAt = Date.now() / 1000;
function deploy(from, to) {
  for (const file of readdirSync(to)) rmSync(join(to, file));
  cpSync(from, to, { recursive: true });
  deployedAt += 60;
  for (const file of readdirSync(to)) utimesSync(join(to, file), deployedAt, deployedAt);
}
// The page's state, asked again across the reloads the page makes itself.
async function pollPage(page, condition, argument, timeoutMs = 15000) {
  const end = Date.now() + timeoutMs;
  let last;
  while (Date.now() < end) {
    try {
      last = await page.evaluate(condition, argument);
      if (last) return last;
    } catch {}
    await new Promise((r) => setTimeout(r, 100));
  }
  return last;
}
const running = () => window.Module && Module.webHost.framesShown > 0 && document.documentElement.dataset.version;
// Resolves once the worker has installed the given build and it waits.
async function buildWaits(page, version) {
  return pollPage(page, async (v) => {
    const registration = await navigator.serviceWorker.getRegistration();
    return registration.waiting !== null && registration.installing === null && caches.has(`resistor-decoder-${v}`);
  }, version);
}
async function checkUpdates(browser) {
  const served = mkdtempSync(join(scratchDir, "served-"));
  deploy(pageDir, served);
  const [buildB, buildC, buildD, buildE] = ["B", "C", "D", "E"].map(anotherBuild);
  const [versionA, versionB, versionC, versionE] = [pageDir, buildB, buildC, buildE].map(versionIn);
  const plain = await startPlainServer(served);
  const askedOfServer = [];
  plain.on("request", (request) => askedOfServer.push(request.url));
  const plainUrl = `http://127.0.0.1:${plain.address().port}/`;
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
  try {
    const page = await context.newPage();
    await page.goto(plainUrl);
    check((await pollPage(page, running)) === versionA && (await pollPage(page, () => navigator.serviceWorker.controller !== null)),
          "from a static host with max-age=600 the first build runs, its worker in charge");
    // A new build replaces it: within two reloads it is what runs, the line
    // at the bottom saying so in between.
    deploy(buildB, served);
    let reloads = 0, offered = false;
    while (reloads < 2 && (await pollPage(page, running, undefined, 2000)) !== versionB) {
      await page.reload();
      reloads++;
      const seen = await pollPage(page, (b) => (document.documentElement.dataset.version === b && window.Module &&
        Module.webHost.framesShown > 0) ? "new" : (!document.getElementById("update").hidden ? "offered" : false), versionB);
      if (seen === "offered") offered = true;
    }
    // The page may take the new build by itself right after the reload
    // (nothing typed yet): that is no reload of the user's.
    const runningNow = await pollPage(page, (b) => window.Module && Module.webHost.framesShown > 0 &&
      document.documentElement.dataset.version === b && b, versionB) || await pollPage(page, running);
    check(runningNow === versionB, `within two reloads the new build runs (${reloads} reloads, running ${runningNow}, new ${versionB})`);
    check(offered || reloads === 1, `the page said a new version was waiting, or took it at the first reload (${reloads} reloads)`);
    // The next one comes while the user works: the page offers it in a line
    // with a button, which brings it in.
    deploy(buildC, served);
    await typeKeys(page, "D");
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((registration) => registration.update()));
    const line = await pollPage(page, () => !document.getElementById("update").hidden && document.getElementById("update").innerText);
    check(typeof line === "string" && line.includes("Доступна новая версия"), `the new version's line shows: ${JSON.stringify(line)}`);
    // Until its button is pressed the new build only waits: the running
    // build's cache stays and still gives the page its program, which a page
    // still loading may not have fetched yet (past the browser's own cache,
    // so a file not in the worker's cache reaches the server).
    await new Promise((r) => setTimeout(r, 1000));
    const askedBefore = askedOfServer.length;
    const kept = await page.evaluate(async (b) => {
      const sizes = [];
      for (const file of ["resistor-decoder.js", "resistor-decoder.wasm"]) {
        const response = await fetch(`${file}?v=${b}`, { cache: "no-store" });
        sizes.push(response.ok ? (await response.arrayBuffer()).byteLength : response.status);
      }
      return { cacheKept: await caches.has(`resistor-decoder-${b}`), sizes };
    }, versionB);
    const programFromServer = askedOfServer.slice(askedBefore).filter((url) => url.startsWith("/resistor-decoder."));
    check(kept.cacheKept && kept.sizes.every((size) => size > 1000) && programFromServer.length === 0,
          `while the new version's line shows the running build's cache stays and gives its program ` +
          `(${JSON.stringify(kept)}, asked of the server: ${JSON.stringify(programFromServer)})`);
    if (line) await page.click("#update button");
    check((await pollPage(page, (c) => document.documentElement.dataset.version === c && Module.webHost.framesShown > 0, versionC)) === true,
          "its button brings the new build in");
    const left = await pollPage(page, async (c) => {
      const names = (await caches.keys()).filter((name) => name.startsWith("resistor-decoder-"));
      return names.length === 1 && names[0] === `resistor-decoder-${c}` ? names : false;
    }, versionC);
    check(Array.isArray(left), `once the new build is in charge only its cache is left: ${JSON.stringify(left)}`);
    // Two more come while the page is in use, the second superseding the
    // first as it waits: a reload brings in the second at once.
    await typeKeys(page, "D");
    const update = () => page.evaluate(() => navigator.serviceWorker.getRegistration().then((registration) => registration.update()));
    deploy(buildD, served);
    await update();
    await buildWaits(page, versionIn(buildD));
    deploy(buildE, served);
    await update();
    const bothInstalled = await buildWaits(page, versionE);
    const navigations = [];
    page.on("framenavigated", (frame) => { if (frame === page.mainFrame()) navigations.push(frame.url()); });
    await page.reload();
    const afterTwo = await pollPage(page, (e) => document.documentElement.dataset.version === e && Module.webHost.framesShown > 0 && e, versionE) ||
      await pollPage(page, running);
    check(bothInstalled && afterTwo === versionE && navigations.length === 1,
          `after two builds came while the page was in use one reload brings in the newer (running ${afterTwo}, ` +
          `newer ${versionE}, ${navigations.length} page loads)`);
  } finally {
    await context.close();
    plain.close();
  }
}

// The page's script: its modules and what the build writes from the hosts'
// C++ (the modifier bits, the picture rule), joined into one.
const pageScripts = ["page.js"];

const startFrame = expectedFrame("");
const fourBand = "DDDDDDSR DDDSR UUUUUSR UUUSR E";  // yellow, violet, red, gold: 4.70 kOhm, 5 %
const resultFrame = expectedFrame(fourBand);
const resultClosedFrame = expectedFrame(fourBand + "Q");
const errorCode = "DSR USR DDDDSR UUSR E";  // gold, silver, red, black: bands 1, 2 and 4 are faulty
const errorFrames = [expectedFrame(errorCode), expectedFrame(errorCode + "Q"), expectedFrame(errorCode + "QQ")];

// Only what a deployment needs is in the page folder.
{
  const files = readdirSync(pageDir).sort();
  const wanted = ["favicon.ico", "icon-180.png", "icon-192.png", "icon-32.png", "icon-512.png", "icon-maskable-512.png", "index.html",
                  "manifest.webmanifest", "resistor-decoder.js", "resistor-decoder.wasm", "screenshot-result.png",
                  "screenshot-start.png", "sw.js", ...pageScripts].sort();
  check(JSON.stringify(files) === JSON.stringify(wanted), `the page folder holds only the page's files: ${files.join(" ")}`);
}

const server = await startServer(pageDir, 0);
const port = server.address().port;
const url = `http://127.0.0.1:${port}/`;
let bytesSent = 0;
server.on("connection", (socket) => socket.on("close", () => { bytesSent += socket.bytesWritten; }));
const openSockets = new Set();
server.on("connection", (socket) => { openSockets.add(socket); socket.on("close", () => openSockets.delete(socket)); });
// Every answer the server gave (path and status), and when the server last
// had nothing to do.
const answered = [];
let inFlight = 0, quietSince = Date.now();
server.on("request", (request, response) => {
  inFlight++;
  response.on("close", () => {
    answered.push({ path: request.url.split("?")[0], status: response.statusCode });
    inFlight--;
    quietSince = Date.now();
  });
});
// Resolves once the server has had no request for quietMs (a browser's
// follow-up requests, the worker's install, come in bursts).
async function serverQuiet(quietMs = 300, timeoutMs = 10000) {
  const end = Date.now() + timeoutMs;
  while (Date.now() < end && (inFlight > 0 || Date.now() - quietSince < quietMs)) await new Promise((r) => setTimeout(r, 25));
}
function bytesSoFar() {
  let open = 0;
  for (const socket of openSockets) open += socket.bytesWritten;
  return bytesSent + open;
}

// The server: a malformed request and a build file, then an ordinary one.
{
  const malformed = await get(port, "/%");
  const buildFile = await get(port, "/CMakeCache.txt");
  const page = await get(port, "/");
  const wasm = await get(port, "/resistor-decoder.wasm");
  check(malformed.statusCode === 400, `GET /% gets 400 (${malformed.statusCode})`);
  check(buildFile.statusCode === 404, `GET /CMakeCache.txt gets 404 (${buildFile.statusCode})`);
  check(page.statusCode === 200, `the next request is still answered (${page.statusCode})`);
  check(wasm.headers["content-encoding"] === "gzip" && wasm.headers["content-type"] === "application/wasm" && !!wasm.headers.etag,
        "the .wasm goes out gzipped, typed and with an ETag");
}

const browser = await chromium.launch({
  executablePath: findChromium(),
  args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
         "--disable-component-update", "--disable-sync", "--autoplay-policy=no-user-gesture-required"],
});

try {
  {
    // A first visit in a fresh profile: every request answered, the manifest
    // valid, the service worker in charge; then the same visit offline.
    const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
    const failed = [];
    context.on("requestfailed", (request) => failed.push(`${request.url()} ${request.failure()?.errorText}`));
    context.on("response", (response) => { if (response.status() >= 400) failed.push(`${response.url()} ${response.status()}`); });
    const before = bytesSoFar();
    const answersBefore = answered.length;
    const { page, firstFrameMs } = await openPage(context, url);
    // The service worker has cached the page's files and took charge of it.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 10000 });
    await serverQuiet();
    const firstBytes = bytesSoFar() - before;
    figure(`first visit: ${firstBytes} bytes sent by the server, load to first frame ${firstFrameMs} ms`);
    // The band code and its JSON for the page's questions are among it.
    check(firstBytes <= 65536, `a first visit, the worker's cache included, costs at most 64 KB on the wire (${firstBytes} bytes)`);
    check(failed.length === 0, `no request fails on a first load ${failed.join(", ")}`);
    // Each file whole once: the worker's install revalidates the copies the
    // page fetched; no icon but the tab's, no screenshot.
    const whole = answered.slice(answersBefore).filter((answer) => answer.status === 200).map((answer) => answer.path);
    const twice = whole.filter((path, i) => whole.indexOf(path) !== i);
    check(twice.length === 0, `no file goes out whole twice on a first visit ${twice.join(" ")} (${whole.join(" ")})`);
    // The worker starts once the page has its files, and takes its copies
    // from the browser's: it never fetches one before the page does.
    const workerAt = whole.indexOf("/sw.js");
    const pageFilesFirst = ["/", "/page.js", "/resistor-decoder.js", "/resistor-decoder.wasm"];
    check(workerAt >= 0 && pageFilesFirst.every((path) => { const at = whole.indexOf(path); return at >= 0 && at < workerAt; }),
          `the worker is fetched after the page's own files (${whole.join(" ")})`);
    check(!whole.some((path) => /icon-(180|192|512)|maskable|screenshot|favicon/.test(path)),
          `no install icon or screenshot is fetched until the browser asks for one (${whole.join(" ")})`);
    const cached = await page.evaluate(async () => {
      const names = (await caches.keys()).filter((name) => name.startsWith("resistor-decoder-"));
      const entries = await Promise.all(names.map(async (name) => (await (await caches.open(name)).keys()).map((r) => new URL(r.url).pathname)));
      return { names, entries: entries.flat().sort() };
    });
    const needed = ["index.html", "manifest.webmanifest", "resistor-decoder.js", "resistor-decoder.wasm", ...pageScripts];
    check(cached.names.length === 1 && JSON.stringify(cached.entries) === JSON.stringify(needed.map((file) => `/${file}`).sort()),
          `the worker keeps one cache with the files the page needs, each once: ${JSON.stringify(cached)}`);
    const shownVersion = await page.locator("#version").textContent();
    const pageVersion = await page.evaluate(() => document.documentElement.dataset.version);
    check(/^[0-9a-f]{12}$/.test(pageVersion) && shownVersion.includes(pageVersion) && cached.names[0].endsWith(pageVersion),
          `the page shows its build's version, the worker's cache is that build's ("${shownVersion}")`);

    const cdp = await context.newCDPSession(page);
    const manifest = await cdp.send("Page.getAppManifest");
    const manifestData = JSON.parse(manifest.data ?? "{}");
    check(manifest.errors.length === 0 && manifestData.name === "Расшифровка цветовой маркировки резисторов",
          `the manifest parses with no error ${manifest.errors.map((e) => e.message).join("; ")}`);
    const icons = await page.evaluate(async (list) => Promise.all(list.map(async (icon) => {
      const image = new Image();
      image.src = icon.src;
      try { await image.decode(); } catch { return `${icon.src} does not load`; }
      return `${image.naturalWidth}x${image.naturalHeight}` === icon.sizes ? "" : `${icon.src} is ${image.naturalWidth}x${image.naturalHeight}`;
    })), manifestData.icons ?? []);
    check(icons.length >= 2 && icons.every((problem) => problem === ""), `the manifest's icons load at their sizes ${icons.join(" ")}`);
    const screenshots = await page.evaluate(async (list) => Promise.all(list.map(async (shot) => {
      const image = new Image();
      image.src = shot.src;
      try { await image.decode(); } catch { return `${shot.src} does not load`; }
      return `${image.naturalWidth}x${image.naturalHeight}` === shot.sizes ? "" : `${shot.src} is ${image.naturalWidth}x${image.naturalHeight}`;
    })), manifestData.screenshots ?? []);
    check(screenshots.length === 2 && screenshots.every((problem) => problem === ""), `the manifest's two screenshots load at their sizes ${screenshots.join(" ")}`);
    check(manifestData.id && manifestData.lang === "ru" && manifestData.description &&
          (manifestData.icons ?? []).some((icon) => icon.purpose === "maskable"),
          "the manifest has an id, a language, a description and a maskable icon");
    const palettes = await page.evaluate(async (list) => Promise.all(list.map(async (src) => {
      const bytes = new Uint8Array(await (await fetch(src)).arrayBuffer());
      return bytes[25];  // the colour type in the IHDR chunk: 3 is a palette
    })), [...(manifestData.icons ?? []), ...(manifestData.screenshots ?? [])].map((entry) => entry.src));
    check(palettes.every((type) => type === 3), `the icons and screenshots are palette PNGs (colour types ${palettes.join(" ")})`);
    await page.close();

    await serverQuiet();
    const again = bytesSoFar();
    const repeat = await openPage(context, url);
    await serverQuiet();
    const repeatBytes = bytesSoFar() - again;
    figure(`repeated visit: ${repeatBytes} bytes sent by the server, load to first frame ${repeat.firstFrameMs} ms`);
    check(repeatBytes <= 2048, `a repeat visit costs at most 2 KB on the wire (${repeatBytes} bytes)`);
    await repeat.page.close();

    await context.setOffline(true);
    const offline = await openPage(context, url);
    check((await canvasDifference(offline.page, startFrame)) === "", "offline after a first visit, a reload shows the start screen");
    await typeKeys(offline.page, fourBand);
    check((await canvasDifference(offline.page, resultFrame)) === "", "offline, a four-band code decodes to the headless result box");
    await context.close();
  }
  {
    const context = await browser.newContext({ viewport: { width: 1024, height: 768 }, locale: "ru-RU" });
    const { page } = await openPage(context, url);
    check((await canvasDifference(page, startFrame)) === "", "the canvas after start-up equals the headless start frame");

    await typeKeys(page, "R S L S");
    await page.waitForFunction(() => window.__oscillators.length >= 4 && window.__oscillators.every((o) => o.stop !== undefined),
                               null, { timeout: 5000 }).catch(() => {});
    const tones = await page.evaluate(() => window.__oscillators.map((o) => ({ f: o.frequencyHz, ms: (o.stop - o.start) * 1000 })));
    const want = [[1000, 1], [1000, 50], [1000, 1], [5000, 50]];
    console.log("tones: " + tones.map((t) => `${t.f} Hz ${t.ms.toFixed(2)} ms`).join(", "));
    check(tones.length === want.length && want.every(([f, ms], i) => tones[i].f === f && Math.abs(tones[i].ms - ms) < 0.01),
          "a move, a refused and an accepted Space sound at their frequencies and lengths");

    await typeKeys(page, "Q");
    await page.waitForFunction(() => !Module.webHost.running, null, { timeout: 5000 });
    // The program's last frame reaches the canvas at the next paint, which
    // a busy machine may hold back a little after the program has ended.
    const black = await page.waitForFunction(() => {
      const data = document.getElementById("screen").getContext("2d").getImageData(0, 0, 640, 480).data;
      for (let i = 0; i < data.length; i += 4) if (data[i] || data[i + 1] || data[i + 2]) return false;
      return true;
    }, null, { timeout: 5000 }).then(() => true, () => false);
    check(black, "after Esc the canvas is black");
    const endedText = await page.textContent("#ended");
    check(endedText.includes("Программа завершена"), `the page says the program has ended: "${endedText}"`);
    check((await accessibleTexts(page)).some((text) => text.includes("Программа завершена")), "the end of the program is in the accessibility tree");
    await context.close();
  }
  {
    // The result box, as seen and as read; then every key that closes it.
    const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
    const { page } = await openPage(context, url);
    await typeKeys(page, fourBand);
    check((await canvasDifference(page, resultFrame)) === "", "a four-band code painted and decoded shows the headless result box");
    const texts = await waitForSpoken(page, ["НОМИНАЛ", "4.70 кОм", "5.00 %"]);
    check(["НОМИНАЛ", "4.70 кОм", "5.00 %"].every((part) => texts.some((text) => text.includes(part))),
          `the accessibility tree holds the result's value and tolerance: ${JSON.stringify(texts.filter((t) => /НОМИНАЛ|кОм|%/.test(t)))}`);
    // Tab and Shift+Tab are the page's: they move the focus, and are not sent.
    await page.focus("#screen");
    await page.keyboard.press("Tab");
    check(await page.evaluate(() => document.activeElement !== document.getElementById("screen")), "Tab moves the focus out of the canvas");
    check((await canvasDifference(page, resultFrame)) === "", "Tab leaves the box open");
    // Backwards there is nothing before the canvas in a browser with no
    // window around it, so the focus may come round to the canvas again:
    // what counts is that the page leaves Shift+Tab to the browser.
    await page.focus("#screen");
    await page.evaluate(() => addEventListener("keydown", (event) => {
      if (event.code === "Tab") window.__tabPrevented = event.defaultPrevented;
    }));
    await page.keyboard.press("Shift+Tab");
    check(await page.evaluate(() => window.__tabPrevented === false), "Shift+Tab is left to the browser, to move the focus");
    check((await canvasDifference(page, resultFrame)) === "", "Shift+Tab leaves the box open");
    await page.focus("#screen");
    const closingKeys = ["Home", "End", "PageUp", "PageDown", "Insert", "F1", "F10", "Control+KeyA", "Alt+KeyA", "Numpad1",
                         "Shift+KeyZ", "Backquote", "Control+Home"];
    for (const key of closingKeys) {
      await page.keyboard.press(key);
      const closed = await canvasDifference(page, resultClosedFrame);
      check(closed === "", `${key} closes the result box ${closed}`);
      await typeKeys(page, "E");
      const reopened = await canvasDifference(page, resultFrame);
      check(reopened === "", `Enter after ${key} opens the result box again ${reopened}`);
    }
    await context.close();
  }
  {
    // The modifier bits a key press carries reach the program as the host
    // reads them: each key gives the number of bytes the PC keyboard gives
    // with those modifiers (Ctrl and Alt drop Backquote; Alt makes a digit
    // two bytes; with Num Lock off keypad 1 is End, two bytes, and keypad 5
    // nothing, while Shift or Num Lock makes each a digit, one byte).
    const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
    const { page } = await openPage(context, url);
    await page.evaluate(() => {
      window.__given = [];
      const press = Module.webHost.press;
      Module.webHost.press = function (...args) {
        const given = press.apply(this, args);
        window.__given.push(given);
        return given;
      };
    });
    await page.focus("#screen");
    const cases = [["Backquote", 1], ["Control+Backquote", 0], ["Alt+Backquote", 0], ["Alt+Digit1", 2], ["Numpad1", 2],
                   ["Shift+Numpad1", 1], ["Numpad5", 0], ["Shift+Numpad5", 1]];
    for (const [key, bytes] of cases) {
      await page.keyboard.press(key);
      const given = await page.evaluate(() => window.__given.at(-1));
      check(given === bytes, `${key} gives the program ${bytes} bytes (${given})`);
    }
    // A browser that reports Num Lock (no key event of the test's can set it).
    const withNumLock = await page.evaluate(() => {
      document.getElementById("screen").dispatchEvent(new KeyboardEvent("keydown", { code: "Numpad5", key: "Clear",
        modifierNumLock: true, bubbles: true, cancelable: true }));
      return window.__given.at(-1);
    });
    check(withNumLock === 1, `Numpad5 with Num Lock on gives the program 1 byte (${withNumLock})`);
    // Every function the web host's sources mark for the page is there for
    // the page to call: the marks are the one export list.
    const webSources = new URL("../../src/hosts/web/", import.meta.url).pathname;
    const marked = readdirSync(webSources).filter((file) => file.endsWith(".cpp"))
      .flatMap((file) => [...readFileSync(join(webSources, file), "utf8").matchAll(/EMSCRIPTEN_KEEPALIVE\s+[^(;]*?(\w+)\s*\(/g)])
      .map((match) => match[1]);
    const missing = await page.evaluate((names) => names.filter((name) => typeof Module[`_${name}`] !== "function"), marked);
    check(marked.length >= 5 && missing.length === 0,
          `the program exports every function its sources mark for the page (${marked.join(" ")}; missing: ${missing.join(" ")})`);
    await context.close();
  }
  {
    // The three error boxes in turn, each seen and read.
    const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
    const { page } = await openPage(context, url);
    await typeKeys(page, errorCode);
    for (let i = 0; i < errorFrames.length; i++) {
      if (i > 0) await typeKeys(page, "Q");
      const difference = await canvasDifference(page, errorFrames[i]);
      check(difference === "", `error box ${i + 1} of 3 in turn ${difference}`);
      const lines = ["ОШИБКА", "ЦВЕТА", `МЕТКИ ${[1, 2, 4][i]}`];
      const texts = await waitForSpoken(page, lines);
      check(lines.every((line) => texts.some((text) => text.includes(line))),
            `the accessibility tree holds error box ${i + 1}'s lines: ${JSON.stringify(texts.filter((t) => /ОШИБКА|ЦВЕТА|МЕТКИ/.test(t)))}`);
    }
    await context.close();
  }
  {
    // Phones and a tablet by touch: the picture's size, the keys in view, a
    // code painted and decoded by taps alone with its result as page text,
    // a held arrow repeating, and where the keys stand.
    const viewports = [["phone portrait 390x844", 390, 844, true, 1], ["phone landscape 844x390", 844, 390, true, 1],
                       ["tablet 1024x768", 1024, 768, false, 1], ["phone 320x568 at 2 device px", 320, 568, true, 2]];
    for (const [name, width, height, isMobile, deviceScaleFactor] of viewports) {
      // A Russian browser: the on-screen keys' names are checked in Russian.
      const context = await browser.newContext({ viewport: { width, height }, hasTouch: true, isMobile, deviceScaleFactor, locale: "ru-RU" });
      const { page, firstFrameMs } = await openPage(context, url);
      // The PC keys show when asked for, beside the controls.
      await page.locator("#pc-keys").tap();
      const layout = await layoutOf(page);
      const scale = checkLayout(layout, name, true);
      figure(`${name} (touch): ${scale.toFixed(4)} device px per source px, load to first frame ${firstFrameMs} ms`);
      const key = (code) => layout.buttons[layout.buttonCodes.indexOf(code)];
      const centre = (b) => ({ x: (b.left + b.right) / 2, y: (b.top + b.bottom) / 2 });
      // Esc stands alone above every other key, never beside Enter.
      const esc = key("Escape"), enter = key("Enter");
      check(layout.buttons.every((b) => b === esc || b.top >= esc.bottom) &&
            Math.hypot(centre(esc).x - centre(enter).x, centre(esc).y - centre(enter).y) > 2 * esc.height,
            `${name}: Esc stands alone at the top of the keys, away from Enter`);
      if (width > height) {
        const [up, down, left, right] = ["ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight"].map((code) => centre(key(code)));
        check(Math.abs(up.x - down.x) < 1 && up.y < left.y && Math.abs(left.y - right.y) < 1 && left.y < down.y &&
              left.x < up.x && up.x < right.x, `${name}: the arrows form a cross`);
      }
      if (deviceScaleFactor === 2) {
        check(layout.canvas.width * layout.ratio >= 640, `${name}: the picture covers at least 640 device px across (${layout.canvas.width * layout.ratio})`);
      }
      check(await page.evaluate(() => document.querySelector(":focus-visible") === null), `${name}: no focus ring shows at the start`);
      if (name.startsWith("phone portrait") || name.startsWith("phone landscape")) {
        for (const code of keyCodes(fourBand)) await tapKey(page, code);
        check((await canvasDifference(page, resultFrame)) === "", `${name}: a four-band code by taps alone shows the headless result box`);
        figure(`${name}: ${keyCodes(fourBand).length} taps on the on-screen keys read yellow, violet, red, gold`);
        const shown = await page.evaluate(() => {
          const result = document.getElementById("result");
          const r = result.getBoundingClientRect();
          return { text: result.innerText, fontPx: parseFloat(getComputedStyle(result).fontSize),
                   box: { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height },
                   lines: [...result.children].map((line) => { const b = line.getBoundingClientRect(); return { right: b.right, bottom: b.bottom, width: line.scrollWidth, shown: b.width }; }) };
        });
        check(shown.text.includes("4.70 кОм") && shown.text.includes("НОМИНАЛ") && shown.fontPx >= 16 &&
              shown.box.width > 0 && inside(shown.box, layout.viewport) && !overlaps(shown.box, layout.canvas) &&
              shown.lines.every((line) => line.bottom <= layout.viewport.height && line.width <= line.shown + 1),
              `${name}: the result's text is on the page outside the picture, in view, at ${shown.fontPx} CSS px: ${JSON.stringify(shown.text)}`);
        await page.waitForTimeout(300);  // a tap within 300 ms of a box coming up leaves it
        await tapKey(page, "Escape");  // closes the box
        check((await canvasDifference(page, resultClosedFrame)) === "", `${name}: Esc closes the box`);
        check(await page.evaluate(() => document.getElementById("result").innerText.trim() === ""), `${name}: the result's text goes with the box`);
      }
      if (name.startsWith("phone portrait")) {
        const cdp = await context.newCDPSession(page);
        const box = await page.locator('#keys button[data-code="ArrowDown"]').boundingBox();
        const point = { x: box.x + box.width / 2, y: box.y + box.height / 2 };
        const moveCount = () => page.evaluate(() => window.__oscillators.filter((o) => o.frequencyHz === 1000).length);
        const movesBefore = await moveCount();
        const started = Date.now();
        await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [point] });
        await page.waitForFunction((before) => window.__oscillators.filter((o) => o.frequencyHz === 1000).length - before >= 5,
                                   movesBefore, { timeout: 5000 }).catch(() => {});
        const pressed = await page.evaluate(() => document.querySelector('#keys button[data-code="ArrowDown"]').classList.contains("pressed"));
        const heldMs = Date.now() - started;
        await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
        const moves = (await moveCount()) - movesBefore;
        check(pressed, `${name}: a held key looks pressed`);
        check(moves >= 5, `${name}: a held ↓ repeats (${moves} moves in ${heldMs} ms)`);
        const afterRelease = await page.evaluate(() => window.__oscillators.length);
        await page.waitForTimeout(600);
        check(afterRelease === (await page.evaluate(() => window.__oscillators.length)), `${name}: the repeat stops at the release`);
        // Two fingers on one key: lifting the first keeps the repeat going
        // until the second lifts too.
        const second = { x: point.x + 6, y: point.y + 4, id: 2 };
        const first = { ...point, id: 1 };
        await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [first] });
        await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [first, second] });
        await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [second] });
        const oneLeft = await moveCount();
        await page.waitForFunction((before) => window.__oscillators.filter((o) => o.frequencyHz === 1000).length - before >= 5,
                                   oneLeft, { timeout: 5000 }).catch(() => {});
        const whileOneHolds = (await moveCount()) - oneLeft;
        await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
        check(whileOneHolds >= 5, `${name}: with one of two fingers lifted the key still repeats (${whileOneHolds} moves)`);
        const bothLifted = await moveCount();
        await page.waitForTimeout(600);
        check(bothLifted === (await moveCount()), `${name}: the repeat stops when the last finger lifts`);
        // The keys say what they do.
        const names = await accessibleTexts(page);
        check(["Пробел — закрасить метку", "Enter — расшифровать код", "Esc — выйти из программы", "Влево — метка левее"]
                .every((label) => names.includes(label)), `${name}: the on-screen keys are named by what they do`);
        check(await page.evaluate(() => getComputedStyle(document.documentElement).overscrollBehaviorY === "none" &&
                                        getComputedStyle(document.body).overscrollBehaviorY === "none"),
              `${name}: no overscroll or pull-to-refresh on the page`);
        // The page around the picture follows the system's light or dark
        // setting; the picture stays the program's.
        const backgrounds = [];
        for (const colorScheme of ["dark", "light"]) {
          await page.emulateMedia({ colorScheme });
          backgrounds.push(await page.evaluate(() => getComputedStyle(document.body).backgroundColor));
        }
        check(backgrounds[0] === "rgb(0, 0, 0)" && backgrounds[1] !== backgrounds[0],
              `${name}: the page is dark in the system's dark setting and light in its light one (${backgrounds.join(", ")})`);
      }
      await context.close();
    }
    // Desktops: the rule above, and whole device multiples where the rule
    // gives them (3x on 2560x1440 with no margin taking a whole multiple).
    const desktops = [["desktop 1920x960", 1920, 960, 1280], ["desktop 1366x768", 1366, 768, 1024],
                      ["desktop 1600x1040", 1600, 1040, 1280], ["desktop 1920x1080", 1920, 1080, 1280],
                      ["desktop 2560x1440", 2560, 1440, 1920]];
    for (const [name, width, height, pictureWidth] of desktops) {
      const context = await browser.newContext({ viewport: { width, height } });
      const { page, firstFrameMs } = await openPage(context, url);
      const layout = await layoutOf(page);
      const scale = checkLayout(layout, name, false);
      check(layout.canvas.width * layout.ratio === pictureWidth, `${name}: the picture is ${pictureWidth} device px across (${layout.canvas.width * layout.ratio})`);
      figure(`${name}: ${scale.toFixed(4)} device px per source px, load to first frame ${firstFrameMs} ms`);
      if (Number.isInteger(scale)) {
        const { otherwise, pixels } = await shownOtherwise(page);
        check(otherwise === 0, `${name}: every source pixel is a solid block (${otherwise} of ${pixels} screen pixels blended)`);
      } else {
        // Sharp: as tall as the screen, centred, each source pixel's core
        // its colour, and the screen showing the canvas's own pixels.
        check(layout.canvas.height === height && layout.canvas.top === 0,
              `${name}: the picture is as tall as the screen (${layout.canvas.width}x${layout.canvas.height} at ${layout.canvas.left},${layout.canvas.top})`);
        check((await canvasDifference(page, startFrame)) === "", `${name}: each source pixel's core has the headless start frame's colour`);
        const { otherwise, pixels } = await shownOtherwise(page);
        check(otherwise === 0, `${name}: the screen shows the canvas pixel for pixel (${otherwise} of ${pixels} differ)`);
        await typeKeys(page, "DDSR");
        check((await canvasDifference(page, expectedFrame("DDSR"))) === "", `${name}: after keys, each core has the headless frame's colour`);
        // A window made larger, where 2x fills it well: the frame as it is again, whole pixels.
        await page.setViewportSize({ width: 1920, height: 1080 });
        check(await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(() => {
          const screen = document.getElementById("screen");
          done(screen.width === 640 && screen.height === 480);
        })))), `${name}: resized to 1920x1080, the canvas holds the frame at 640x480 again`);
        check((await canvasDifference(page, expectedFrame("DDSR"))) === "", `${name}: resized, the canvas equals the headless frame`);
      }
      await context.close();
    }
  }
  {
    // Moves, paints and refusals read out, with the legend's names (a band
    // by what it shows, an empty one as empty); the help panel's lines as
    // text. The page's Russian, as a Russian browser gets it.
    const context = await browser.newContext({ viewport: { width: 1024, height: 768 }, locale: "ru-RU" });
    const { page } = await openPage(context, url);
    const steps = [["D", ["Цвет: Золотистый"]], ["D", ["Цвет: Чёрный"]], ["R", ["Метка 2: пусто"]],
                   ["S", ["Метку 2 пока нельзя закрасить"]], ["L", ["Метка 1: пусто"]], ["S", ["Метка 1 закрашена: Чёрный"]],
                   ["R", ["Метка 2: пусто"]], ["L", ["Метка 1: Чёрный"]],
                   ["X", ["Очистить можно только закрашенную метку 5"]], ["X", ["Очистить можно только закрашенную метку 5"]]];
    for (const [script, wanted] of steps) {
      await page.evaluate(() => { window.__spokenChanged = false; new MutationObserver(() => { window.__spokenChanged = true; })
        .observe(document.getElementById("spoken"), { childList: true, subtree: true, characterData: true }); });
      await typeKeys(page, script);
      const changed = await page.waitForFunction(() => window.__spokenChanged, null, { timeout: 5000 }).then(() => true, () => false);
      const texts = await waitForSpoken(page, wanted);
      check(changed && wanted.every((part) => texts.some((text) => text.includes(part))),
            `after ${script} the live region says ${JSON.stringify(wanted)}: ${JSON.stringify(texts.filter((t) => /Метк|Очист|Цвет/.test(t) && !t.includes("″")))}`);
    }
    const texts = await accessibleTexts(page);
    check(["К Л А В И Ш И", "″Esc″   - Выход из программы", "″Enter″ - Расшифровка"].every((line) => texts.some((text) => text.includes(line.replace(/ +/g, " ")) || text.includes(line))),
          "the help panel's lines are in the accessibility tree");
    await context.close();
  }
  {
    // A click in the margin beside the picture takes the focus off it; keys
    // still reach the program. (2x on 1700x1000 keeps its margin; a sharp
    // picture fills the height and stands at the edge.)
    const context = await browser.newContext({ viewport: { width: 1700, height: 1000 } });
    const { page } = await openPage(context, url);
    const box = await page.locator("#screen").boundingBox();
    await page.mouse.click(Math.max(2, box.x / 2), 400);
    const focused = await page.evaluate(() => document.activeElement === document.body);
    await typeKeys(page, "D");
    check(focused && (await canvasDifference(page, expectedFrame("D"))) === "", "after a click in the margin, ↓ still moves the cursor");
    // The page's own buttons keep their keys: ↓ on the update line's button
    // (shown for the test) moves nothing.
    await page.evaluate(() => { document.getElementById("update").hidden = false; document.querySelector("#update button").focus(); });
    await typeKeys(page, "D");
    const framesThen = await page.evaluate(() => Module.webHost.framesShown);
    check((await canvasDifference(page, expectedFrame("D"))) === "" &&
          (await page.evaluate(() => window.__oscillators.length)) === 1 && framesThen === (await page.evaluate(() => Module.webHost.framesShown)),
          "a key on the page's own button is not the program's");
    await context.close();
  }
  {
    // Keys typed while the program is still on its way, on a slow line, all
    // reach it in order once it starts.
    const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send("Network.enable");
    await cdp.send("Network.emulateNetworkConditions", { offline: false, latency: 150, downloadThroughput: 48 * 1024,
                                                          uploadThroughput: 16 * 1024 });
    const started = Date.now();
    await page.goto(url, { waitUntil: "domcontentloaded" });
    const early = "DDR S";
    await typeKeys(page, early);
    const typedBeforeStart = await page.evaluate(() => !Module.webHost.started && Module.webHost.pendingKeys.length);
    await page.waitForFunction(() => window.Module && Module.webHost.framesShown > 0, null, { timeout: 30000 });
    const firstFrameMs = Date.now() - started;
    figure(`throttled (150 ms, 48 KB/s): load to first frame ${firstFrameMs} ms`);
    check(typedBeforeStart === keyCodes(early).length && (await canvasDifference(page, expectedFrame(early))) === "",
          `keys typed before the program started all reach it, in order (${typedBeforeStart} waited)`);
    await context.close();
  }
  await checkUpdates(browser);
  {
    // Opened as a file, the page says how to open it.
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(pathToFileURL(join(pageDir, "index.html")).href);
    const notice = await page.locator("#notice").textContent();
    check(await page.locator("#notice").isVisible() && notice.includes("./scripts/web"), "opened from file://, the page says how to open it");
    await context.close();
  }
  {
    // Idle CPU over 5 s: our waiting page against about:blank.
    // Both are measured side by side, each from the moment it has settled
    // (our page: the program waits for a key with no frame pending).
    const context = await browser.newContext();
    async function idleTaskSeconds(target) {
      const page = target === "about:blank" ? await context.newPage() : (await openPage(context, target)).page;
      if (target === "about:blank") await page.goto("about:blank");
      else {
        await page.waitForFunction(() => Module.webHost.wakeForKey !== null && !Module.webHost.drawPending);
        await page.evaluate(() => navigator.serviceWorker.ready);
        await serverQuiet(500);
      }
      const cdp = await page.context().newCDPSession(page);
      await cdp.send("Performance.enable");
      const taskSeconds = async () => (await cdp.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration").value;
      const before = await taskSeconds();
      await page.waitForTimeout(5000);
      const used = (await taskSeconds()) - before;
      await page.close();
      return used;
    }
    // A page that works while it waits works in every window; a one-off
    // task (a collection, the worker settling) on a busy machine lands in
    // one. So the page passes in the first of up to three windows that holds.
    let within = false;
    for (let round = 1; round <= 3 && !within; round++) {
      const [blank, ours] = await Promise.all([idleTaskSeconds("about:blank"), idleTaskSeconds(url)]);
      console.log(`idle 5 s (window ${round}): page ${(ours * 1000).toFixed(2)} ms of tasks, about:blank ${(blank * 1000).toFixed(2)} ms, ratio ${(ours / Math.max(blank, 1e-6)).toFixed(2)}`);
      within = ours <= Math.max(blank * 1.5, blank + 0.005);
    }
    check(within, "the idle page uses no more CPU than about:blank");
    await context.close();
  }
  check(policyViolations.length === 0, `the page runs within the server's security policy ${policyViolations.join(" | ")}`);
} finally {
  await browser.close();
  server.close();
  rmSync(scratchDir, { recursive: true, force: true });
}

console.log(failureCount() === 0 ? "web end to end: all passed" : `web end to end: ${failureCount()} failed`);
process.exit(failureCount() === 0 ? 0 : 1);
