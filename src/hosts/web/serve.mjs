// A static file server for the built page folder, on 127.0.0.1 only, with
// Node's built-ins alone.
//
//   node serve.mjs FOLDER [PORT]      (PORT 0: any free one; default 8080)
//
// It prints the page's address once it listens. It serves the files of its
// folder and nothing else: a file whose real path (links followed) lies
// outside the folder is not found. It answers only requests addressed to
// itself (the Host header names 127.0.0.1, localhost or [::1] with its port),
// so a page on another site that rebinds its name to this machine reads
// nothing. Files are served with ordinary caching (an ETag, revalidated on
// every use: the page's file names carry no version) and gzip where the
// browser accepts it. A request it cannot read gets 400 and the server goes
// on, after answering what came before it on the connection; a port it cannot
// listen on ends it with one line and status 1.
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
function SecurityPolicy(inlineScripts = [], inlineStyles = []) {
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

// The Host values that name this server: its loopback address or localhost,
// with its port (without it on port 80).
function HostNamesUs(host, port) {
  if (!host) return false;
  const names = ["127.0.0.1", "localhost", "[::1]"];
  const wanted = new Set(names.map((name) => `${name}:${port}`));
  if (port === 80) for (const name of names) wanted.add(name);
  return wanted.has(host.toLowerCase());
}

export function startServer(rootFolder, listenPort) {
  const gzipped = new Map();  // file → { tag, body }, made once per version of a file
  let root = null;  // the folder's real path, once it listens
  let port = 0;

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
    if (!HostNamesUs(request.headers.host, port)) {
      Refuse(response, 421, "This server answers only for its own address.");
      return;
    }
    if (request.method !== "GET" && request.method !== "HEAD") {
      Refuse(response, 405, "Only GET and HEAD.", { Allow: "GET, HEAD" });
      return;
    }
    const path = RequestedPath(request.url);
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
    const version = `${info.size.toString(36)}-${Math.floor(info.mtimeMs).toString(36)}`;
    const tag = `"${version}${useGzip ? "-gz" : ""}"`;
    let body = await readFile(file);
    const html = extension === ".html" ? body.toString("utf8") : null;
    const headers = {
      // The page's policy for the page and for scripts (the service worker
      // runs under its script's).
      ...CommonHeaders(html !== null ? SecurityPolicy(InlineBlocks(html, "script"), InlineBlocks(html, "style"))
        : /\.m?js$/.test(extension) ? SecurityPolicy() : nothingPolicy),
      "Content-Type": types[extension] ?? "application/octet-stream",
      "Cache-Control": "no-cache",
      ETag: tag,
      "Last-Modified": info.mtime.toUTCString(),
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

  // Answers on a connection go out in the order of its requests; a request
  // Node cannot parse gets its 400 after the answers before it.
  const server = createServer((request, response) => {
    const socket = request.socket;
    socket.answersDue = (socket.answersDue ?? 0) + 1;
    response.on("close", () => {
      socket.answersDue--;
      if (socket.answersDue === 0 && socket.refuseWhenDone) socket.refuseWhenDone();
    });
    Answer(request, response).catch(() => {
      if (!response.headersSent) Refuse(response, 500, "Internal error.");
      else response.end();
    });
  });
  server.on("clientError", (error, socket) => {
    const refuse = () => {
      const body = "Bad request.\n";
      const headers = Object.entries({ ...CommonHeaders(), "Content-Type": "text/plain; charset=utf-8",
                                       "Content-Length": body.length, Connection: "close" })
        .map(([name, value]) => `${name}: ${value}\r\n`).join("");
      if (socket.writable) socket.end(`HTTP/1.1 400 Bad Request\r\n${headers}\r\n${body}`);
      else socket.destroy();
    };
    if (socket.answersDue > 0) socket.refuseWhenDone = refuse;
    else refuse();
  });
  return new Promise((done, fail) => {
    server.once("error", fail);
    realpath(rootFolder).then((real) => {
      root = real;
      server.listen(listenPort, "127.0.0.1", () => {
        server.off("error", fail);
        port = server.address().port;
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
