// The page in full screen on large screens, in Chromium: the menu's idle cost and the solar
// sweep's pace with the picture filling the screen (sharp scaling drawn by the page) and with exact
// pixels (the largest whole factor, scaled by the browser). Idle: the main thread's busy time at
// the menu over 10 s, as a share of one CPU; sweep: the program's steps per second over 10 s at
// latitude 0 (every step presents once), the canvas frames per second and the main thread's share.
// Usage: node bench/web_screens.mjs SITE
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

// Main-thread busy share (% of one CPU) over spanMs, and what `during` returns.
async function busyShare(page, during) {
  const before = await page.mainThreadMetrics();
  const started = Date.now();
  const result = await during();
  const after = await page.mainThreadMetrics();
  return { percent: ((after.taskMs - before.taskMs) / (Date.now() - started)) * 100, result };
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
          `idle main thread ${idle.percent.toFixed(2)} %; sweep ${sweep.result.steps.toFixed(2)} steps/s, ` +
          `${sweep.result.frames.toFixed(2)} canvas frames/s, main thread ${sweep.percent.toFixed(1)} %`,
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
