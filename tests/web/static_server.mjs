// A small static file server for the web edition's folder, on the loopback interface only: for
// trying the pages (scripts/serve-web.sh) and for the browser test. A file's precompressed form
// beside it (`.br`, `.gz`) is sent where the browser accepts it. The server keeps a list of what
// it sent (`server.sent`), for the test that counts a visit's bytes.
import { createReadStream, existsSync, statSync } from "node:fs";
import { createServer } from "node:http";
import { extname, join, normalize, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";

const contentTypes = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm",
  ".webmanifest": "application/manifest+json",
  ".png": "image/png",
  ".ico": "image/x-icon",
};

// The encodings an Accept-Encoding header allows (those with a q of 0 refused).
export function acceptedEncodings(header = "") {
  const accepted = new Set();
  for (const part of header.split(",")) {
    const [name, ...parameters] = part.trim().toLowerCase().split(";");
    const q = parameters.map((p) => /^\s*q=([0-9.]+)\s*$/.exec(p)).find(Boolean);
    if (name && (!q || Number(q[1]) > 0)) accepted.add(name);
  }
  return accepted;
}

// The precompressed forms, best first.
const encodings = [
  { name: "br", suffix: ".br" },
  { name: "gzip", suffix: ".gz" },
];

// Serves `folder` on 127.0.0.1:`port` (0: any free port). Resolves to the server once it listens.
export function serveFolder(folder, port = 0) {
  const root = resolve(folder);
  // Each answered file: its path, its size, and the bytes of the form sent.
  const sent = [];
  const server = createServer((request, response) => {
    // A path that is no URL's, or whose %-escapes are not UTF-8, is answered, not thrown.
    let asked;
    let path;
    try {
      asked = new URL(request.url, "http://127.0.0.1").pathname;
      path = decodeURIComponent(asked);
    } catch {
      response.writeHead(400, { "Content-Type": "text/plain" });
      response.end("bad request\n");
      return;
    }
    if (path.endsWith("/")) path += "index.html";
    const file = normalize(join(root, path));
    let size = -1;
    try {
      if (file === root || file.startsWith(root + sep)) {
        const info = statSync(file);
        if (info.isFile()) size = info.size;
        else if (info.isDirectory() && !path.endsWith("/")) {
          // A folder asked for without its slash: its index, where relative links work.
          const query = request.url.includes("?") ? request.url.slice(request.url.indexOf("?")) : "";
          // One leading slash: never an address of another host ("//elsewhere").
          const location = `${asked.replace(/^\/+/, "/")}/${query}`;
          response.writeHead(301, { Location: location });
          response.end();
          return;
        }
      }
    } catch {
      size = -1;
    }
    if (size < 0 || (request.method !== "GET" && request.method !== "HEAD")) {
      response.writeHead(size < 0 ? 404 : 405, { "Content-Type": "text/plain" });
      response.end(size < 0 ? "not found\n" : "method not allowed\n");
      return;
    }
    const accepted = acceptedEncodings(request.headers["accept-encoding"]);
    const forms = encodings.filter((form) => existsSync(file + form.suffix));
    const form = forms.find((candidate) => accepted.has(candidate.name));
    const body = form ? file + form.suffix : file;
    const bodySize = form ? statSync(body).size : size;
    response.writeHead(200, {
      "Content-Type": contentTypes[extname(file)] || "application/octet-stream",
      "Content-Length": bodySize,
      "Cache-Control": "no-cache",
      ...(form ? { "Content-Encoding": form.name } : {}),
      ...(forms.length ? { Vary: "Accept-Encoding" } : {}),
    });
    if (request.method === "HEAD") {
      response.end();
      return;
    }
    sent.push({ path, size, bodySize });
    createReadStream(body).pipe(response);
  });
  server.sent = sent;
  return new Promise((done, failed) => {
    server.once("error", failed);
    server.listen(port, "127.0.0.1", () => done(server));
  });
}

// node static_server.mjs FOLDER [PORT]
if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [folder, port = "8080"] = process.argv.slice(2);
  if (!folder) {
    console.error("usage: node static_server.mjs FOLDER [PORT]");
    process.exit(2);
  }
  const server = await serveFolder(folder, Number(port));
  console.log(`serving ${resolve(folder)} on http://127.0.0.1:${server.address().port}/`);
}
