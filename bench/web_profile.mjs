// Where the page's main thread goes, in Chromium's sampling profiler (DevTools' Profiler domain):
// the functions with the most time of their own over a span, and the busy share in the same span.
// Cases: "idle" (the menu, past its tune), "sweep0" and "sweep50" (the sweep at that latitude),
// each in fill and in exact pixels, and "first" (one fresh visit, from navigation to the first
// frame). The window is the one bench/web_page.mjs measures in.
// Usage: node bench/web_profile.mjs [SITE] [CASE...]   (SITE: build-web/site; cases: all)
import { resolve } from "node:path";
import { sleep } from "../tests/web/drivers/common.mjs";
import { serveFolder } from "../tests/web/static_server.mjs";
import { eachEngine, startSweep } from "./web_sweep.mjs";

const site = resolve(process.argv[2] || "build-web/site");
const cases = process.argv.length > 3 ? process.argv.slice(3) : ["idle", "sweep0", "sweep50", "first"];
const viewport = { width: 1300, height: 1050 };
const spanMs = 6000;
const shown = 14;

const server = await serveFolder(site);
const base = `http://127.0.0.1:${server.address().port}`;

// Self time per function (name and script position), from a Profiler.Profile.
function selfTimes(profile) {
  const byId = new Map(profile.nodes.map((node) => [node.id, node]));
  const self = new Map();
  const deltas = profile.timeDeltas;
  profile.samples.forEach((id, at) => {
    const frame = byId.get(id).callFrame;
    const name = `${frame.functionName || "(anonymous)"} ${frame.url.split("/").pop()}:${frame.lineNumber}`;
    const ms = (deltas[at + 1] ?? 0) / 1000;
    self.set(name, (self.get(name) ?? 0) + ms);
  });
  return [...self].sort((a, b) => b[1] - a[1]);
}

function print(title, profile, busy) {
  const total = (profile.endTime - profile.startTime) / 1000;
  const share = busy === null ? "" : `, main thread busy ${busy.toFixed(2)} %`;
  console.log(`\n${title}: ${total.toFixed(0)} ms profiled${share}`);
  for (const [name, ms] of selfTimes(profile).slice(0, shown))
    console.log(`${ms.toFixed(1).padStart(9)} ms ${((ms / total) * 100).toFixed(2).padStart(6)} %  ${name}`);
}

async function profiled(page, body) {
  const session = await page.raw.context().newCDPSession(page.raw);
  await session.send("Profiler.enable");
  await session.send("Profiler.setSamplingInterval", { interval: 100 });
  const before = await page.mainThreadMetrics();
  const started = Date.now();
  await session.send("Profiler.start");
  await body();
  const { profile } = await session.send("Profiler.stop");
  const after = await page.mainThreadMetrics();
  return { profile, busy: ((after.taskMs - before.taskMs) / (Date.now() - started)) * 100 };
}

// Time per kind of task and step (timer, script, style, layout, paint...) on the page's main
// thread over the span, from a DevTools trace: the events' own time, without their children's.
async function traced(page, body) {
  const session = await page.raw.context().newCDPSession(page.raw);
  const events = [];
  session.on("Tracing.dataCollected", ({ value }) => events.push(...value));
  const done = new Promise((resolve) => session.once("Tracing.tracingComplete", resolve));
  await session.send("Tracing.start", {
    categories: "devtools.timeline,disabled-by-default-devtools.timeline,toplevel,v8.execute",
    transferMode: "ReportEvents",
  });
  await body();
  await session.send("Tracing.end");
  await done;
  const main = events.find((event) => event.name === "thread_name" && event.args.name === "CrRendererMain");
  const own = new Map();
  const spans = events
    .filter((event) => event.ph === "X" && event.pid === main.pid && event.tid === main.tid)
    .sort((a, b) => a.ts - b.ts || b.dur - a.dur);
  const open = [];
  for (const event of spans) {
    while (open.length > 0 && open.at(-1).ts + open.at(-1).dur <= event.ts) open.pop();
    if (open.length > 0) own.set(open.at(-1).name, (own.get(open.at(-1).name) ?? 0) - event.dur / 1000);
    own.set(event.name, (own.get(event.name) ?? 0) + event.dur / 1000);
    open.push(event);
  }
  const counts = new Map();
  for (const event of spans) counts.set(event.name, (counts.get(event.name) ?? 0) + 1);
  console.log("  own ms  count  event");
  for (const [name, ms] of [...own].sort((a, b) => b[1] - a[1]).slice(0, shown))
    console.log(`${ms.toFixed(1).padStart(8)} ${String(counts.get(name)).padStart(6)}  ${name}`);
}

async function menuPage(engine, scaling) {
  const page = await engine.newPage(viewport);
  await page.goto(`${base}/solvaren.html#scaling=${scaling}`);
  await page.waitFor(() => SolvardoPage.firstFrameMs !== null);
  return page;
}

try {
  await eachEngine(["chromium"], async (engine) => {
    for (const kind of cases) {
      if (kind === "first") {
        for (const scaling of ["fill", "exact"]) {
          const page = await engine.newPage(viewport);
          const session = await page.raw.context().newCDPSession(page.raw);
          await session.send("Profiler.enable");
          await session.send("Profiler.setSamplingInterval", { interval: 100 });
          await session.send("Profiler.start");
          await page.goto(`${base}/solvaren.html#scaling=${scaling}`);
          const at = await page.waitFor(() => SolvardoPage.firstFrameMs, { timeout: 60000 });
          const { profile } = await session.send("Profiler.stop");
          print(`first frame, ${scaling} (at ${at.toFixed(1)} ms)`, profile, null);
          await page.close();
        }
        continue;
      }
      for (const scaling of ["fill", "exact"]) {
        const page = await menuPage(engine, scaling);
        if (kind === "idle") await sleep(2000);
        else await startSweep(page, kind.slice("sweep".length));
        const { profile, busy } = await profiled(page, () => sleep(spanMs));
        print(`${kind}, ${scaling}`, profile, busy);
        await traced(page, () => sleep(spanMs));
        await page.close();
      }
    }
  });
} finally {
  server.close();
}
