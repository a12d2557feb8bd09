// A static file server for the web page and the test's reference frames, on
// 127.0.0.1 only. Usage: node serve.mjs ROOT [PORT]  (PORT 0: any free one).
// It prints the address once it listens.
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";

const root = resolve(process.argv[2] ?? ".");
const port = Number(process.argv[3] ?? 8080);
const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm", ".png": "image/png" };

export function startServer(rootFolder, listenPort) {
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    const file = normalize(join(rootFolder, path === "/" ? "index.html" : path));
    // Nothing outside the served folder.
    if (file !== rootFolder && !file.startsWith(rootFolder + sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const body = await readFile(file);
      response.writeHead(200, { "Content-Type": types[extname(file)] ?? "application/octet-stream", "Cache-Control": "no-store" });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((done) => server.listen(listenPort, "127.0.0.1", () => done(server)));
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const server = await startServer(root, port);
  console.log(`http://127.0.0.1:${server.address().port}/`);
}
