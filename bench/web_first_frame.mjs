// The English page's first frame (the menu) over a slow network, beside a page that fetches the
// same files, as the same bytes, and does nothing else: the network's floor for that page. Served
// twice: as the files alone without the program script's preload (as the folder was served
// before), and as now, precompressed where the browser accepts it and with the preload. Chromium
// throttles the network (DevTools' Network.emulateNetworkConditions) to 10 Mbit/s with 40 ms
// latency and to 1.6 Mbit/s with 150 ms; each figure is the median of `runs` fresh visits (empty
// cache, no service worker), the four kinds of visit interleaved run by run. The first frame on
// localhost beside a floor that also compiles and starts the program is bench/web_page.mjs's.
// Usage: node bench/web_first_frame.mjs [SITE]   (SITE: build-web/site)
import { cpSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { chromium } from "../tests/web/node_modules/playwright-core/index.mjs";
import { findProgram } from "../tests/web/drivers/common.mjs";
import { serveFolder } from "../tests/web/static_server.mjs";

const runs = 5;
const networks = [
  { name: "10 Mbit/s, 40 ms", bitsPerSecond: 10e6, latencyMs: 40 },
  { name: "1.6 Mbit/s, 150 ms", bitsPerSecond: 1.6e6, latencyMs: 150 },
];
const site = resolve(process.argv[2] || "build-web/site");

// The page that does nothing: fetches each file the English page loads, all at once, and notes
// when the last has come in.
function nothingPage(files) {
  return `<!DOCTYPE html><html lang="en"><head><meta charset="utf-8"><title>floor</title>
<link rel="icon" href="data:,"></head><body><script>
const files = ${JSON.stringify(files)};
Promise.all(files.map((file) => fetch(file).then((answer) => answer.arrayBuffer()))).then(() => {
  window.doneMs = performance.now();
});
</script></body></html>
`;
}

// The files the English page loads after itself.
function pageFiles(folder) {
  const html = readFileSync(join(folder, "solvaren.html"), "utf8");
  const named = new Set();
  for (const [, file] of html.matchAll(/(?:src|href|data-program)="([^":#]+)"/g)) named.add(file);
  return [...named];
}

// The two ways of serving: a copy of the folder as each has it.
function servedCopies(root) {
  const before = join(root, "before");
  const after = join(root, "after");
  cpSync(site, before, { recursive: true });
  cpSync(site, after, { recursive: true });
  for (const file of readdirSync(before))
    if (/\.(gz|br)$/.test(file)) rmSync(join(before, file));
  const page = join(before, "solvaren.html");
  writeFileSync(page, readFileSync(page, "utf8").replace(/<link rel="preload"[^>]*>\n/, ""));
  for (const folder of [before, after])
    writeFileSync(join(folder, "nothing.html"), nothingPage(pageFiles(folder)));
  return { before, after };
}

const pageReady = () => (window.SolvardoPage ? SolvardoPage.firstFrameMs : null);
const floorReady = () => window.doneMs;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function visit(browser, url, network, ready) {
  const context = await browser.newContext({ serviceWorkers: "block" });
  try {
    const page = await context.newPage();
    const session = await context.newCDPSession(page);
    await session.send("Network.enable");
    await session.send("Network.emulateNetworkConditions", {
      offline: false,
      latency: network.latencyMs,
      downloadThroughput: network.bitsPerSecond / 8,
      uploadThroughput: network.bitsPerSecond / 8,
    });
    await page.goto(url, { waitUntil: "commit" });
    await page.waitForFunction(ready, null, { timeout: 120000, polling: 20 });
    return await page.evaluate(ready);
  } finally {
    await context.close();
  }
}

const root = mkdtempSync(join(tmpdir(), "solvardo-first-frame-"));
servedCopies(root);
const server = await serveFolder(root);
const base = `http://127.0.0.1:${server.address().port}`;
const browser = await chromium.launch({
  executablePath: findProgram([process.env.CHROMIUM, "chromium", "chromium-browser"]),
  args: ["--disable-gpu", "--disable-background-networking", "--no-first-run"],
});
try {
  console.log(`first menu frame of solvaren.html, median of ${runs} visits (ms since navigation)`);
  console.log("network             serving  page  floor  page/floor  page - floor");
  for (const network of networks) {
    // The four kinds of visit take turns, each run in a turned order, so that a change in the
    // machine's load over the runs falls on all of them alike.
    const kinds = [];
    for (const served of ["before", "after"]) {
      kinds.push({ served, name: "page", file: "solvaren.html", ready: pageReady });
      kinds.push({ served, name: "floor", file: "nothing.html", ready: floorReady });
    }
    const times = new Map(kinds.map((kind) => [kind, []]));
    for (let run = 0; run < runs; run++) {
      for (let turn = 0; turn < kinds.length; turn++) {
        const kind = kinds[(run + turn) % kinds.length];
        times.get(kind).push(await visit(browser, `${base}/${kind.served}/${kind.file}`, network, kind.ready));
      }
    }
    const figures = {};
    for (const kind of kinds) figures[kind.served] = { ...figures[kind.served], [kind.name]: median(times.get(kind)) };
    for (const served of ["before", "after"]) {
      const { page: p, floor: f } = figures[served];
      const columns = [
        network.name.padEnd(19),
        served.padEnd(7),
        p.toFixed(0).padStart(5),
        f.toFixed(0).padStart(6),
        ` ${(p / f).toFixed(2).padStart(10)}`,
        ` ${(p - f).toFixed(0).padStart(12)}`,
      ];
      console.log(columns.join(" "));
    }
    const ratio = figures.after.page / figures.before.page;
    console.log(`${network.name.padEnd(19)} after/before: page ${ratio.toFixed(2)}`);
  }
} finally {
  await browser.close();
  server.close();
  rmSync(root, { recursive: true, force: true });
}
