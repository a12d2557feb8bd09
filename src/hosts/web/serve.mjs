// A static file server for the built page folder, on 127.0.0.1 only, with
// Node's built-ins alone.
//
//   node serve.mjs FOLDER [PORT]      (PORT 0: any free one; default 8080)
//
// It prints the page's address once it listens. Files are served with
// ordinary caching (an ETag, revalidated on every use: the page's file names
// carry no version) and gzip where the browser accepts it. A request it
// cannot read gets 400 and the server goes on; a port it cannot listen on
// ends it with one line and status 1.
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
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

// The path of a request inside the folder; null when the request is malformed
// (bad URL, bad percent-encoding, a NUL byte).
function RequestedPath(requestUrl) {
  try {
    const path = decodeURIComponent(new URL(requestUrl, "http://localhost").pathname);
    return path.includes("\0") ? null : path;
  } catch {
    return null;
  }
}

export function startServer(rootFolder, listenPort) {
  const root = resolve(rootFolder);
  const gzipped = new Map();  // file → { tag, body }, made once per version of a file

  async function Answer(request, response) {
    if (request.method !== "GET" && request.method !== "HEAD") {
      response.writeHead(405, { Allow: "GET, HEAD" }).end();
      return;
    }
    const path = RequestedPath(request.url);
    if (path === null) {
      response.writeHead(400).end();
      return;
    }
    const file = normalize(join(root, path.endsWith("/") ? path + "index.html" : path));
    // Nothing outside the served folder.
    if (!file.startsWith(root + sep)) {
      response.writeHead(404).end();
      return;
    }
    let info;
    try {
      info = await stat(file);
    } catch {
      info = null;
    }
    if (!info || !info.isFile()) {
      response.writeHead(404).end();
      return;
    }
    const extension = extname(file);
    const useGzip = compressible.has(extension) && /\bgzip\b/.test(request.headers["accept-encoding"] ?? "");
    const version = `${info.size.toString(36)}-${Math.floor(info.mtimeMs).toString(36)}`;
    const tag = `"${version}${useGzip ? "-gz" : ""}"`;
    const headers = {
      "Content-Type": types[extension] ?? "application/octet-stream",
      "Cache-Control": "no-cache",
      ETag: tag,
      "Last-Modified": info.mtime.toUTCString(),
      "X-Content-Type-Options": "nosniff",
    };
    if (compressible.has(extension)) headers.Vary = "Accept-Encoding";
    if (request.headers["if-none-match"] === tag) {
      response.writeHead(304, headers).end();
      return;
    }
    let body = await readFile(file);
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

  const server = createServer((request, response) => {
    Answer(request, response).catch(() => {
      if (!response.headersSent) response.writeHead(500);
      response.end();
    });
  });
  // A request Node cannot even parse: 400, and the connection closes.
  server.on("clientError", (error, socket) => {
    if (socket.writable) socket.end("HTTP/1.1 400 Bad Request\r\nConnection: close\r\nContent-Length: 0\r\n\r\n");
    else socket.destroy();
  });
  return new Promise((done, fail) => {
    server.once("error", fail);
    server.listen(listenPort, "127.0.0.1", () => {
      server.off("error", fail);
      done(server);
    });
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
