// The web page beside its floors, every figure a ratio to its reference from the same run:
// - first frame: the menu's, in fill and in exact pixels, beside a floor page that fetches,
//   compiles and starts the same program script and draws one frame (bench/floor-page.html),
//   each visit a fresh page, the three interleaved run by run (Chromium, localhost);
// - idle: the main thread's busy share at the menu beside the floor page waking as often as the
//   program does and blinking a cell, both open at once, medians over the same windows;
// - sweep: the main thread's busy share in fill beside exact pixels, both sweeping at once, at
//   latitudes 0 and 50, medians over the same windows;
// - pace: the sweep's steps (the program's waits) per second beside the display's 60, and its
//   presents that hand the page changed pixels beside its steps, at latitudes 0 and 50, in every
//   engine given.
// The window is 1300 x 1050 CSS px, where fill (1300 x 975 device pixels) is the program's sharp
// scaling and exact the browser's whole factor 2.
// Usage: node bench/web_page.mjs [SITE] [ENGINE...]   (SITE: build-web/site; engines: all three)
import { copyFileSync, cpSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { sleep } from "../tests/web/drivers/common.mjs";
import { serveFolder } from "../tests/web/static_server.mjs";
import { countPresents, eachEngine, startSweep, sweepPace } from "./web_sweep.mjs";

const site = resolve(process.argv[2] || "build-web/site");
const engineNames = process.argv.length > 3 ? process.argv.slice(3) : ["chromium", "firefox", "webkit"];
const viewport = { width: 1300, height: 1050 };
const visits = 9;
const windows = 7;
const windowMs = 2000;
const paceMs = 5000;

const root = mkdtempSync(join(tmpdir(), "solvardo-page-bench-"));
cpSync(site, root, { recursive: true });
copyFileSync(join(dirname(fileURLToPath(import.meta.url)), "floor-page.html"), join(root, "floor-page.html"));
const server = await serveFolder(root);
const base = `http://127.0.0.1:${server.address().port}`;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
function report(figure, value, reference, unit) {
  const ratio = value / reference;
  console.log(
    `${figure.padEnd(44)} ${value.toFixed(2).padStart(8)} ${unit.padEnd(3)} ` +
      `${reference.toFixed(2).padStart(8)} ${unit.padEnd(3)} ${ratio.toFixed(2).padStart(6)} x`,
  );
}

async function open(engine, path) {
  const page = await engine.newPage(viewport);
  await page.goto(`${base}/${path}`);
  return page;
}

// The busy share (% of one CPU) of each page's main thread over the same windows of time.
async function busyShares(pages) {
  const shares = pages.map(() => []);
  for (let window = 0; window < windows; window++) {
    const before = await Promise.all(pages.map((page) => page.mainThreadMetrics()));
    const started = Date.now();
    await sleep(windowMs);
    const after = await Promise.all(pages.map((page) => page.mainThreadMetrics()));
    const elapsed = Date.now() - started;
    pages.forEach((_, at) => shares[at].push(((after[at].taskMs - before[at].taskMs) / elapsed) * 100));
  }
  return shares.map(median);
}

async function firstFrames(engine) {
  const kinds = [
    ["fill", "solvaren.html#scaling=fill", () => window.SolvardoPage && SolvardoPage.firstFrameMs],
    ["exact", "solvaren.html#scaling=exact", () => window.SolvardoPage && SolvardoPage.firstFrameMs],
    ["floor", "floor-page.html#start", () => window.floor && floor.firstFrameMs],
  ];
  const times = { fill: [], exact: [], floor: [] };
  for (let visit = 0; visit < visits; visit++) {
    for (let turn = 0; turn < kinds.length; turn++) {
      const [name, path, ready] = kinds[(visit + turn) % kinds.length];
      const page = await open(engine, path);
      times[name].push(await page.waitFor(ready, { timeout: 60000 }));
      await page.close();
    }
  }
  const [fill, exact, floor] = [median(times.fill), median(times.exact), median(times.floor)];
  report("first frame, exact / floor page", exact, floor, "ms");
  report("first frame, fill / exact", fill, exact, "ms");
}

async function idle(engine) {
  const menu = await open(engine, "solvaren.html");
  await menu.waitFor(() => SolvardoPage.firstFrameMs !== null);
  await menu.evaluate(() => {
    const sleepFor = SolvardoPage.sleep;
    window.sleeps = 0;
    SolvardoPage.sleep = (ms, woken) => {
      window.sleeps += 1;
      return sleepFor(ms, woken);
    };
  });
  await sleep(2000); // past the menu's tune
  const counted = await menu.evaluate(() => [performance.now(), window.sleeps]);
  await sleep(4000);
  const now = await menu.evaluate(() => [performance.now(), window.sleeps]);
  const rate = ((now[1] - counted[1]) * 1000) / (now[0] - counted[0]);
  const floor = await open(engine, `floor-page.html#blink=${rate.toFixed(2)}`);
  await sleep(1000);
  const [page, reference] = await busyShares([menu, floor]);
  report(`idle main thread, menu / floor (${rate.toFixed(1)} wakes/s)`, page, reference, "%");
  await menu.close();
  await floor.close();
}

async function sweeps(engine) {
  for (const latitude of ["0", "50"]) {
    const pages = [];
    for (const scaling of ["fill", "exact"]) {
      const page = await open(engine, `solvaren.html#scaling=${scaling}`);
      await page.waitFor(() => SolvardoPage.firstFrameMs !== null);
      pages.push(page);
    }
    await Promise.all(pages.map((page) => startSweep(page, latitude)));
    const [fill, exact] = await busyShares(pages);
    report(`sweep main thread at ${latitude}, fill / exact`, fill, exact, "%");
    await Promise.all(pages.map((page) => page.close()));
  }
}

async function pace(engine, name) {
  for (const latitude of ["0", "50"]) {
    const page = await open(engine, "solvaren.html");
    await page.waitFor(() => SolvardoPage.firstFrameMs !== null);
    await countPresents(page);
    await startSweep(page, latitude);
    const { steps, waits } = await sweepPace(page, paceMs);
    report(`${name} steps at ${latitude} / 60`, waits, 60, "/s");
    report(`${name} presents sending pixels at ${latitude} / steps`, steps, waits, "/s");
    await page.close();
  }
}

console.log(`${"figure".padEnd(44)} ${"value".padStart(12)} ${"reference".padStart(12)}  ratio`);
try {
  await eachEngine(engineNames, async (engine, name) => {
    if (engine.features.mainThreadMetrics) {
      await firstFrames(engine);
      await idle(engine);
      await sweeps(engine);
    }
    await pace(engine, name);
  });
} finally {
  server.close();
  rmSync(root, { recursive: true, force: true });
}
