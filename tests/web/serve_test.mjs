// The page's server against requests a browser, a careless deployment or a
// hostile page may send: it serves its folder and nothing else, answers only
// for this machine's names (through a forwarded port too), reads "//"
// targets as paths, honours q=0, keeps pipelined answers in order, pushes
// back on a client that never reads, tags every answer with its type and the
// page's security headers, and revalidates by weak ETag lists made from the
// content.
//
//   node serve_test.mjs
import { spawn } from "node:child_process";
import { connect, createServer as createTcpServer } from "node:net";
import { get as httpGet } from "node:http";
import { randomBytes } from "node:crypto";
import { gunzipSync } from "node:zlib";
import { mkdtempSync, readFileSync, rmSync, statSync, symlinkSync, utimesSync, writeFileSync, mkdirSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { maxRequestsPerConnection, startServer } from "../../tools/web/serve.mjs";

// A served folder with a page, a worker, a link out of the folder and a
// link inside it; a secret beside the folder.
const scratch = mkdtempSync(join(tmpdir(), "resistor-serve-test-"));
const folder = join(scratch, "page");
mkdirSync(folder);
writeFileSync(join(scratch, "secret.txt"), "not for the web\n");
writeFileSync(join(folder, "index.html"), "<!doctype html><style>p{}</style><p>page</p><script>let x = 1;</script>\n");
writeFileSync(join(folder, "sw.js"), "// the worker\n".repeat(40));
writeFileSync(join(folder, "icon.png"), Buffer.from([0x89, 0x50, 0x4e, 0x47]));
symlinkSync(join(scratch, "secret.txt"), join(folder, "secret.html"));
symlinkSync(join(folder, "sw.js"), join(folder, "worker-link.js"));

let server, port;
before(async () => {
  server = await startServer(folder, 0);
  port = server.address().port;
});
after(() => {
  server.close();
  rmSync(scratch, { recursive: true, force: true });
});

// Raw bytes in, in one packet, the parsed answers out (status, headers,
// body), in order, once the server closes the connection.
function exchange(raw) {
  return new Promise((done, fail) => {
    const socket = connect(port, "127.0.0.1", () => socket.write(raw));
    socket.setTimeout(5000, () => socket.destroy(new Error("the server kept the connection open")));
    const chunks = [];
    socket.on("data", (chunk) => chunks.push(chunk));
    socket.on("error", fail);
    socket.on("close", () => done(parseAnswers(Buffer.concat(chunks))));
  });
}
function parseAnswers(bytes) {
  const answers = [];
  let at = 0;
  while (at < bytes.length) {
    const end = bytes.indexOf("\r\n\r\n", at);
    if (end < 0) break;
    const [statusLine, ...lines] = bytes.subarray(at, end).toString("latin1").split("\r\n");
    const headers = {};
    for (const line of lines) {
      const colon = line.indexOf(":");
      headers[line.slice(0, colon).toLowerCase()] = line.slice(colon + 1).trim();
    }
    const length = Number(headers["content-length"] ?? 0);
    const status = Number(statusLine.split(" ")[1]);
    const bodyLength = status === 304 ? 0 : length;
    answers.push({ status, headers, body: bytes.subarray(end + 4, end + 4 + bodyLength) });
    at = end + 4 + bodyLength;
  }
  return answers;
}
// One request; headers given as null are left out, an array is sent once
// for each value.
function get(path, headers = {}, method = "GET") {
  const lines = Object.entries({ Host: `127.0.0.1:${port}`, Connection: "close", ...headers })
    .filter(([, value]) => value !== null)
    .flatMap(([name, value]) => [value].flat().map((one) => `${name}: ${one}\r\n`)).join("");
  return exchange(`${method} ${path} HTTP/1.1\r\n${lines}\r\n`).then((answers) => answers[0]);
}

describe("what is served", () => {
  test("a link to a file outside the folder is not found; one inside is served", async () => {
    assert.equal((await get("/secret.html")).status, 404);
    const inside = await get("/worker-link.js");
    assert.equal(inside.status, 200);
    assert.match(inside.body.toString(), /the worker/);
  });
  test("a path that climbs out of the folder is not found", async () => {
    for (const path of ["/../secret.txt", "/%2e%2e/secret.txt", "/..%2fsecret.txt"]) {
      assert.equal((await get(path)).status, 404, path);
    }
  });
  test("a target starting with // is a path, not a host", async () => {
    const answer = await get("//sw.js");
    assert.equal(answer.status, 200);
    assert.match(answer.headers["content-type"], /^text\/javascript/);
    assert.match(answer.body.toString(), /the worker/);
  });
  test("a target that is no path is refused", async () => {
    assert.equal((await get("sw.js")).status, 400);
    assert.equal((await get("/%zz")).status, 400);
    assert.equal((await get("/a%00b")).status, 400);
  });
});

describe("whom it answers", () => {
  test("the Host header must name this machine, with any port", async () => {
    for (const host of [`127.0.0.1:${port}`, `localhost:${port}`, `LOCALHOST:${port}`, `[::1]:${port}`, "127.0.0.1",
                        "localhost:9000", `127.0.0.1:${port + 1}`, "[::1]:1", "localhost.", `LocalHost.:${port}`]) {
      assert.equal((await get("/", { Host: host })).status, 200, host);
    }
    for (const host of ["evil.example", `evil.example:${port}`, `127.0.0.1.evil.example:${port}`, `localhost.evil.example`,
                        `127.0.0.2:${port}`, `localhost:${port}x`, "localhost:99999", "[::2]:80", "", "localhost..",
                        "127.0.0.1.", "evil.example."]) {
      assert.equal((await get("/", { Host: host })).status, 421, JSON.stringify(host));
    }
  });
  test("a target written whole names the host in place of the Host header", async () => {
    for (const target of [`http://localhost:${port}/sw.js`, `HTTP://127.0.0.1/sw.js`, `http://[::1]:1/sw.js?x=1`]) {
      const answer = await get(target);
      assert.equal(answer.status, 200, target);
      assert.match(answer.body.toString(), /the worker/, target);
    }
    assert.match((await get(`http://localhost:${port}`)).body.toString(), /<p>page<\/p>/);
    for (const target of ["http://evil.example/sw.js", `http://127.0.0.1.evil.example:${port}/`, `http://user@localhost/`]) {
      assert.equal((await get(target)).status, 421, target);
    }
    assert.equal((await get(`http://localhost:${port}/%zz`)).status, 400);
    assert.equal((await get(`http://localhost:${port}/../secret.txt`)).status, 404);
  });
  test("a request with no Host, or two, gets 400", async () => {
    assert.equal((await get("/", { Host: null })).status, 400);
    assert.equal((await exchange("GET / HTTP/1.0\r\n\r\n"))[0].status, 400);
    assert.equal((await get("/", { Host: [`127.0.0.1:${port}`, `127.0.0.1:${port}`] })).status, 400);
    assert.equal((await get("/", { Host: [`127.0.0.1:${port}`, "evil.example"] })).status, 400);
  });
  test("through a forwarded port (a TCP proxy on another port) the page is served", async () => {
    const proxy = createTcpServer((client) => {
      const upstream = connect(port, "127.0.0.1");
      client.pipe(upstream).pipe(client);
      upstream.on("error", () => client.destroy());
      client.on("error", () => upstream.destroy());
    });
    await new Promise((done) => proxy.listen(0, "127.0.0.1", done));
    try {
      for (const name of ["127.0.0.1", "localhost"]) {
        // Node's client names the proxy's port in Host, as a browser would.
        const { status, body } = await new Promise((done, fail) => {
          httpGet({ host: "127.0.0.1", port: proxy.address().port, path: "/", headers: name === "localhost" ?
            { Host: `localhost:${proxy.address().port}` } : {} }, (response) => {
            const chunks = [];
            response.on("data", (chunk) => chunks.push(chunk));
            response.on("end", () => done({ status: response.statusCode, body: Buffer.concat(chunks).toString() }));
          }).on("error", fail);
        });
        assert.equal(status, 200, name);
        assert.match(body, /<p>page<\/p>/, name);
      }
    } finally {
      proxy.close();
    }
  });
  test("only GET and HEAD; CONNECT gets an answer too", async () => {
    for (const method of ["POST", "DELETE", "OPTIONS"]) {
      const refused = await get("/", {}, method);
      assert.equal(refused.status, 405, method);
      assert.equal(refused.headers.allow, "GET, HEAD", method);
    }
    const [tunnel] = await exchange(`CONNECT 127.0.0.1:${port} HTTP/1.1\r\nHost: 127.0.0.1:${port}\r\n\r\n`);
    assert.equal(tunnel?.status, 405);
    assert.equal(tunnel.headers.allow, "GET, HEAD");
    const head = await get("/sw.js", {}, "HEAD");
    assert.equal(head.status, 200);
    assert.equal(head.body.length, 0);
  });
});

describe("encoding and revalidation", () => {
  const cases = [
    ["gzip", true], ["gzip;q=0", false], ["gzip; q=0.0", false], ["GZIP;Q=0.5", true], ["br, gzip;q=0.1", true],
    ["*", true], ["*;q=0", false], ["gzip;q=0, *", false], ["identity", false], ["", false],
  ];
  for (const [acceptEncoding, gzip] of cases) {
    test(`Accept-Encoding "${acceptEncoding}" ${gzip ? "gets" : "gets no"} gzip`, async () => {
      const answer = await get("/sw.js", { "Accept-Encoding": acceptEncoding });
      assert.equal(answer.status, 200);
      assert.equal(answer.headers["content-encoding"] === "gzip", gzip);
    });
  }
  test("If-None-Match as a list, a weak tag or * gets 304; another tag 200", async () => {
    const first = await get("/sw.js");
    const tag = first.headers.etag;
    assert.match(tag, /^"[^"]+"$/);
    for (const header of [tag, `W/${tag}`, `"other", ${tag}`, `"other",W/${tag} , "more"`, "*"]) {
      assert.equal((await get("/sw.js", { "If-None-Match": header })).status, 304, header);
    }
    assert.equal((await get("/sw.js", { "If-None-Match": '"other", W/"another"' })).status, 200);
  });
});

describe("content", () => {
  // A file replaced by another of the same size and time, as cp -p, rsync -t
  // or tar leave it, is served new, gzipped or not, under a new tag.
  test("a same-size, same-time replacement is served new, gzipped too", async () => {
    const file = join(folder, "replaced.js");
    const oldBody = "// old\n".repeat(200), newBody = "// new\n".repeat(200);
    const time = Math.floor(Date.now() / 1000) - 60;
    writeFileSync(file, oldBody);
    utimesSync(file, time, time);
    const before = { plain: await get("/replaced.js"), gzip: await get("/replaced.js", { "Accept-Encoding": "gzip" }) };
    writeFileSync(file, newBody);
    utimesSync(file, time, time);
    assert.equal(statSync(file).mtimeMs, time * 1000);
    const plain = await get("/replaced.js");
    assert.equal(plain.body.toString(), newBody);
    assert.notEqual(plain.headers.etag, before.plain.headers.etag);
    const gzip = await get("/replaced.js", { "Accept-Encoding": "gzip" });
    assert.equal(gzip.headers["content-encoding"], "gzip");
    assert.equal(gunzipSync(gzip.body).toString(), newBody);
    assert.notEqual(gzip.headers.etag, before.gzip.headers.etag);
    for (const [name, answer] of Object.entries(before)) {
      const revalidated = await get("/replaced.js", { "If-None-Match": answer.headers.etag, "Accept-Encoding": name === "gzip" ? "gzip" : null });
      assert.equal(revalidated.status, 200, `the old ${name} tag no longer matches`);
    }
  });
});

describe("connections", () => {
  test("a pipelined good request followed by a malformed one gets 200, then 400", async () => {
    const good = `GET /sw.js HTTP/1.1\r\nHost: 127.0.0.1:${port}\r\n\r\n`;
    const answers = await exchange(`${good}${good}BAD REQUEST LINE\r\n\r\n`);
    assert.deepEqual(answers.map((answer) => answer.status), [200, 200, 400]);
    assert.match(answers[0].body.toString(), /the worker/);
  });
  test("the server goes on after a malformed request", async () => {
    await exchange("\x00\x01 nonsense\r\n\r\n");
    assert.equal((await get("/")).status, 200);
  });
  test(`a connection ends after ${maxRequestsPerConnection} requests, the last answer saying so`, async () => {
    const one = `GET /icon.png HTTP/1.1\r\nHost: 127.0.0.1:${port}\r\n\r\n`;
    const answers = await exchange(one.repeat(maxRequestsPerConnection + 50));
    assert.equal(answers.length, maxRequestsPerConnection);
    assert.ok(answers.every((answer) => answer.status === 200));
    assert.equal(answers.at(-1).headers.connection, "close");
    assert.notEqual(answers.at(-2).headers.connection, "close");
  });
});

// The server in a process of its own, so that its memory is its own: four
// connections pipeline requests for a 1 MB file as fast as the server takes
// them and never read. The server stops reading each while its answer is
// unsent, so the requests stop going in and its memory stays within a few
// files of where it was. (Without the push-back it reads tens of thousands
// of requests a second and grows by gigabytes.)
describe("a client that sends and never reads", () => {
  const serveScript = fileURLToPath(new URL("../../tools/web/serve.mjs", import.meta.url));
  const rssOf = (pid) => Number(/VmRSS:\s+(\d+) kB/.exec(readFileSync(`/proc/${pid}/status`, "utf8"))[1]) * 1024;
  const boundBytes = 64 * 1024 * 1024;

  test("is pushed back: the server's memory stays flat", async (t) => {
    writeFileSync(join(folder, "big.bin"), randomBytes(1024 * 1024));
    const child = spawn(process.execPath, [serveScript, folder, "0"], { stdio: ["ignore", "pipe", "inherit"] });
    const sockets = [];
    try {
      const childPort = await new Promise((done, fail) => {
        let out = "";
        child.stdout.on("data", (chunk) => {
          out += chunk;
          const match = /127\.0\.0\.1:(\d+)/.exec(out);
          if (match) done(Number(match[1]));
        });
        child.on("exit", (code) => fail(new Error(`the server ended (${code})`)));
      });
      const request = `GET /big.bin HTTP/1.1\r\nHost: 127.0.0.1:${childPort}\r\n\r\n`;
      // Settled first: the file served once whole on each connection's way.
      for (let i = 0; i < 4; i++) {
        await new Promise((done, fail) => httpGet(`http://127.0.0.1:${childPort}/big.bin`, (r) => r.resume().on("end", done)).on("error", fail));
      }
      const before = rssOf(child.pid);
      let peak = before;
      // Each connection writes until the server stops taking its requests:
      // a write that stays unflushed for a second, or 500,000 requests (32 MB,
      // more than the system's socket buffers hold) taken, which a server that
      // reads everything takes in a few seconds.
      const chunk = request.repeat(1000);
      const flood = () => new Promise((done, fail) => {
        const socket = connect(childPort, "127.0.0.1");
        sockets.push(socket);
        socket.pause();  // never reads
        socket.on("error", fail);
        let written = 0;
        const more = () => {
          peak = Math.max(peak, rssOf(child.pid));
          if (peak - before > boundBytes || written >= 500) { done(written); return; }
          written++;
          if (socket.write(chunk)) { setImmediate(more); return; }
          const stalled = setTimeout(() => done(written), 1000);
          socket.once("drain", () => { clearTimeout(stalled); more(); });
        };
        socket.on("connect", more);
      });
      const taken = await Promise.all([flood(), flood(), flood(), flood()]);
      peak = Math.max(peak, rssOf(child.pid));
      assert.ok(peak - before <= boundBytes,
                `the server grew by ${((peak - before) / 1048576).toFixed(1)} MB (from ${(before / 1048576).toFixed(1)} MB), ` +
                `the connections took ${taken.map((n) => n * 1000).join(", ")} requests`);
      t.diagnostic(`grew by ${((peak - before) / 1048576).toFixed(1)} MB; requests taken: ${taken.map((n) => n * 1000).join(", ")}`);
      assert.ok(taken.every((n) => n < 500), `every connection was pushed back (${taken.join(", ")} thousand requests taken)`);
      // And it goes on answering others.
      const status = await new Promise((done, fail) => httpGet(`http://127.0.0.1:${childPort}/`, (r) => { r.resume(); done(r.statusCode); }).on("error", fail));
      assert.equal(status, 200);
    } finally {
      for (const socket of sockets) socket.destroy();
      child.kill();
    }
  });
});

describe("headers on every answer", () => {
  const requests = [
    ["a page", () => get("/")],
    ["a script", () => get("/sw.js")],
    ["a revalidation", async () => get("/sw.js", { "If-None-Match": (await get("/sw.js")).headers.etag })],
    ["an image", () => get("/icon.png")],
    ["not found", () => get("/nothing.png")],
    ["a wrong host", () => get("/", { Host: "evil.example" })],
    ["a wrong method", () => get("/", {}, "DELETE")],
    ["a bad target", () => get("/%zz")],
    ["an unparsable request", () => exchange("BAD\r\n\r\n").then((answers) => answers[0])],
    ["no Host", () => get("/", { Host: null })],
    ["two Hosts", () => get("/", { Host: [`127.0.0.1:${port}`, `localhost:${port}`] })],
    ["CONNECT", () => exchange(`CONNECT 127.0.0.1:${port} HTTP/1.1\r\nHost: 127.0.0.1:${port}\r\n\r\n`).then((answers) => answers[0])],
  ];
  for (const [name, send] of requests) {
    test(name, async () => {
      const { status, headers } = await send();
      if (status !== 304) assert.ok(headers["content-type"], `${name} (${status}) has a Content-Type`);
      assert.equal(headers["x-content-type-options"], "nosniff");
      assert.equal(headers["referrer-policy"], "no-referrer");
      assert.equal(headers["cross-origin-resource-policy"], "same-origin");
      const policy = headers["content-security-policy"] ?? "";
      assert.match(policy, /^default-src 'none';/);
      assert.match(policy, /frame-ancestors 'none'/);
      assert.doesNotMatch(policy, /'unsafe-inline'|'unsafe-eval'|\*|https?:|data:/);
      // A page and a script (a worker runs under its script's policy) may
      // run their own code and WebAssembly; anything else may do nothing.
      if (/^text\/(html|javascript)/.test(headers["content-type"] ?? "")) {
        assert.match(policy, /script-src 'self' 'wasm-unsafe-eval'/);
        assert.match(policy, /connect-src 'self'/);
      } else {
        assert.equal(policy, "default-src 'none'; frame-ancestors 'none'");
      }
    });
  }
  test("a page's inline script and style are allowed by their digests, and nothing else inline", async () => {
    const policy = (await get("/")).headers["content-security-policy"];
    const { createHash } = await import("node:crypto");
    const digest = (text) => `'sha256-${createHash("sha256").update(text).digest("base64")}'`;
    assert.match(policy, new RegExp(`script-src [^;]*${digest("let x = 1;").replace(/[+/=]/g, "\\$&")}`));
    assert.match(policy, new RegExp(`style-src [^;]*${digest("p{}").replace(/[+/=]/g, "\\$&")}`));
    assert.equal(policy.match(/'sha256-/g).length, 2);
  });
});
