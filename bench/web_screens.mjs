// The page in full screen on large screens, in Chromium: the menu's idle cost and the solar
// sweep's pace with the picture filling the screen (sharp scaling drawn by the page) and with exact
// pixels (the largest whole factor, scaled by the browser). Idle: the main thread's busy time at
// the menu over 10 s, as a share of one CPU; sweep: the program's steps per second over 10 s at
// latitude 0 (every step presents once), the canvas frames per second and the main thread's share;
// and for both the whole browser's CPU (all its processes, from /proc), as a share of one CPU.
// Usage: node bench/web_screens.mjs SITE
//
// Measured on 2026-12-25 (Chromium 156 headless, Release web build, the machine's load 15 to 20,
// so the idle figures are within their noise of each other), 10 s each:
//   screen     scaling               idle: main / browser   sweep: steps/s  frames/s  main  browser
//   1920x1080  fill  1440x1080 page    2.68 % / 4.8 %          60.01        60.01   31.4 %  43.1 %
//   1920x1080  exact 1280x960          1.89 % / 3.3 %          60.00        59.70   22.8 %  52.1 %
//   3840x2160  fill  2880x2160 page    2.79 % / 5.6 %          60.02        60.02   35.2 %  46.7 %
//   3840x2160  exact 2560x1920         1.87 % / 5.3 %          60.01        59.71   22.5 %  96.8 %
// The page's own scaling at the menu: 19 frames in 10 s, 24 ms of drawing in all (0.24 % of a
// CPU); the browser's scaling of a 640 x 480 canvas to the whole factor costs it more in the
// sweep than the page's drawing of only what changed.
import { readdirSync, readFileSync } from "node:fs";
import { resolve } from "node:path";
import { sleep } from "../tests/web/drivers/common.mjs";
import { launchEngine, skipReason } from "../tests/web/drivers/index.mjs";
import { serveFolder } from "../tests/web/static_server.mjs";
import { countPresents, startSweep, sweepPace } from "./web_sweep.mjs";

const spanMs = 10000;
const site = resolve(process.argv[2] || "build-web/site");
const screens = [
  [1920, 1080],
  [3840, 2160],
];

const reason = skipReason("chromium");
if (reason) {
  console.log(`chromium: skipped, ${reason}`);
  process.exit(0);
}

// The CPU time in ms of this process's descendants (the browser's processes), from /proc.
function browserCpuMs() {
  const parents = new Map();
  const times = new Map();
  for (const entry of readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, "utf8");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      parents.set(Number(entry), Number(fields[1]));
      times.set(Number(entry), Number(fields[11]) + Number(fields[12]));
    } catch {
      // gone meanwhile
    }
  }
  const ticksPerSecond = 100;
  let ticks = 0;
  for (const [pid, time] of times) {
    for (let up = parents.get(pid); up !== undefined && up > 1; up = parents.get(up)) {
      if (up === process.pid) {
        ticks += time;
        break;
      }
    }
  }
  return (ticks * 1000) / ticksPerSecond;
}

// Busy shares (% of one CPU) over what `during` takes: the page's main thread, and all of the
// browser's processes together (where the browser scales a canvas, it does so off the main
// thread); and what `during` returns.
async function busyShare(page, during) {
  const before = await page.mainThreadMetrics();
  const cpuBefore = browserCpuMs();
  const started = Date.now();
  const result = await during();
  const after = await page.mainThreadMetrics();
  const elapsed = Date.now() - started;
  return {
    percent: ((after.taskMs - before.taskMs) / elapsed) * 100,
    browser: ((browserCpuMs() - cpuBefore) / elapsed) * 100,
    result,
  };
}

const server = await serveFolder(site);
const baseUrl = `http://127.0.0.1:${server.address().port}`;
const engine = await launchEngine("chromium");
try {
  for (const [width, height] of screens) {
    for (const scaling of ["fill", "exact"]) {
      const page = await engine.newPage({ width, height });
      await page.goto(`${baseUrl}/solvaren.html#scaling=${scaling}`);
      await page.waitFor(() => SolvardoPage.firstFrameMs !== null);
      await page.press("Alt+Enter");
      await page.waitFor(() => document.fullscreenElement !== null);
      await countPresents(page);
      await sleep(2000); // past the menu's tune
      const idle = await busyShare(page, () => sleep(spanMs));
      await startSweep(page);
      const sweep = await busyShare(page, () => sweepPace(page, spanMs));
      const fit = await page.evaluate(() => SolvardoPage.fit);
      console.log(
        `${width}x${height} ${scaling} (${fit.width}x${fit.height}${fit.sharp ? ", page-scaled" : ""}): ` +
          `idle: main thread ${idle.percent.toFixed(2)} %, browser ${idle.browser.toFixed(1)} %; ` +
          `sweep: ${sweep.result.steps.toFixed(2)} steps/s, ${sweep.result.frames.toFixed(2)} canvas ` +
          `frames/s, main thread ${sweep.percent.toFixed(1)} %, browser ${sweep.browser.toFixed(1)} %`,
      );
      const errors = await page.pageErrors();
      if (errors.length) console.log(`page errors: ${errors.join("; ")}`);
      await page.close();
    }
  }
} finally {
  await engine.close();
  server.close();
}
