// The page's picture as the program's own scaler paints it, the one the desktop window uses: in
// full screen on the screens classrooms have, in Chromium and Firefox at device pixel ratios 1 and
// 1.5, the largest 4:3 of whole device pixels that fits, centred, every device pixel the same as
// the native scaler's (solvardo-scale-picture) for the same picture and size, and every pixel of
// the picture visible (the device pixel at its centre nearer in colour to it than to any differing
// neighbour). On screen areas smaller than the picture (a netbook's 1024 x 500, a phone held
// across at ratio 1.25 and upright at 1), under either scaling choice, the picture is shrunk
// smoothly: the same device pixels as the native scaler's, and the one under the centre of every
// lit picture pixel is not black. The picture is the terrestrial view, as the render tool draws it.
//
// Chromium keeps one browser per ratio and resizes its viewport in full screen; Firefox's full
// screen is its headless screen, fixed as it starts, so each screen there has a browser of its own.
// SOLVARDO_ENGINES picks engines (WebKit, which takes whole ratios only, has the small screens at
// ratio 1 that its window can take).
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { writeFileSync } from "node:fs";
import { join } from "node:path";
import { engineNames, launchEngine, skipReason } from "./drivers/index.mjs";
import { decodePng, encodePng } from "./png.mjs";
import { outputFile, renderDir, renderedPicture, serveSite, settleMs } from "./web_support.mjs";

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

// The terrestrial view, as the page shows it for the address's keys.
const keys = "T";
const terrestrial = () => ({ width: 640, height: 480, rgba: renderedPicture("en", "T{WAIT 4}") });

// The picture (640 x 480 RGBA) scaled by the native scaler to `width` x `height`, as RGBA.
function nativeScaled(source, width, height) {
  const header = Buffer.from(`P6\n640 480\n255\n`);
  const rgb = Buffer.alloc(640 * 480 * 3);
  for (let i = 0; i < 640 * 480; i++) rgb.set(source.rgba.subarray(i * 4, i * 4 + 3), i * 3);
  const ppm = execFileSync(join(renderDir, "solvardo-scale-picture"), [String(width), String(height)], {
    input: Buffer.concat([header, rgb]),
    maxBuffer: 64 << 20,
  });
  const pixels = ppm.subarray(ppm.length - width * height * 3);
  const rgba = new Uint8Array(width * height * 4);
  for (let i = 0; i < width * height; i++) rgba.set([...pixels.subarray(i * 3, i * 3 + 3), 255], i * 4);
  return rgba;
}

// Runs in the page: resolves once the picture on show is the given one (RGBA as base64) and the
// display has shown it.
async function showing(expected) {
  const want = Uint8Array.from(atob(expected), (c) => c.charCodeAt(0));
  for (;;) {
    const shown = SolvardoPage.presentedFrame();
    if (shown.length === want.length && shown.every((value, at) => value === want[at])) break;
    await new Promise((done) => setTimeout(done, 50));
  }
  await new Promise(requestAnimationFrame);
  await new Promise(requestAnimationFrame);
}

// The sizes the largest 4:3 within the area may have (the other side rounded either way).
function fittingSizes(width, height) {
  if (width * 3 >= height * 4)
    return [Math.floor((height * 4) / 3), Math.round((height * 4) / 3)].map((w) => [w, height]);
  return [Math.floor((width * 3) / 4), Math.round((width * 3) / 4)].map((h) => [width, h]);
}

// Where `shown` (width x height RGBA) differs from the native scaler's pixels, at most a few.
function offNative(shown, width, height, source) {
  const native = nativeScaled(source, width, height);
  const found = [];
  let off = 0;
  for (let at = 0; at < width * height; at++) {
    for (let channel = 0; channel < 3; channel++) {
      if (shown[at * 4 + channel] === native[at * 4 + channel]) continue;
      if (off++ < 3) {
        const place = `(${at % width},${Math.floor(at / width)})`;
        found.push(`${place} channel ${channel}: ${shown[at * 4 + channel]}, native ${native[at * 4 + channel]}`);
      }
      break;
    }
  }
  if (off > 3) found.push(`${off} device pixels off the native scaler's`);
  return found;
}

// The device pixels of the box in the screenshot, as RGBA.
function cut(shot, box) {
  const rgba = new Uint8Array(box.width * box.height * 4);
  for (let y = 0; y < box.height; y++) {
    const from = ((box.top + y) * shot.width + box.left) * 4;
    rgba.set(shot.rgba.subarray(from, from + box.width * 4), y * box.width * 4);
  }
  return rgba;
}

// The picture pixels whose centre's device pixel in the box is black though they are lit.
function litCentresBlack(shot, box, source) {
  const found = [];
  let black = 0;
  for (let sy = 0; sy < 480; sy++) {
    for (let sx = 0; sx < 640; sx++) {
      const from = (sy * 640 + sx) * 4;
      if (source.rgba[from] + source.rgba[from + 1] + source.rgba[from + 2] === 0) continue;
      const dx = box.left + Math.floor(((2 * sx + 1) * box.width) / 1280);
      const dy = box.top + Math.floor(((2 * sy + 1) * box.height) / 960);
      const at = (dy * shot.width + dx) * 4;
      if (shot.rgba[at] + shot.rgba[at + 1] + shot.rgba[at + 2] !== 0) continue;
      if (black++ < 3) found.push(`lit pixel (${sx},${sy}) black at device (${dx},${dy})`);
    }
  }
  if (black > 3) found.push(`${black} lit pixels black at their centres`);
  return found;
}

// Each picture pixel's centre nearer in colour to it than to any differing neighbour.
function notNearest(shot, box, source) {
  const found = [];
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
  for (let sy = 0; sy < 480; sy++) {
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
  return found;
}

// Runs in the page: where the canvas stands in device pixels, and its own size.
function canvasPlace() {
  const canvas = document.getElementById("picture");
  const box = canvas.getBoundingClientRect();
  const ratio = devicePixelRatio;
  return {
    left: Math.round(box.left * ratio),
    top: Math.round(box.top * ratio),
    width: Math.round(box.width * ratio),
    height: Math.round(box.height * ratio),
    own: [canvas.width, canvas.height],
    fit: SolvardoPage.fit,
  };
}

// What is wrong with the picture on show, `source`: against the native scaler, in the canvas's
// own pixels where they are the device pixels and in the screenshot's; and the centres of the
// picture's pixels (nearest their colour, or where shrunk, not black where lit).
async function pictureFaults(page, name, source) {
  await page.evaluate(showing, base64(source));
  const place = await page.evaluate(canvasPlace);
  const png = await page.screenshot();
  const shot = decodePng(png);
  const box = { left: place.left, top: place.top, width: place.width, height: place.height };
  const problems = [];
  if (place.fit.sharp) {
    const canvas = await page.canvasRgba("#picture");
    if (canvas.width !== box.width || canvas.height !== box.height)
      problems.push(`the canvas has ${canvas.width}x${canvas.height} pixels for ${box.width}x${box.height}`);
    else problems.push(...offNative(canvas.rgba, canvas.width, canvas.height, source).map((line) => `canvas ${line}`));
  }
  problems.push(...offNative(cut(shot, box), box.width, box.height, source).map((line) => `screen ${line}`));
  if (box.width < 640) problems.push(...litCentresBlack(shot, box, source));
  else problems.push(...notNearest(shot, box, source));
  if (problems.length === 0) return [];
  const file = outputFile(`sharp ${name}`);
  writeFileSync(file, png);
  writeFileSync(outputFile(`sharp ${name} native`), encodePng(box.width, box.height, nativeScaled(source, box.width, box.height)));
  return [`${name} (${JSON.stringify(place)}, see ${file}): ${problems.join("; ")}`];
}

const base64 = (source) => Buffer.from(source.rgba).toString("base64");

// Checks the page (in full screen, `screen` device pixels): the problems found, as lines.
async function screenFaults(page, engineName, ratio, screen, source) {
  const name = `${engineName} ${ratio} ${screen[0]}x${screen[1]}`;
  // The screen area in device pixels (a viewport of 853 CSS px at 1.5 is 1279.5 of them).
  const area = await page.evaluate(() => {
    const box = document.getElementById("screen").getBoundingClientRect();
    return {
      width: Math.floor(box.width * devicePixelRatio + 1e-4),
      height: Math.floor(box.height * devicePixelRatio + 1e-4),
      fullScreen: Boolean(document.fullscreenElement),
    };
  });
  if (!area.fullScreen) return [`${name}: not in full screen`];
  const problems = [];
  const place = await page.evaluate(canvasPlace);
  const sizes = fittingSizes(area.width, area.height);
  if (!sizes.some(([w, h]) => w === place.width && h === place.height))
    problems.push(`${name}: ${place.width}x${place.height}, not the largest 4:3 in ${area.width}x${area.height}`);
  // Within half a device pixel, or at 150 % half the 3 device pixels that make whole 1/64 CSS px,
  // where the picture starts.
  const slack = ratio === 1 ? 1 : 1.5;
  if (Math.abs(place.left - (area.width - place.width) / 2) > slack || Math.abs(place.top - (area.height - place.height) / 2) > slack)
    problems.push(`${name}: at (${place.left},${place.top}), not centred`);
  problems.push(...(await pictureFaults(page, name, source)));
  return problems;
}

// Opens the page at the screen's size and takes it to full screen from the keyboard (a click
// would move the mouse, which calls the bar up over the picture).
async function openInFullScreen(engine, screen, ratio) {
  const viewport = { width: Math.round(screen[0] / ratio), height: Math.round(screen[1] / ratio) };
  const page = await engine.newPage({ ...viewport, deviceScaleFactor: ratio });
  await page.goto(`${served.baseUrl}/solvaren.html#keys=${keys}`);
  await page.waitFor(() => SolvardoPage.firstFrameMs !== null, { timeout: 20000 });
  await page.press("Alt+Enter");
  await page.waitFor(() => document.fullscreenElement !== null, { timeout: settleMs });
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

const fullScreens = {
  // One browser per ratio, its viewport resized in full screen.
  chromium: async (source) => {
    const problems = [];
    for (const ratio of ratios) {
      const engine = await launchEngine("chromium", ratio === 1 ? {} : { screenScale: ratio });
      try {
        const { page } = await openInFullScreen(engine, screens[0], ratio);
        for (const screen of screens) {
          const viewport = { width: Math.round(screen[0] / ratio), height: Math.round(screen[1] / ratio) };
          await page.setViewport(viewport);
          await fitted(page, viewport);
          problems.push(...(await screenFaults(page, "chromium", ratio, screen, source)));
        }
        problems.push(...(await page.pageErrors()));
        await page.close();
      } finally {
        await engine.close();
      }
    }
    return problems;
  },
  firefox: async (source) => {
    const problems = [];
    for (const ratio of ratios) {
      for (const screen of screens) {
        const size = { width: Math.round(screen[0] / ratio), height: Math.round(screen[1] / ratio) };
        const engine = await launchEngine("firefox", { screen: size });
        try {
          const { page, viewport } = await openInFullScreen(engine, screen, ratio);
          await fitted(page, viewport);
          problems.push(...(await screenFaults(page, "firefox", ratio, screen, source)));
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

// Screen areas smaller than the picture: the page in a window of this many CSS px at this ratio.
const smallScreens = [
  { width: 1024, height: 500, ratio: 1 },
  { width: 844, height: 390, ratio: 1.25 },
  { width: 390, height: 844, ratio: 1 },
];

async function smallScreenFaults(engineName) {
  const problems = [];
  for (const ratio of [1, 1.25]) {
    const cases = smallScreens.filter((screen) => screen.ratio === ratio);
    const engine = await launchEngine(engineName, engineName === "chromium" && ratio !== 1 ? { screenScale: ratio } : {});
    try {
      if (ratio !== 1 && !engine.features.fractionalScale) continue;
      for (const screen of cases) {
        for (const scaling of ["fill", "exact"]) {
          const viewport = { width: screen.width, height: screen.height };
          const page = await engine.newPage({ ...viewport, deviceScaleFactor: ratio });
          await page.goto(`${served.baseUrl}/solvaren.html#keys=${keys}&scaling=${scaling}`);
          await page.waitFor(() => SolvardoPage.lessonReadyMs !== null, { timeout: 20000 });
          // WebKitGTK's window has a least width (447 CSS px here): a size it cannot take is left
          // out there, saying so.
          const inner = await page.evaluate(() => [innerWidth, innerHeight]);
          if (engineName === "webkit" && (inner[0] !== viewport.width || inner[1] !== viewport.height)) {
            console.log(`webkit: ${screen.width}x${screen.height} left out, the window is ${inner.join("x")}`);
            await page.close();
            continue;
          }
          await fitted(page, viewport);
          const name = `${engineName} ${scaling} ${screen.width}x${screen.height} at ${ratio}`;
          const place = await page.evaluate(canvasPlace);
          if (place.width >= 640) problems.push(`${name}: not shrunk (${JSON.stringify(place)})`);
          problems.push(...(await pictureFaults(page, name, terrestrial())));
          problems.push(...(await page.pageErrors()));
          await page.close();
        }
      }
    } finally {
      await engine.close();
    }
  }
  return problems;
}

for (const engineName of engineNames) {
  const reason = skipReason(engineName);
  describe(engineName, { skip: reason ? `${engineName} skipped: ${reason}` : false }, () => {
    if (engineName in fullScreens) {
      test("in full screen the picture fills every screen of the table, sharply scaled", async () => {
        assert.deepEqual(await fullScreens[engineName](terrestrial()), []);
      });
    }
    test("on screen areas smaller than the picture it is shrunk smoothly, in both choices", async () => {
      assert.deepEqual(await smallScreenFaults(engineName), []);
    });
  });
}
