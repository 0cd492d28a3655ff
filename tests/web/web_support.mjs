// What the browser tests share, in any engine: the folder and render tool they use, the render
// tool's pictures, typing keys, and watching the canvas until it shows a reference.
//
// Settings (scripts/test-web.sh sets them): SOLVARDO_WEB_SITE, the built web folder;
// SOLVARDO_RENDER_DIR, the folder with solvaren-render and solvarnl-render; SOLVARDO_WEB_OUTPUT,
// where pictures of failed comparisons and screenshots go.
import { after, before, describe } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdirSync, mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { sleep } from "./drivers/common.mjs";
import { engineNames, launchEngine, skipReason } from "./drivers/index.mjs";
import { decodePng, encodePng } from "./png.mjs";
import { serveFolder } from "./static_server.mjs";

export const site = resolve(process.env.SOLVARDO_WEB_SITE || "build-web/site");
export const renderDir = resolve(process.env.SOLVARDO_RENDER_DIR || "build");
export const outputDir =
  process.env.SOLVARDO_WEB_OUTPUT || mkdtempSync(join(tmpdir(), "solvardo-web-"));
mkdirSync(outputDir, { recursive: true });

export const width = 640;
export const height = 480;
// How long a screen may take to come up after its keys (the menu reacts at the end of a blink
// phase, the views draw with pauses of their own).
export const settleMs = 15000;
const keyGapMs = 60;

export { sleep };

// A file name in outputDir for this test's picture.
export function outputFile(name, suffix = ".png") {
  return join(outputDir, `${name.replace(/[^A-Za-z0-9]+/g, "-")}${suffix}`);
}

const pictures = new Map();

// The render tool's picture for the same keys, as RGBA bytes (made once per script), in the
// screen's colours or, with `options` ["--paper"], in the paper's.
export function renderedPicture(edition, script, options = []) {
  const key = `${edition} ${script} ${options.join(" ")}`;
  if (!pictures.has(key)) pictures.set(key, renderPicture(edition, script, options));
  return pictures.get(key);
}

function renderPicture(edition, script, options) {
  const folder = mkdtempSync(join(tmpdir(), "solvardo-render-"));
  const png = join(folder, "picture.png");
  try {
    const tool = join(renderDir, `solvar${edition}-render`);
    execFileSync(tool, ["--keys", script, "--png", png, ...options], {
      cwd: folder,
      stdio: ["ignore", "ignore", "pipe"],
    });
  } catch (error) {
    // A run that the program ended itself (a break) has the program's own status.
    if (error.status === null || error.status === 2) throw error;
  }
  const picture = decodePng(readFileSync(png));
  assert.equal(picture.width, width);
  assert.equal(picture.height, height);
  return picture.rgba;
}

// Opens an edition's page (a driver's page, see drivers/README.md) and waits for its first frame.
// The address says "scaling=exact" unless told otherwise: the canvas then holds the picture's own
// 640 x 480 pixels, which the tests compare with the render tool's (sharp_scaling_test.mjs looks
// at the filled screen).
export async function openEdition(
  engine,
  baseUrl,
  edition,
  viewport = { width: 1300, height: 1050 },
  hash = "#scaling=exact",
) {
  const page = await engine.newPage(viewport);
  await page.goto(`${baseUrl}/solvar${edition}.html${hash}`);
  await page.waitFor(() => SolvardoPage.firstFrameMs !== null, { timeout: 20000 });
  return page;
}

// Runs `body` with `page`, then checks that the page reported no errors; closes the page in any
// case.
export async function runOnPage(page, body) {
  try {
    await body(page);
    assert.deepEqual(await page.pageErrors(), []);
  } finally {
    await page.close();
  }
}

// Where `actual` differs from `expected`: the count of pixels and their bounding box.
export function difference(actual, expected) {
  let count = 0;
  let left = width;
  let top = height;
  let right = -1;
  let bottom = -1;
  for (let i = 0; i < width * height; i++) {
    const at = i * 4;
    if (
      actual[at] === expected[at] &&
      actual[at + 1] === expected[at + 1] &&
      actual[at + 2] === expected[at + 2] &&
      actual[at + 3] === expected[at + 3]
    )
      continue;
    const x = i % width;
    const y = (i - x) / width;
    count++;
    left = Math.min(left, x);
    right = Math.max(right, x);
    top = Math.min(top, y);
    bottom = Math.max(bottom, y);
  }
  return { count, left, top, right, bottom };
}

export function describeDifference(diff) {
  return `${diff?.count} pixels differ in (${diff?.left},${diff?.top})-(${diff?.right},${diff?.bottom})`;
}

// A difference that is just the line-input cursor: within the bottom two rows of one 8 x 16 text
// cell (where the picture already has the cursor's colour nothing changes).
function isCursorOnly(diff) {
  return (
    diff.count > 0 &&
    Math.floor(diff.left / 8) === Math.floor(diff.right / 8) &&
    diff.top % 16 >= 14 &&
    Math.floor(diff.top / 16) === Math.floor(diff.bottom / 16)
  );
}

// Watches the canvas until it shows the reference, or one of several (and, with `cursor`, until
// the blinking cursor has also been seen over it). Returns what was seen; on a failure the last
// canvas is written to a file.
export async function watchCanvas(page, references, name, { cursor = false } = {}) {
  const deadline = Date.now() + settleMs;
  let matched = false;
  let cursorSeen = false;
  let last;
  let lastPixels;
  while (Date.now() < deadline) {
    lastPixels = (await page.canvasRgba()).rgba;
    const differences = references.map((expected) => difference(lastPixels, expected));
    last = differences.reduce((fewest, diff) => (diff.count < fewest.count ? diff : fewest));
    matched ||= last.count === 0;
    cursorSeen ||= differences.some(isCursorOnly);
    if (matched && (!cursor || cursorSeen)) return { matched, cursorSeen };
    await sleep(40);
  }
  const file = outputFile(name);
  writeFileSync(file, encodePng(width, height, lastPixels));
  return { matched, cursorSeen, last, file };
}

// Presses the keys one after another; a number is a pause of that many milliseconds.
export async function typeKeys(page, keys) {
  for (const key of keys) {
    if (typeof key === "number") {
      await sleep(key);
      continue;
    }
    await page.press(key);
    await sleep(keyGapMs);
  }
}

// Serves the web folder on 127.0.0.1 for the tests of one file; the address once it listens.
export function serveSite() {
  const served = { baseUrl: null };
  let server;
  before(async () => {
    server = await serveFolder(site);
    served.baseUrl = `http://127.0.0.1:${server.address().port}`;
  });
  after(() => server?.close());
  return served;
}

// engineTests(engineName, engine) in a describe block per engine, one engine after another (which
// keeps each test's timing free of the others' load); an engine not installed is skipped, saying
// why. `engine` is the launched engine (drivers/README.md) from the block's start to its end.
export function describeEveryEngine(engineTests) {
  for (const engineName of engineNames) {
    const reason = skipReason(engineName);
    if (reason) console.log(`# ${engineName}: skipped, ${reason}`);
    describe(engineName, { skip: reason ? `${engineName} skipped: ${reason}` : false }, () => {
      const engine = {};
      before(async () => {
        Object.assign(engine, await launchEngine(engineName));
      });
      after(async () => {
        await engine.close?.();
      });
      engineTests(engineName, engine);
    });
  }
}
