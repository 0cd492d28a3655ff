// The page's picture in full screen on the screens classrooms have, in Chromium and Firefox at
// device pixel ratios 1 and 1.5: the largest 4:3 of whole device pixels that fits, centred; every
// pixel of the picture visible (the device pixel at its centre nearer in colour to it than to any
// differing neighbour); the sharp scaling's reference model (sharp_model.mjs) within one unit per
// channel; and at a whole factor exactly k x k device pixels per pixel. Pictures: one whose every
// pixel names its place (the nearness check left out: its neighbours differ by one unit), a grid
// of 1-pixel lines beside a checkerboard, and the terrestrial view.
//
// Chromium keeps one browser per ratio and resizes its viewport in full screen; Firefox's full
// screen is its headless screen, fixed as it starts, so each screen there has a browser of its own.
// SOLVARDO_ENGINES picks engines (WebKit is not part of this table).
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { writeFileSync } from "node:fs";
import { engineNames, launchEngine, skipReason } from "./drivers/index.mjs";
import { decodePng } from "./png.mjs";
import { sharpScaled } from "./sharp_model.mjs";
import { outputFile, renderedPicture, serveSite, settleMs } from "./web_support.mjs";

const served = serveSite();

// Screens in device pixels.
const screens = [
  [1024, 768],
  [1280, 800],
  [1366, 768],
  [1920, 1080],
  [2560, 1440],
  [3840, 2160],
];
const ratios = [1, 1.5];

function picture(fill) {
  const rgba = new Uint8Array(640 * 480 * 4);
  for (let y = 0; y < 480; y++)
    for (let x = 0; x < 640; x++) rgba.set([...fill(x, y), 255], (y * 640 + x) * 4);
  return { width: 640, height: 480, rgba, distinct: true };
}

// Red and green the low bits of x and y, blue their high bits: no two pixels alike.
const placeNaming = picture((x, y) => [x & 255, y & 255, ((x >> 8) | ((y >> 8) << 2)) * 16 + 8]);
placeNaming.distinct = false;

// Left: white 1-pixel lines every 3 pixels on blue, red ones every 7 across them; right: a
// checkerboard of single yellow and black pixels with a 2-pixel one below. A cyan frame.
const gridAndChecker = picture((x, y) => {
  if (x === 0 || y === 0 || x === 639 || y === 479) return [85, 255, 255];
  if (x < 320) {
    if (x % 7 === 3) return [255, 85, 85];
    return x % 3 === 0 || y % 3 === 0 ? [255, 255, 255] : [0, 0, 170];
  }
  const size = y < 240 ? 1 : 2;
  return (Math.floor(x / size) + Math.floor(y / size)) % 2 ? [255, 255, 85] : [0, 0, 0];
});

// Runs in the page: keeps the pictures (RGBA as base64) for showOnly.
function keepPictures(pictures) {
  window.testPictures = pictures.map((text) => Uint8Array.from(atob(text), (c) => c.charCodeAt(0)));
}

// Runs in the page: the program's frames no longer reach the canvas, and the kept picture does;
// resolves once the canvas has drawn it and the display has shown a frame.
async function showOnly(index) {
  if (!window.shownByTest) {
    window.shownByTest = SolvardoPage.present;
    SolvardoPage.present = () => {};
  }
  const before = SolvardoPage.framesPresented;
  window.shownByTest(window.testPictures[index]);
  while (SolvardoPage.framesPresented === before) await new Promise(requestAnimationFrame);
  await new Promise(requestAnimationFrame);
  await new Promise(requestAnimationFrame);
}

// The box of pixels that are not black: the place-naming picture has none.
function litBox(shot) {
  let left = shot.width;
  let top = shot.height;
  let right = -1;
  let bottom = -1;
  for (let y = 0; y < shot.height; y++) {
    for (let x = 0; x < shot.width; x++) {
      const at = (y * shot.width + x) * 4;
      if (shot.rgba[at] + shot.rgba[at + 1] + shot.rgba[at + 2] === 0) continue;
      left = Math.min(left, x);
      right = Math.max(right, x);
      top = Math.min(top, y);
      bottom = Math.max(bottom, y);
    }
  }
  return { left, top, width: right - left + 1, height: bottom - top + 1 };
}

// The sizes the largest 4:3 within the area may have (the other side rounded either way).
function fittingSizes(width, height) {
  if (width * 3 >= height * 4)
    return [Math.floor((height * 4) / 3), Math.round((height * 4) / 3)].map((w) => [w, height]);
  return [Math.floor((width * 3) / 4), Math.round((width * 3) / 4)].map((h) => [width, h]);
}

// What is wrong with the shown picture in the box, at most a few of each kind.
// The nearness check is for pictures of distinct colours: in the place-naming picture
// neighbours differ by one unit, which any blend at all may cross.
function faults(shot, box, source) {
  const found = [];
  const shown = (x, y, channel) => shot.rgba[((box.top + y) * shot.width + box.left + x) * 4 + channel];
  const model = sharpScaled(source, box.width, box.height);
  let off = 0;
  for (let y = 0; y < box.height; y++) {
    for (let x = 0; x < box.width; x++) {
      for (let channel = 0; channel < 3; channel++) {
        const expected = model[(y * box.width + x) * 4 + channel];
        if (Math.abs(shown(x, y, channel) - expected) <= 1) continue;
        if (off++ < 3) found.push(`(${x},${y}) channel ${channel}: ${shown(x, y, channel)}, model ${expected}`);
        break;
      }
    }
  }
  if (off > 3) found.push(`${off} device pixels off the model`);
  // Squared distance in colour between a shown device pixel and a source pixel.
  const src = source.rgba;
  const away = (x, y, sx, sy) => {
    const at = ((box.top + y) * shot.width + box.left + x) * 4;
    const from = (sy * 640 + sx) * 4;
    let sum = 0;
    for (let c = 0; c < 3; c++) sum += (shot.rgba[at + c] - src[from + c]) ** 2;
    return sum;
  };
  const alike = (a, b) => src[a] === src[b] && src[a + 1] === src[b + 1] && src[a + 2] === src[b + 2];
  let lost = 0;
  for (let sy = 0; sy < 480 && source.distinct; sy++) {
    for (let sx = 0; sx < 640; sx++) {
      const dx = Math.floor(((sx + 0.5) * box.width) / 640);
      const dy = Math.floor(((sy + 0.5) * box.height) / 480);
      const own = away(dx, dy, sx, sy);
      let kept = true;
      for (let ny = Math.max(sy - 1, 0); ny <= Math.min(sy + 1, 479); ny++)
        for (let nx = Math.max(sx - 1, 0); nx <= Math.min(sx + 1, 639); nx++)
          if (!alike((ny * 640 + nx) * 4, (sy * 640 + sx) * 4) && away(dx, dy, nx, ny) <= own) kept = false;
      if (!kept && lost++ < 3) found.push(`pixel (${sx},${sy}) not nearest at device (${dx},${dy})`);
    }
  }
  if (lost > 3) found.push(`${lost} pixels not nearest`);
  const k = box.width / 640;
  if (Number.isInteger(k) && box.height === 480 * k) {
    let inexact = 0;
    for (let y = 0; y < box.height; y++)
      for (let x = 0; x < box.width; x++)
        if (away(x, y, Math.floor(x / k), Math.floor(y / k)) !== 0) inexact++;
    if (inexact > 0) found.push(`${inexact} device pixels not exact at factor ${k}`);
  }
  return found;
}

const base64 = (source) => Buffer.from(source.rgba).toString("base64");

// Checks the page (in full screen, `screen` device pixels): the problems found, as lines.
async function screenFaults(page, engineName, ratio, screen, pictures) {
  const name = `${engineName} ${ratio} ${screen[0]}x${screen[1]}`;
  // The screen area in device pixels (a viewport of 853 CSS px at 1.5 is 1279.5 of them).
  const area = await page.evaluate(() => {
    const box = document.getElementById("screen").getBoundingClientRect();
    return {
      width: Math.floor(box.width * devicePixelRatio + 1e-4),
      height: Math.floor(box.height * devicePixelRatio + 1e-4),
      fullScreen: Boolean(document.fullscreenElement),
      fit: SolvardoPage.fit,
    };
  });
  if (!area.fullScreen) return [`${name}: not in full screen`];
  const problems = [];
  let box = null;
  for (const [index, source] of pictures.entries()) {
    await page.evaluate(showOnly, index);
    const png = await page.screenshot();
    const shot = decodePng(png);
    if (box === null) {
      // The screen area is the whole screen: nothing of the page's but the picture remains.
      if (Math.abs(shot.width - area.width) > 1 || Math.abs(shot.height - area.height) > 1)
        problems.push(`${name}: the screen area is ${area.width}x${area.height} of ${shot.width}x${shot.height}`);
      box = litBox(shot);
      const sizes = fittingSizes(area.width, area.height);
      if (!sizes.some(([w, h]) => w === box.width && h === box.height))
        problems.push(`${name}: ${box.width}x${box.height}, not the largest 4:3 in ${area.width}x${area.height}`);
      // Within half a device pixel, or at 150 % half the 3 device pixels that make whole 1/64 CSS
      // px, where the picture starts.
      const slack = ratio === 1 ? 1 : 1.5;
      if (Math.abs(box.left - (area.width - box.width) / 2) > slack || Math.abs(box.top - (area.height - box.height) / 2) > slack)
        problems.push(`${name}: at (${box.left},${box.top}), not centred`);
    }
    const found = faults(shot, box, source);
    if (found.length) {
      const file = outputFile(`sharp ${name} picture ${index}`);
      writeFileSync(file, png);
      problems.push(`${name} picture ${index} (${JSON.stringify(area.fit)}, see ${file}): ${found.join("; ")}`);
    }
  }
  return problems;
}

// Opens the page at the screen's size and takes it to full screen from the keyboard (a click
// would move the mouse, which calls the bar up over the picture).
async function openInFullScreen(engine, screen, ratio, pictures) {
  const viewport = { width: Math.round(screen[0] / ratio), height: Math.round(screen[1] / ratio) };
  const page = await engine.newPage({ ...viewport, deviceScaleFactor: ratio });
  await page.goto(`${served.baseUrl}/solvaren.html`);
  await page.waitFor(() => SolvardoPage.firstFrameMs !== null, { timeout: 20000 });
  await page.press("Alt+Enter");
  await page.waitFor(() => document.fullscreenElement !== null, { timeout: settleMs });
  await page.evaluate(keepPictures, pictures.map(base64));
  return { page, viewport };
}

// Waits until the fit has followed the viewport and the page has settled.
async function fitted(page, viewport) {
  await page.waitFor(
    (width, height) =>
      innerWidth === width &&
      innerHeight === height &&
      SolvardoPage.fit.width > 0 &&
      document.getElementById("picture").width === (SolvardoPage.fit.sharp ? SolvardoPage.fit.width : 640),
    { args: [viewport.width, viewport.height], timeout: settleMs },
  );
  await page.evaluate(() => new Promise((done) => setTimeout(done, 200)));
}

const engines = {
  // One browser per ratio, its viewport resized in full screen.
  chromium: async (pictures) => {
    const problems = [];
    for (const ratio of ratios) {
      const engine = await launchEngine("chromium", ratio === 1 ? {} : { screenScale: ratio });
      try {
        const { page } = await openInFullScreen(engine, screens[0], ratio, pictures);
        for (const screen of screens) {
          const viewport = { width: Math.round(screen[0] / ratio), height: Math.round(screen[1] / ratio) };
          await page.setViewport(viewport);
          await fitted(page, viewport);
          problems.push(...(await screenFaults(page, "chromium", ratio, screen, pictures)));
        }
        problems.push(...(await page.pageErrors()));
        await page.close();
      } finally {
        await engine.close();
      }
    }
    return problems;
  },
  firefox: async (pictures) => {
    const problems = [];
    for (const ratio of ratios) {
      for (const screen of screens) {
        const size = { width: Math.round(screen[0] / ratio), height: Math.round(screen[1] / ratio) };
        const engine = await launchEngine("firefox", { screen: size });
        try {
          const { page, viewport } = await openInFullScreen(engine, screen, ratio, pictures);
          await fitted(page, viewport);
          problems.push(...(await screenFaults(page, "firefox", ratio, screen, pictures)));
          problems.push(...(await page.pageErrors()));
          await page.close();
        } finally {
          await engine.close();
        }
      }
    }
    return problems;
  },
};

for (const engineName of engineNames.filter((name) => name in engines)) {
  const reason = skipReason(engineName);
  describe(engineName, { skip: reason ? `${engineName} skipped: ${reason}` : false }, () => {
    test("in full screen the picture fills every screen of the table, sharply scaled", async () => {
      const terrestrial = { width: 640, height: 480, rgba: renderedPicture("en", "t{WAIT 4}") };
      const pictures = [placeNaming, gridAndChecker, { ...terrestrial, distinct: true }];
      assert.deepEqual(await engines[engineName](pictures), []);
    });
  });
}
