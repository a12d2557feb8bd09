// The page's server against requests a browser, a careless deployment or a
// hostile page may send: it serves its folder and nothing else, answers only
// for its own address, reads "//" targets as paths, honours q=0, keeps
// pipelined answers in order, tags every answer with its type and the page's
// security headers, and revalidates by weak ETag lists.
//
//   node serve_test.mjs
import { connect } from "node:net";
import { mkdtempSync, rmSync, symlinkSync, writeFileSync, mkdirSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { startServer } from "../../src/hosts/web/serve.mjs";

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
function get(path, headers = {}, method = "GET") {
  const lines = Object.entries({ Host: `127.0.0.1:${port}`, Connection: "close", ...headers })
    .map(([name, value]) => `${name}: ${value}\r\n`).join("");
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
  test("the Host header must name this server", async () => {
    for (const host of [`127.0.0.1:${port}`, `localhost:${port}`, `LOCALHOST:${port}`, `[::1]:${port}`]) {
      assert.equal((await get("/", { Host: host })).status, 200, host);
    }
    for (const host of ["evil.example", `evil.example:${port}`, "127.0.0.1", `127.0.0.1:${port + 1}`]) {
      assert.equal((await get("/", { Host: host })).status, 421, host);
    }
  });
  test("only GET and HEAD", async () => {
    const post = await get("/", {}, "POST");
    assert.equal(post.status, 405);
    assert.equal(post.headers.allow, "GET, HEAD");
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
