// A static file server for the built page folder, on 127.0.0.1 only, with
// Node's built-ins alone: a tool for trying the page, not one of its files.
//
//   node serve.mjs FOLDER [PORT]      (PORT 0: any free one; default 8080)
//
// It prints the page's address once it listens. It serves the files of its
// folder and nothing else: a file whose real path (links followed) lies
// outside the folder is not found. It answers only requests addressed to
// this machine by name (the Host header, or a target written whole, names
// 127.0.0.1, localhost or [::1], with any port, so a forwarded port or a
// proxy in front of it works), so a page on another site that rebinds its
// name to this machine reads nothing; a request with no Host or two gets
// 400. Files are served
// with ordinary caching (an ETag made from the content, revalidated on
// every use: the page's file names carry no version) and gzip where the
// browser accepts it. A request it cannot read gets 400 and the server goes
// on, after answering what came before it on the connection; a port it
// cannot listen on ends it with one line and status 1.
//
// A connection's requests are answered one at a time, in order, and the
// connection is not read while an answer is unsent: a client that sends and
// never reads holds one file's answer and the requests of one read, not a
// queue that grows. A connection ends after maxRequestsPerConnection.
import { createServer } from "node:http";
import { readFile, realpath, stat } from "node:fs/promises";
import { createHash } from "node:crypto";
import { gzipSync } from "node:zlib";
import { extname, join, normalize, resolve, sep } from "node:path";
import { pathToFileURL } from "node:url";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".webmanifest": "application/manifest+json; charset=utf-8",
  ".json": "application/json; charset=utf-8",
  ".png": "image/png",
  ".ico": "image/x-icon",
  ".svg": "image/svg+xml",
};
// Already compressed formats gain nothing from gzip.
const compressible = new Set([".html", ".js", ".mjs", ".wasm", ".webmanifest", ".json", ".svg", ".ico"]);

// What the page may do: run its own scripts and WebAssembly, use its own
// styles, images, manifest and worker, talk to this server; nothing else,
// and no other site may frame it. A page's inline scripts and styles are
// allowed by their digests, taken from the page as served.
function SecurityPolicy(inlineScripts, inlineStyles) {
  const digests = (blocks) => blocks.map((text) => ` 'sha256-${createHash("sha256").update(text).digest("base64")}'`).join("");
  return `default-src 'none'; script-src 'self' 'wasm-unsafe-eval'${digests(inlineScripts)}; ` +
    `style-src 'self'${digests(inlineStyles)}; img-src 'self'; connect-src 'self'; manifest-src 'self'; ` +
    "worker-src 'self'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'";
}
function InlineBlocks(html, tag) {
  const blocks = [];
  const pattern = new RegExp(`<${tag}(\\s[^>]*)?>([\\s\\S]*?)</${tag}>`, "gi");
  for (const match of html.matchAll(pattern)) {
    if (!/\ssrc\s*=/i.test(match[1] ?? "")) blocks.push(match[2]);
  }
  return blocks;
}

// What a script may do when it runs as a worker (a script the page loads
// runs under the page's policy, whatever its own answer says): run its own
// code and WebAssembly and talk to this server. A worker has no styles,
// images, manifest, forms or base address to allow.
const scriptPolicy = "default-src 'none'; script-src 'self' 'wasm-unsafe-eval'; connect-src 'self'; frame-ancestors 'none'";

// What anything else may do when opened on its own (an image, the
// WebAssembly, an error): nothing.
const nothingPolicy = "default-src 'none'; frame-ancestors 'none'";

// Headers every answer carries, a file's or an error's.
function CommonHeaders(policy = nothingPolicy) {
  return {
    "X-Content-Type-Options": "nosniff",
    "Content-Security-Policy": policy,
    "Referrer-Policy": "no-referrer",
    "Cross-Origin-Resource-Policy": "same-origin",
  };
}

// The path of a request inside the folder; null when the request target is
// malformed (not a path, bad percent-encoding, a NUL byte). A target is a
// path even when it starts with "//", which a URL parser would read as a host.
export function RequestedPath(target) {
  if (typeof target !== "string" || !target.startsWith("/")) return null;
  try {
    const path = decodeURIComponent(new URL(`http://server${target}`).pathname);
    return path.includes("\0") ? null : path;
  } catch {
    return null;
  }
}

// Whether an Accept-Encoding header lets gzip be sent: named with a q above
// 0, or "*" above 0 with gzip not named.
export function AcceptsGzip(header) {
  let gzip = null, any = null;
  for (const part of (header ?? "").split(",")) {
    const [coding, ...parameters] = part.split(";").map((text) => text.trim().toLowerCase());
    if (!coding) continue;
    let q = 1;
    for (const parameter of parameters) {
      const match = /^q\s*=\s*([0-9.]+)$/.exec(parameter);
      if (match) q = Number(match[1]);
    }
    if (coding === "gzip" || coding === "x-gzip") gzip = Math.max(gzip ?? 0, q);
    else if (coding === "*") any = q;
  }
  return gzip !== null ? gzip > 0 : any !== null && any > 0;
}

// If-None-Match against a file's tag: a list of tags, or "*", compared
// weakly (W/"x" matches "x").
export function TagMatches(header, tag) {
  if (!header) return false;
  if (header.trim() === "*") return true;
  const opaque = (text) => text.trim().replace(/^W\//, "");
  return header.split(",").some((part) => opaque(part) === opaque(tag));
}

// Whether a Host value names this machine: its loopback address or
// localhost (written whole as "localhost." too), with any port or none. The
// port is not checked: a forwarded port (ssh -L, a container's published
// port, a proxy) names another one, and a page that rebinds its own name to
// this machine still sends that name.
function HostNamesUs(host) {
  const match = /^(127\.0\.0\.1|localhost\.?|\[::1\])(:\d{1,5})?$/i.exec(host ?? "");
  return match !== null && (match[2] === undefined || Number(match[2].slice(1)) <= 65535);
}

// How many Host headers a request carries.
function HostCount(rawHeaders) {
  let count = 0;
  for (let i = 0; i < rawHeaders.length; i += 2) if (rawHeaders[i].toLowerCase() === "host") count++;
  return count;
}

// An answer written straight to a connection Node's HTTP layer no longer
// answers on (a request it cannot parse, CONNECT), with every header the
// other answers carry; the connection then closes.
function RawAnswer(socket, status, reason, text, extra = {}) {
  const body = `${text}\n`;
  const headers = Object.entries({ ...CommonHeaders(), "Content-Type": "text/plain; charset=utf-8",
                                   "Content-Length": Buffer.byteLength(body), ...extra, Connection: "close" })
    .map(([name, value]) => `${name}: ${value}\r\n`).join("");
  if (socket.writable) socket.end(`HTTP/1.1 ${status} ${reason}\r\n${headers}\r\n${body}`);
  else socket.destroy();
}

// A digest of a file's content, for its ETag and its gzip cache: a file
// replaced by another of the same size and time is told apart.
function ContentTag(body) {
  return createHash("sha256").update(body).digest("base64url").slice(0, 16);
}

export const maxRequestsPerConnection = 100;

export function startServer(rootFolder, listenPort) {
  const gzipped = new Map();  // file → { tag, body }, made once per content of a file
  let root = null;  // the folder's real path, once it listens

  function Refuse(response, status, text, extra = {}) {
    const body = `${text}\n`;
    response.writeHead(status, {
      ...CommonHeaders(),
      "Content-Type": "text/plain; charset=utf-8",
      "Content-Length": Buffer.byteLength(body),
      ...extra,
    });
    response.end(body);
  }

  async function Answer(request, response) {
    if (HostCount(request.rawHeaders) !== 1) {
      Refuse(response, 400, "A request names its host once.");
      return;
    }
    // A target written whole (http://host/path, as clients write it to a
    // proxy) names the host itself, in place of the Host header.
    const whole = /^http:\/\/([^/?#]*)(.*)$/i.exec(request.url ?? "");
    if (!HostNamesUs(whole ? whole[1] : request.headers.host)) {
      Refuse(response, 421, "This server answers only for this machine's own names.");
      return;
    }
    if (request.method !== "GET" && request.method !== "HEAD") {
      Refuse(response, 405, "Only GET and HEAD.", { Allow: "GET, HEAD" });
      return;
    }
    const path = RequestedPath(whole ? `/${whole[2].replace(/^\//, "")}` : request.url);
    if (path === null) {
      Refuse(response, 400, "Bad request.");
      return;
    }
    const asked = normalize(join(root, path.endsWith("/") ? path + "index.html" : path));
    // Nothing outside the served folder, by name or through a link.
    let file = null, info = null;
    if (asked.startsWith(root + sep)) {
      try {
        file = await realpath(asked);
        info = await stat(file);
      } catch {
        info = null;
      }
    }
    if (!info || !info.isFile() || !file.startsWith(root + sep)) {
      Refuse(response, 404, "Not found.");
      return;
    }
    const extension = extname(asked);
    const useGzip = compressible.has(extension) && AcceptsGzip(request.headers["accept-encoding"]);
    let body = await readFile(file);
    const tag = `"${ContentTag(body)}${useGzip ? "-gz" : ""}"`;
    const html = extension === ".html" ? body.toString("utf8") : null;
    const headers = {
      // The page's policy for the page, a worker's for scripts (the
      // service worker runs under its script's).
      ...CommonHeaders(html !== null ? SecurityPolicy(InlineBlocks(html, "script"), InlineBlocks(html, "style"))
        : /\.m?js$/.test(extension) ? scriptPolicy : nothingPolicy),
      "Content-Type": types[extension] ?? "application/octet-stream",
      "Cache-Control": "no-cache",
      // The tag alone revalidates: a date beside it would only add bytes
      // to every answer, and a rebuilt file of the same content is the same.
      ETag: tag,
    };
    if (compressible.has(extension)) headers.Vary = "Accept-Encoding";
    if (TagMatches(request.headers["if-none-match"], tag)) {
      response.writeHead(304, headers).end();
      return;
    }
    if (useGzip) {
      let cached = gzipped.get(file);
      if (!cached || cached.tag !== tag) {
        cached = { tag, body: gzipSync(body, { level: 9 }) };
        gzipped.set(file, cached);
      }
      body = cached.body;
      headers["Content-Encoding"] = "gzip";
    }
    headers["Content-Length"] = body.length;
    response.writeHead(200, headers);
    response.end(request.method === "HEAD" ? undefined : body);
  }

  // A connection's requests, answered one at a time in order. While one is
  // being answered the connection is not read: so a client that pipelines
  // and never reads is pushed back by its own unsent answer. A request Node
  // cannot parse gets its 400 after the answers before it.
  function ConnectionOf(socket) {
    if (!socket.answers) {
      socket.answers = { waiting: [], busy: false, count: 0, refuseWhenDone: null };
      // Node's HTTP layer resumes a connection as it finishes an answer;
      // one held back here stays held until its answers are out.
      const resume = socket.resume;
      socket.resume = function () {
        return this.answers.busy ? this : resume.call(this);
      };
    }
    return socket.answers;
  }
  function AnswerNext(socket) {
    const answers = socket.answers;
    const next = answers.waiting.shift();
    if (!next) {
      answers.busy = false;
      if (answers.refuseWhenDone) answers.refuseWhenDone();
      else socket.resume();
      return;
    }
    answers.busy = true;
    socket.pause();
    const [request, response] = next;
    response.once("close", () => AnswerNext(socket));
    Answer(request, response).catch(() => {
      if (!response.headersSent) Refuse(response, 500, "Internal error.");
      else response.end();
    });
  }
  const server = createServer({ requireHostHeader: false }, (request, response) => {
    const socket = request.socket;
    const answers = ConnectionOf(socket);
    answers.count++;
    // Past the cap the connection closes after its last answer; what else
    // came on it goes unanswered.
    if (answers.count > maxRequestsPerConnection) return;
    if (answers.count === maxRequestsPerConnection) response.setHeader("Connection", "close");
    answers.waiting.push([request, response]);
    if (!answers.busy) AnswerNext(socket);
  });
  server.on("clientError", (error, socket) => {
    const refuse = () => RawAnswer(socket, 400, "Bad Request", "Bad request.");
    const answers = socket.answers;
    if (answers && (answers.busy || answers.waiting.length > 0)) answers.refuseWhenDone = refuse;
    else refuse();
  });
  // CONNECT asks for a tunnel, which this server never makes.
  server.on("connect", (request, socket) => {
    RawAnswer(socket, 405, "Method Not Allowed", "Only GET and HEAD.", { Allow: "GET, HEAD" });
  });
  return new Promise((done, fail) => {
    server.once("error", fail);
    realpath(rootFolder).then((real) => {
      root = real;
      server.listen(listenPort, "127.0.0.1", () => {
        server.off("error", fail);
        done(server);
      });
    }, fail);
  });
}

function Fail(line) {
  console.error(`serve: ${line}`);
  process.exit(1);
}

if (process.argv[1] && import.meta.url === pathToFileURL(resolve(process.argv[1])).href) {
  const folder = process.argv[2];
  const portText = process.argv[3] ?? "8080";
  if (!folder) Fail("usage: node serve.mjs FOLDER [PORT]");
  if (!/^\d{1,5}$/.test(portText) || Number(portText) > 65535) Fail(`"${portText}" is not a port (0 to 65535)`);
  const port = Number(portText);
  try {
    if (!(await stat(folder)).isDirectory()) Fail(`${folder} is not a folder`);
  } catch {
    Fail(`no folder ${folder} (build the page first: ./scripts/web)`);
  }
  try {
    const server = await startServer(folder, port);
    console.log(`Open the page at: http://127.0.0.1:${server.address().port}/`);
  } catch (error) {
    if (error.code === "EADDRINUSE") Fail(`port ${port} is already in use; give another one: ./scripts/web PORT`);
    if (error.code === "EACCES") Fail(`no permission to listen on port ${port}; give one above 1023`);
    Fail(`cannot listen on 127.0.0.1:${port}: ${error.message}`);
  }
}
