// The web edition in a real browser: headless Chromium, driven by Playwright, loads the pages from
// a server on 127.0.0.1, types real key events and compares the canvas with the render tool's
// picture for the same keys. Also: no console errors, a crisp whole-factor scale, and an idle tab
// while the menu blinks.
//
// Settings (scripts/test-web.sh sets them): SOLVARDO_WEB_SITE, the built web folder;
// SOLVARDO_RENDER_DIR, the folder with solvaren-render and solvarnl-render; CHROMIUM, the browser
// (default: chromium on PATH); SOLVARDO_WEB_OUTPUT, where pictures of failed comparisons go.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { chromium } from "playwright-core";
import { decodePng, encodePng } from "./png.mjs";
import { serveFolder } from "./static_server.mjs";

const site = resolve(process.env.SOLVARDO_WEB_SITE || "build-web/site");
const renderDir = resolve(process.env.SOLVARDO_RENDER_DIR || "build");
const browserPath = process.env.CHROMIUM || findOnPath(["chromium", "chromium-browser"]);
const outputDir = process.env.SOLVARDO_WEB_OUTPUT || mkdtempSync(join(tmpdir(), "solvardo-web-"));

const width = 640;
const height = 480;
// How long a screen may take to come up after its keys (the menu reacts at the end of a blink
// phase, the views draw with pauses of their own).
const settleMs = 15000;
const keyGapMs = 60;

function findOnPath(names) {
  for (const name of names) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch {
      // not this one
    }
  }
  return null;
}

let server;
let baseUrl;
let browser;

before(async () => {
  assert.ok(browserPath, "no chromium on PATH (set CHROMIUM to the browser)");
  server = await serveFolder(site);
  baseUrl = `http://127.0.0.1:${server.address().port}`;
  browser = await chromium.launch({
    executablePath: browserPath,
    args: [
      "--disable-gpu",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--no-first-run",
      "--autoplay-policy=user-gesture-required",
    ],
  });
});

after(async () => {
  await browser?.close();
  server?.close();
});

// The render tool's picture for the same keys, as RGBA bytes.
function renderedPicture(edition, script) {
  const folder = mkdtempSync(join(tmpdir(), "solvardo-render-"));
  const png = join(folder, "picture.png");
  try {
    execFileSync(join(renderDir, `solvar${edition}-render`), ["--keys", script, "--png", png], {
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

// Opens an edition's page and waits for its first frame. `errors` collects what the console and
// the page report as errors.
async function openEdition(edition, viewport = { width: 1300, height: 1050 }) {
  const page = await browser.newPage({ viewport });
  const errors = [];
  page.on("console", (message) => {
    if (message.type() === "error") errors.push(message.text());
  });
  page.on("pageerror", (error) => errors.push(error.message));
  await page.goto(`${baseUrl}/solvar${edition}.html`);
  await page.waitForFunction(() => SolvardoPage.firstFrameMs !== null, null, { timeout: 20000 });
  return { page, errors };
}

async function canvasPixels(page) {
  const base64 = await page.evaluate(() => {
    const canvas = document.getElementById("picture");
    const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    let text = "";
    for (let i = 0; i < data.length; i += 0x8000)
      text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    return btoa(text);
  });
  return new Uint8Array(Buffer.from(base64, "base64"));
}

// Where the canvas differs from the reference: the count of pixels and their bounding box.
function difference(actual, expected) {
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
// the blinking cursor has also been seen over it). Returns what was seen.
async function watchCanvas(page, references, name, { cursor = false } = {}) {
  const deadline = Date.now() + settleMs;
  let matched = false;
  let cursorSeen = false;
  let last;
  let lastPixels;
  while (Date.now() < deadline) {
    lastPixels = await canvasPixels(page);
    const differences = references.map((expected) => difference(lastPixels, expected));
    last = differences.reduce((fewest, diff) => (diff.count < fewest.count ? diff : fewest));
    matched ||= last.count === 0;
    cursorSeen ||= differences.some(isCursorOnly);
    if (matched && (!cursor || cursorSeen)) return { matched, cursorSeen };
    await page.waitForTimeout(40);
  }
  const file = join(outputDir, `${name.replace(/[^A-Za-z0-9]+/g, "-")}.png`);
  writeFileSync(file, encodePng(width, height, lastPixels));
  return { matched, cursorSeen, last, file };
}

// Presses the keys one after another; a number is a pause of that many milliseconds.
async function typeKeys(page, keys) {
  for (const key of keys) {
    if (typeof key === "number") {
      await page.waitForTimeout(key);
      continue;
    }
    await page.keyboard.press(key);
    await page.waitForTimeout(keyGapMs);
  }
}

const screens = [
  // Past the tune: the key column is there.
  { name: "English menu", edition: "en", keys: [], script: "{WAIT 0.7}" },
  { name: "Dutch menu", edition: "nl", keys: [], script: "{WAIT 0.7}" },
  {
    name: "terrestrial view after several + and *",
    edition: "en",
    keys: ["t", "+", "+", "*", "+", "*", "+", "+"],
    script: "t++*+*++",
  },
    // Past the prompt's tune: the latitude is asked.
  { name: "solar view section", edition: "en", keys: ["s"], script: "s{WAIT 2}", cursor: true },
  {
    name: "celestial vault latitude dialogue",
    edition: "nl",
    keys: ["c", "5", "0", "Backspace", "3"],
    script: "c50{BKSP}3",
    cursor: true,
  },
];

for (const screen of screens) {
  test(`${screen.name}: the canvas shows the render tool's picture`, async () => {
    const expected = renderedPicture(screen.edition, screen.script);
    const { page, errors } = await openEdition(screen.edition);
    try {
      await typeKeys(page, screen.keys);
      const seen = await watchCanvas(page, [expected], screen.name, { cursor: screen.cursor });
      assert.ok(
        seen.matched,
        `never identical; last: ${seen.last?.count} pixels differ in ` +
          `(${seen.last?.left},${seen.last?.top})-(${seen.last?.right},${seen.last?.bottom}), ` +
          `see ${seen.file}`,
      );
      if (screen.cursor) assert.ok(seen.cursorSeen, "the blinking input cursor never showed");
      assert.deepEqual(errors, []);
    } finally {
      await page.close();
    }
  });
}

const endings = [
  {
    name: "SPACE and SPACE end the English edition",
    edition: "en",
    keys: [" ", " "],
    scripts: ["{SPACE}{SPACE}"],
    status: 0,
    note: "The program has ended",
  },
  {
    name: "Ctrl+Break stops the Dutch edition with its report",
    edition: "nl",
    // In the menu's blinking, past its tune: the key column in either of its colours.
    keys: [1500, "Control+Pause"],
    scripts: ["{WAIT 1.3}{BREAK}", "{WAIT 1.8}{BREAK}"],
    status: 1,
    note: "Het programma is gestopt",
  },
];

for (const ending of endings) {
  test(`${ending.name}: last screen as rendered, and a note`, async () => {
    const references = ending.scripts.map((script) => renderedPicture(ending.edition, script));
    const { page, errors } = await openEdition(ending.edition);
    try {
      await typeKeys(page, ending.keys);
      await page.waitForFunction(() => SolvardoPage.ended !== null, null, { timeout: settleMs });
      assert.equal(await page.evaluate(() => SolvardoPage.ended), ending.status);
      const seen = await watchCanvas(page, references, ending.name);
      assert.ok(seen.matched, `last screen differs in ${seen.last?.count} pixels, see ${seen.file}`);
      const note = page.locator("#note");
      assert.ok(await note.isVisible());
      assert.match(await note.textContent(), new RegExp(ending.note));
      assert.deepEqual(errors, []);
    } finally {
      await page.close();
    }
  });
}

test("the tunes sound through Web Audio from the first key on", async () => {
  const { page, errors } = await openEdition("en");
  try {
    await page.waitForTimeout(1000); // the menu's tune is over, unheard
    assert.equal(await page.evaluate(() => SolvardoPage.soundsStarted), 0);
    await page.keyboard.press("a"); // the tilt prompt's tune: one twelfth note, 1/6 s
    await page.waitForFunction(() => SolvardoPage.soundsStarted > 0, null, { timeout: settleMs });
    const seconds = await page.evaluate(() => SolvardoPage.lastSoundSeconds);
    assert.ok(Math.abs(seconds - 1 / 6) < 0.001, `the tune lasts ${seconds} s`);
    assert.deepEqual(errors, []);
  } finally {
    await page.close();
  }
});

test("the picture is scaled by whole factors, without smoothing", async () => {
  const { page, errors } = await openEdition("en", { width: 1300, height: 1050 });
  try {
    const size = () =>
      page.evaluate(() => {
        const style = getComputedStyle(document.getElementById("picture"));
        return { width: style.width, height: style.height, rendering: style.imageRendering };
      });
    assert.deepEqual(await size(), { width: "1280px", height: "960px", rendering: "pixelated" });
    await page.setViewportSize({ width: 1000, height: 700 });
    await page.waitForFunction(() => getComputedStyle(document.getElementById("picture")).width === "640px");
    assert.deepEqual(await size(), { width: "640px", height: "480px", rendering: "pixelated" });
    assert.deepEqual(errors, []);
  } finally {
    await page.close();
  }
});

test("the tab stays idle while the menu blinks", async (t) => {
  const loadStart = Date.now();
  const { page, errors } = await openEdition("en");
  try {
    const firstFrameMs = await page.evaluate(() => SolvardoPage.firstFrameMs);
    t.diagnostic(`first menu frame ${firstFrameMs.toFixed(0)} ms after navigation start ` +
      `(${Date.now() - loadStart} ms until the test saw it)`);
    await page.waitForTimeout(1500); // past the menu's tune, into the blinking
    const session = await page.context().newCDPSession(page);
    await session.send("Performance.enable");
    const metrics = async () => {
      const { metrics: list } = await session.send("Performance.getMetrics");
      return Object.fromEntries(list.map((metric) => [metric.name, metric.value]));
    };
    const framesBefore = await page.evaluate(() => SolvardoPage.framesPresented);
    const before = await metrics();
    const spanMs = 5000;
    await page.waitForTimeout(spanMs);
    const later = await metrics();
    const frames = (await page.evaluate(() => SolvardoPage.framesPresented)) - framesBefore;
    const taskMs = (later.TaskDuration - before.TaskDuration) * 1000;
    const scriptMs = (later.ScriptDuration - before.ScriptDuration) * 1000;
    t.diagnostic(`over ${spanMs} ms: ${frames} frames, main thread busy ${taskMs.toFixed(1)} ms, ` +
      `in script ${scriptMs.toFixed(1)} ms`);
    // The key column changes colour twice a second.
    assert.ok(frames >= 8 && frames <= 12, `${frames} frames presented`);
    // A busy loop would keep the main thread busy all the time.
    assert.ok(taskMs < spanMs * 0.05, `main thread busy ${taskMs} ms of ${spanMs} ms`);
    assert.deepEqual(errors, []);
  } finally {
    await page.close();
  }
});
