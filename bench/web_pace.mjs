// The solar sweep's pace in the browser: opens the English page, starts the sweep at latitude 0
// (every step draws a path, so every step presents once) and counts over 10 s the program's
// presents that hand the page changed pixels (its steps) and the frames that put them on the
// canvas (at most one per display frame).
// Usage: node bench/web_pace.mjs SITE [ENGINE...]   (engines: chromium by default)
import { resolve } from "node:path";
import { sleep } from "../tests/web/drivers/common.mjs";
import { serveFolder } from "../tests/web/static_server.mjs";
import { countPresents, eachEngine, startSweep, sweepPace } from "./web_sweep.mjs";

const spanMs = 10000;
const site = resolve(process.argv[2] || "build-web/site");
const engines = process.argv.length > 3 ? process.argv.slice(3) : ["chromium"];

const server = await serveFolder(site);
const baseUrl = `http://127.0.0.1:${server.address().port}`;
try {
  await eachEngine(engines, async (engine, name) => {
    const page = await engine.newPage({ width: 1300, height: 1050 });
    await page.goto(`${baseUrl}/solvaren.html`);
    await page.waitFor(() => SolvardoPage.firstFrameMs !== null);
    await countPresents(page);
    await sleep(1000);
    await startSweep(page);
    const pace = await sweepPace(page, spanMs);
    console.log(
      `${name} (${engine.version}): ${pace.steps.toFixed(2)} steps per second over ` +
        `${pace.seconds.toFixed(1)} s (${(((pace.steps - 60) / 60) * 100).toFixed(2)} % from 60), ` +
        `${pace.frames.toFixed(2)} canvas frames per second`,
    );
    const errors = await page.pageErrors();
    if (errors.length) console.log(`${name}: page errors: ${errors.join("; ")}`);
    await page.close();
  });
} finally {
  server.close();
}
