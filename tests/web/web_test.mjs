// The web edition in real browsers: Chromium, Firefox and WebKit (drivers/), each loading the
// pages from a server on 127.0.0.1, typing real key events and comparing the canvas with the
// render tool's picture for the same keys. Also: no page errors, a crisp whole-factor scale on the
// screen itself, sound from the first key, and an idle tab while the menu blinks.
//
// SOLVARDO_ENGINES picks engines (all by default); an engine whose browser is not installed is
// skipped, saying so. Other settings: web_support.mjs.
import { test } from "node:test";
import assert from "node:assert/strict";
import { writeFileSync } from "node:fs";
import { decodePng } from "./png.mjs";
import {
  describeEveryEngine,
  describeDifference,
  height,
  openEdition,
  outputFile,
  renderedPicture,
  runOnPage,
  serveSite,
  settleMs,
  sleep,
  typeKeys,
  watchCanvas,
  width,
} from "./web_support.mjs";

const served = serveSite();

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

// The screenshot's pixels inside the canvas with its top left corner at `corner`, against the
// picture enlarged by `scale`: the count of device pixels that differ (`step` > 1: a sample).
function screenDifference(shot, corner, picture, scale, step = 1) {
  let count = 0;
  for (let y = 0; y < height * scale; y += step) {
    for (let x = 0; x < width * scale; x += step) {
      const at = ((corner.top + y) * shot.width + corner.left + x) * 4;
      const from = (Math.floor(y / scale) * width + Math.floor(x / scale)) * 4;
      if (
        shot.rgba[at] !== picture[from] ||
        shot.rgba[at + 1] !== picture[from + 1] ||
        shot.rgba[at + 2] !== picture[from + 2]
      )
        count++;
    }
  }
  return count;
}

// The browser may draw the canvas a device pixel off from where its layout puts it (Chromium
// does at ratio 2): the corner nearest the layout's where the screen matches best.
function placedCorner(shot, box, picture, scale) {
  let best = null;
  for (let dy = -2; dy <= 2; dy++) {
    for (let dx = -2; dx <= 2; dx++) {
      const corner = { left: Math.round(box.left) + dx, top: Math.round(box.top) + dy };
      const sampled = screenDifference(shot, corner, picture, scale, 7);
      const distance = Math.abs(dx) + Math.abs(dy);
      if (!best || sampled < best.sampled || (sampled === best.sampled && distance < best.distance))
        best = { corner, sampled, distance };
    }
  }
  return best.corner;
}

function engineTests(engineName, engine) {
  // Opens the page, runs `body`, then checks that the page reported no errors.
  const withPage = async (edition, viewport, body) =>
    runOnPage(await openEdition(engine, served.baseUrl, edition, viewport), body);

  for (const screen of screens) {
    test(`${screen.name}: the canvas shows the render tool's picture`, async () => {
      const expected = renderedPicture(screen.edition, screen.script);
      await withPage(screen.edition, undefined, async (page) => {
        await typeKeys(page, screen.keys);
        const seen = await watchCanvas(page, [expected], `${engineName} ${screen.name}`, {
          cursor: screen.cursor,
        });
        assert.ok(seen.matched, `never identical; last: ${describeDifference(seen.last)}, see ${seen.file}`);
        if (screen.cursor) assert.ok(seen.cursorSeen, "the blinking input cursor never showed");
      });
    });
  }

  for (const ending of endings) {
    test(`${ending.name}: last screen as rendered, and a note`, async () => {
      const references = ending.scripts.map((script) => renderedPicture(ending.edition, script));
      await withPage(ending.edition, undefined, async (page) => {
        await typeKeys(page, ending.keys);
        await page.waitFor(() => SolvardoPage.ended !== null, { timeout: settleMs });
        assert.equal(await page.evaluate(() => SolvardoPage.ended), ending.status);
        const seen = await watchCanvas(page, references, `${engineName} ${ending.name}`);
        assert.ok(seen.matched, `last screen: ${describeDifference(seen.last)}, see ${seen.file}`);
        const note = await page.evaluate(() => {
          const element = document.getElementById("note");
          return { shown: !element.hidden && element.offsetHeight > 0, text: element.textContent };
        });
        assert.ok(note.shown, "the note is not shown");
        assert.match(note.text, new RegExp(ending.note));
      });
    });
  }

  // Device pixel ratios of common displays; WebKit's automation takes whole ratios only.
  for (const ratio of [1, 1.5, 2]) {
    test(`at device pixel ratio ${ratio} the screen shows each picture pixel as a crisp square`, async (t) => {
      if (!Number.isInteger(ratio) && !engine.features.fractionalScale) {
        t.skip(`${engineName} cannot set a ratio of ${ratio}`);
        return;
      }
      const expected = renderedPicture("en", "t++*+*++");
      const viewport = { width: 1300, height: 1050, deviceScaleFactor: ratio };
      await withPage("en", viewport, async (page) => {
        await typeKeys(page, ["t", "+", "+", "*", "+", "*", "+", "+"]);
        const seen = await watchCanvas(page, [expected], `${engineName} ${ratio} before the screenshot`);
        assert.ok(seen.matched, `canvas: ${describeDifference(seen.last)}`);
        const box = await page.evaluate(() => {
          const rect = document.getElementById("picture").getBoundingClientRect();
          const ratio = devicePixelRatio;
          return { left: rect.left * ratio, top: rect.top * ratio, width: rect.width * ratio, ratio };
        });
        assert.equal(box.ratio, ratio);
        const scale = Math.round(box.width / width);
        assert.ok(scale >= 1 && Math.abs(box.width - scale * width) < 0.01, `canvas ${box.width} device px wide`);
        const png = await page.screenshot();
        const file = outputFile(`${engineName} ratio ${ratio} terrestrial view screenshot`);
        writeFileSync(file, png);
        const shot = decodePng(png);
        assert.equal(shot.width, Math.round(viewport.width * ratio), "the screenshot is in device pixels");
        const corner = placedCorner(shot, box, expected, scale);
        const differing = screenDifference(shot, corner, expected, scale);
        assert.equal(differing, 0, `${differing} device pixels on the screen differ, see ${file}`);
      });
    });
  }

  test("the tunes sound through Web Audio from the first key on", async () => {
    await withPage("en", undefined, async (page) => {
      await sleep(1000); // the menu's tune is over, unheard
      assert.equal(await page.evaluate(() => SolvardoPage.soundsStarted), 0);
      await page.press("a"); // the tilt prompt's tune: one twelfth note, 1/6 s
      await page.waitFor(() => SolvardoPage.soundsStarted > 0, { timeout: settleMs });
      const seconds = await page.evaluate(() => SolvardoPage.lastSoundSeconds);
      assert.ok(Math.abs(seconds - 1 / 6) < 0.001, `the tune lasts ${seconds} s`);
    });
  });

  test("the picture is scaled by whole factors, without smoothing", async () => {
    await withPage("en", { width: 1300, height: 1050 }, async (page) => {
      const size = () =>
        page.evaluate(() => {
          const style = getComputedStyle(document.getElementById("picture"));
          return { width: style.width, height: style.height, rendering: style.imageRendering };
        });
      assert.deepEqual(await size(), { width: "1280px", height: "960px", rendering: "pixelated" });
      await page.setViewport({ width: 1000, height: 700 });
      await page.waitFor(() => getComputedStyle(document.getElementById("picture")).width === "640px");
      assert.deepEqual(await size(), { width: "640px", height: "480px", rendering: "pixelated" });
    });
  });

  test("the sweep's pictures reach the canvas at most once per display frame", async () => {
    await withPage("en", undefined, async (page) => {
      // Latitude 0: every step of the sweep draws.
      await typeKeys(page, ["s", 2500, "0", "Enter", 1000]);
      const drawnPerFrame = await page.evaluate(async () => {
        const counts = [];
        let last = SolvardoPage.framesPresented;
        let watching = true;
        const frame = () => {
          if (!watching) return;
          counts.push(SolvardoPage.framesPresented - last);
          last = SolvardoPage.framesPresented;
          requestAnimationFrame(frame);
        };
        requestAnimationFrame(frame);
        await new Promise((done) => setTimeout(done, 2000));
        watching = false;
        return counts;
      });
      const drawn = drawnPerFrame.reduce((sum, count) => sum + count, 0);
      assert.ok(drawn >= drawnPerFrame.length / 4, `${drawn} pictures in ${drawnPerFrame.length} frames`);
      const crowded = drawnPerFrame.filter((count) => count > 1).length;
      assert.equal(crowded, 0, `${crowded} of ${drawnPerFrame.length} frames drew several pictures`);
    });
  });

  test("the tab stays idle while the menu blinks", async (t) => {
    const loadStart = Date.now();
    await withPage("en", undefined, async (page) => {
      const firstFrameMs = await page.evaluate(() => SolvardoPage.firstFrameMs);
      t.diagnostic(
        `${engineName}: first menu frame ${firstFrameMs.toFixed(0)} ms after navigation start ` +
          `(${Date.now() - loadStart} ms until the test saw it)`,
      );
      await sleep(1500); // past the menu's tune, into the blinking
      const measured = engine.features.mainThreadMetrics;
      const framesBefore = await page.evaluate(() => SolvardoPage.framesPresented);
      const before = measured ? await page.mainThreadMetrics() : null;
      const spanMs = 5000;
      await sleep(spanMs);
      const later = measured ? await page.mainThreadMetrics() : null;
      const frames = (await page.evaluate(() => SolvardoPage.framesPresented)) - framesBefore;
      // The key column changes colour twice a second.
      assert.ok(frames >= 8 && frames <= 12, `${frames} frames presented`);
      if (!measured) {
        t.diagnostic(`${engineName}: ${frames} frames in ${spanMs} ms; no main-thread counters here`);
        return;
      }
      const taskMs = later.taskMs - before.taskMs;
      t.diagnostic(
        `over ${spanMs} ms: ${frames} frames, main thread busy ${taskMs.toFixed(1)} ms, ` +
          `in script ${(later.scriptMs - before.scriptMs).toFixed(1)} ms`,
      );
      // A busy loop would keep the main thread busy all the time.
      assert.ok(taskMs < spanMs * 0.05, `main thread busy ${taskMs} ms of ${spanMs} ms`);
    });
  });
}

describeEveryEngine(engineTests);
