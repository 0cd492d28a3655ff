// The page's worksheet print, in the engines whose automation prints (Chromium, Firefox): the
// browser's PDF of the page, rendered by pdftoppm at more than four device pixels per picture
// pixel, is one page with the picture alone on white, as large as the page allows in portrait and
// landscape, every picture pixel in the paper colour of the render tool's --paper picture for the
// same keys (without the blinking cursor of a question), and under it the caption with the edition's
// title and the page's whole address over as many lines as it takes, beside the address's QR code,
// which zbarimg reads back; an address too long for a code is printed as text with a note. The
// screen does not change. The Print button prints, and Ctrl+P is left to the browser.
//
// SOLVARDO_ENGINES picks engines (all by default); other settings: web_support.mjs.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { findProgram } from "./drivers/common.mjs";
import {
  describeDifference,
  describeEveryEngine,
  height,
  openEdition,
  renderedPicture,
  runOnPage,
  serveSite,
  settleMs,
  watchCanvas,
  width,
} from "./web_support.mjs";

const served = serveSite();
const pdfTools = ["pdftoppm", "pdfinfo", "pdftotext", "pdfimages", "zbarimg"];
const missingTools = pdfTools.filter((tool) => !findProgram([tool]));

// A4, the page's print margin of 12 mm, and the resolution the PDF is rendered at: the content
// area is 186 mm across, so 360 dpi gives a picture across it 4.1 device pixels a picture pixel.
const dpi = 360;
const pageMm = { portrait: [210, 297], landscape: [297, 210] };
const marginMm = 12;
const devicePixels = (mm) => (mm / 25.4) * dpi;
// How far a rendered colour may stray from its palette value (the renderer's colour handling);
// paper colours lie much further apart.
const colourTolerance = 3;

// The terrestrial view after keys that make a long address (the latitude moved up and down many
// times), and after so many that the address is longer than a QR code holds (2,953 bytes).
const keys = `t${"+-".repeat(60)}{WAIT 4}`;
const tooLongKeys = `t${"+-".repeat(800)}{WAIT 4}`;
// A question with its blinking cursor.
const questionKeys = "C5";
const lessonHash = (script) => `#keys=${encodeURIComponent(script)}&scaling=exact`;
// A module of the printed QR code is at least this wide.
const smallestModuleMm = 0.4;

// A PPM (P6) file: its size and RGB bytes.
function readPpm(file) {
  const bytes = readFileSync(file);
  const header = [];
  let at = 0;
  while (header.length < 4) {
    while (/\s/.test(String.fromCharCode(bytes[at]))) at++;
    let word = "";
    while (!/\s/.test(String.fromCharCode(bytes[at]))) word += String.fromCharCode(bytes[at++]);
    header.push(word);
  }
  assert.equal(header[0], "P6");
  return { width: Number(header[1]), height: Number(header[2]), rgb: bytes.subarray(at + 1) };
}

// What zbarimg reads from the QR codes of the rendered page: one string a code (none: []).
function readCodes(ppm) {
  try {
    const read = execFileSync("zbarimg", ["--quiet", "--raw", "-Sdisable", "-Sqrcode.enable", "-Sbinary", `${ppm}.ppm`]);
    return [read.toString("latin1").replace(/\n$/, "")];
  } catch (error) {
    // 4: no code found.
    if (error.status === 4) return [];
    throw error;
  }
}

// The PDF's first page as an RGB image at `dpi`, its page count and its text.
function renderPdf(pdf, name) {
  const folder = mkdtempSync(join(tmpdir(), "solvardo-print-"));
  try {
    const file = join(folder, `${name}.pdf`);
    writeFileSync(file, pdf);
    const info = execFileSync("pdfinfo", [file], { encoding: "utf8" });
    const pages = Number(/^Pages:\s+(\d+)/m.exec(info)[1]);
    const text = execFileSync("pdftotext", ["-layout", file, "-"], { encoding: "utf8" });
    // "page num type width height color comp bpc enc interp ...", one line an image.
    const images = execFileSync("pdfimages", ["-list", file], { encoding: "utf8" })
      .split("\n")
      .slice(2)
      .filter((line) => line.trim() !== "")
      .map((line) => {
        const fields = line.trim().split(/\s+/);
        return {
          width: Number(fields[3]),
          height: Number(fields[4]),
          interpolate: fields[9],
          ppi: Number(fields[12]),
        };
      });
    const ppm = join(folder, "page");
    execFileSync("pdftoppm", ["-r", String(dpi), "-f", "1", "-l", "1", "-singlefile", file, ppm]);
    return { pages, text, images, image: readPpm(join(folder, "page.ppm")), codes: readCodes(ppm) };
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

const isWhite = (rgb, at) => rgb[at] >= 250 && rgb[at + 1] >= 250 && rgb[at + 2] >= 250;

// The box of the picture's non-white pixels (in the reference's pixels).
function referenceBox(rgba) {
  const box = { left: width, top: height, right: -1, bottom: -1 };
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      const at = (y * width + x) * 4;
      if (rgba[at] === 255 && rgba[at + 1] === 255 && rgba[at + 2] === 255) continue;
      box.left = Math.min(box.left, x);
      box.right = Math.max(box.right, x);
      box.top = Math.min(box.top, y);
      box.bottom = Math.max(box.bottom, y);
    }
  }
  return box;
}

// The printed page: where the picture lies (its scale and origin in device pixels), found from the
// box of its ink and the reference's; the caption is the last band of ink at the page's foot.
function locatePicture(image, reference) {
  const { width: pageWidth, height: pageHeight, rgb } = image;
  const rowInk = (y) => {
    for (let x = 0; x < pageWidth; x++) if (!isWhite(rgb, (y * pageWidth + x) * 3)) return true;
    return false;
  };
  let bottom = pageHeight - 1;
  while (bottom >= 0 && !rowInk(bottom)) bottom--;
  // The caption's lines lie closer together than the caption to the picture (3 mm).
  const lineGap = Math.round(devicePixels(1.7));
  let captionTop = bottom;
  const inkAbove = (y) => Array.from({ length: lineGap }, (_, up) => up + 1).some((up) => rowInk(y - up));
  while (captionTop > 0 && inkAbove(captionTop)) captionTop--;
  const box = { left: pageWidth, top: pageHeight, right: -1, bottom: -1 };
  for (let y = 0; y < captionTop - lineGap; y++) {
    for (let x = 0; x < pageWidth; x++) {
      if (isWhite(rgb, (y * pageWidth + x) * 3)) continue;
      box.left = Math.min(box.left, x);
      box.right = Math.max(box.right, x);
      box.top = Math.min(box.top, y);
      box.bottom = Math.max(box.bottom, y);
    }
  }
  const ink = referenceBox(reference);
  const scale = (box.right + 1 - box.left) / (ink.right + 1 - ink.left);
  const scaleDown = (box.bottom + 1 - box.top) / (ink.bottom + 1 - ink.top);
  return {
    scale,
    scaleDown,
    left: box.left - ink.left * scale,
    top: box.top - ink.top * scale,
    captionTop,
    captionBottom: bottom,
  };
}

// Every picture pixel, sampled at its centre, against the reference: the count that differ and
// the first of them.
function comparePixels(image, place, reference) {
  let differing = 0;
  let first = null;
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      const px = Math.floor(place.left + (x + 0.5) * place.scale);
      const py = Math.floor(place.top + (y + 0.5) * place.scale);
      const at = (py * image.width + px) * 3;
      const want = (y * width + x) * 4;
      const off = [0, 1, 2].some(
        (c) => Math.abs(image.rgb[at + c] - reference[want + c]) > colourTolerance,
      );
      if (!off) continue;
      differing++;
      first ??= {
        x,
        y,
        printed: [...image.rgb.subarray(at, at + 3)],
        wanted: [...reference.subarray(want, want + 3)],
      };
    }
  }
  return { differing, first };
}

// Ink outside the picture's rectangle and the caption's band: a button, the legend, the key bar.
function inkOutside(image, place) {
  const right = place.left + width * place.scale;
  const bottom = place.top + height * place.scale;
  for (let y = 0; y < place.captionTop - 2; y += 2) {
    for (let x = 0; x < image.width; x += 2) {
      const inside =
        x >= place.left - 2 && x <= right + 2 && y >= place.top - 2 && y <= bottom + 2;
      if (!inside && !isWhite(image.rgb, (y * image.width + x) * 3)) return { x, y };
    }
  }
  return null;
}

// The printed text's lines, trimmed, without the empty ones.
const textLines = (text) =>
  text
    .split("\n")
    .map((line) => line.trim())
    .filter((line) => line !== "");

// The checks of one printed page, in `orientation`, against the render tool's --paper picture:
// the caption is the title, then the address in lines (and `note` after it, where given), and
// the QR code beside it holds the address (none where there is a note).
function checkPrintedPage(printed, orientation, reference, { title, address, note }, where) {
  assert.equal(printed.pages, 1, where);
  // Only the caption is text: no button, legend or key bar; the address whole, in lines.
  const lines = textLines(printed.text);
  assert.equal(lines[0], title, where);
  const addressLines = note ? lines.slice(1, -1) : lines.slice(1);
  assert.ok(addressLines.length >= 2, `${where}: the address in ${addressLines.length} line(s)`);
  assert.equal(addressLines.join(""), address, where);
  if (note) assert.equal(lines.at(-1), note, where);
  assert.deepEqual(printed.codes, note ? [] : [address], `${where}: the QR code's reading`);
  // The picture, enlarged by a whole factor, and the code, neither marked for smoothing: their
  // pixels keep their edges in any viewer, not only in this renderer (which smooths none here).
  assert.equal(printed.images.length, note ? 1 : 2, where);
  for (const image of printed.images) assert.equal(image.interpolate, "no", where);
  const picture = printed.images.find((image) => image.width % width === 0 && image.width >= width);
  if (!note) {
    const qr = printed.images.find((image) => image !== picture);
    assert.ok(qr && qr.width === qr.height, `${where}: the code ${JSON.stringify(qr)}`);
    // The page draws a module as 4 x 4 pixels of the code's image.
    const moduleMm = (4 / qr.ppi) * 25.4;
    assert.ok(moduleMm >= smallestModuleMm, `${where}: the code's modules are ${moduleMm} mm`);
  }
  const factor = picture.width / width;
  assert.ok(Number.isInteger(factor) && factor >= 4, `${where}: ${picture.width} across`);
  assert.equal(picture.height, factor * height, where);

  const place = locatePicture(printed.image, reference);
  // An address of many lines takes much of a landscape page's height.
  const smallestScale = note ? 2 : 4;
  assert.ok(place.scale >= smallestScale, `${where}: ${place.scale} device pixels a picture pixel`);
  assert.ok(Math.abs(place.scaleDown / place.scale - 1) < 0.01, `${where}: square pixels, ${JSON.stringify(place)}`);
  const [pageWidth, pageHeight] = pageMm[orientation].map(devicePixels);
  const across = width * place.scale;
  const down = height * place.scale;
  if (orientation === "portrait") {
    const contentWidth = pageWidth - 2 * devicePixels(marginMm);
    assert.ok(Math.abs(across / contentWidth - 1) < 0.01, `${where}: ${across} across`);
  } else {
    // The height, less the caption and the code, is what the picture fills, in the middle.
    const contentHeight = pageHeight - 2 * devicePixels(marginMm);
    const foot = place.captionBottom + 1 - place.captionTop;
    assert.ok(
      down + foot <= contentHeight && down + foot > 0.95 * contentHeight,
      `${where}: ${down} down and ${foot} below`,
    );
    const middle = place.left + across / 2;
    assert.ok(Math.abs(middle / (pageWidth / 2) - 1) < 0.01, `${where}: ${middle} middle`);
  }
  assert.ok(place.captionTop > place.top + down - 2, `${where}: caption under the picture`);
  // Pixels of fewer than 4 device pixels the PDF renderer blends with their neighbours.
  if (place.scale >= 4) {
    const pixels = comparePixels(printed.image, place, reference);
    assert.equal(pixels.differing, 0, `${where}: first: ${JSON.stringify(pixels.first)}`);
  }
  assert.equal(inkOutside(printed.image, place), null, `${where}: ink outside`);
}

// Runs in the page: prints the picture while the question's cursor shows and while it does not
// (waiting for the blink to turn), and resolves to the count of print pixels that differ.
async function printedAtBothBlinkPhases() {
  const printPixels = () => {
    SolvardoPage.preparePrint();
    const sheet = document.getElementById("print-picture");
    return sheet.getContext("2d").getImageData(0, 0, sheet.width, sheet.height).data;
  };
  const first = new Uint8Array(SolvardoPage.presentedFrame());
  const printedFirst = printPixels();
  const turned = () => SolvardoPage.presentedFrame().some((byte, at) => byte !== first[at]);
  while (!turned()) await new Promise((resolve) => setTimeout(resolve, 20));
  const printedTurned = printPixels();
  let differing = 0;
  for (let at = 0; at < printedFirst.length; at += 4) {
    if (printedFirst[at] !== printedTurned[at]) differing++;
  }
  return differing;
}

// The page's service worker has done its first work: a short test does not end, and the server
// close, while it still loads the folder (through the WebKit driver's proxy, too).
function offlineSettled(page) {
  return page.waitFor(() => SolvardoPage.offline.state !== "registering", { timeout: settleMs });
}

function printTests(engineName, engine) {
  test(
    "the browser's print is the picture on white paper, alone, as large as the page allows",
    { skip: engineName === "webkit" && "WebKitWebDriver has no command that prints" },
    async () => {
      const page = await openEdition(engine, served.baseUrl, "en", undefined, lessonHash(keys));
      await runOnPage(page, async () => {
        await page.waitFor(() => SolvardoPage.lessonReadyMs !== null, { timeout: settleMs });
        const onScreen = [renderedPicture("en", keys)];
        const shown = await watchCanvas(page, onScreen, `${engineName} before print`);
        assert.ok(shown.matched, `terrestrial view: ${describeDifference(shown.last)}`);
        const reference = renderedPicture("en", keys, ["--paper"]);
        const address = await page.evaluate(() => window.location.href);
        assert.ok(address.length > 300, address);
        for (const orientation of ["portrait", "landscape"]) {
          const landscape = orientation === "landscape";
          const pdf = await page.pdf({ format: "A4", landscape });
          const where = `${engineName} ${orientation}`;
          const printed = renderPdf(pdf, where.replace(" ", "-"));
          const caption = { title: "Solvardo — English", address };
          checkPrintedPage(printed, orientation, reference, caption, where);
        }
        // The screen stayed as it was.
        const after = await watchCanvas(page, onScreen, `${engineName} after print`);
        assert.ok(after.matched, `after printing: ${describeDifference(after.last)}`);
        const sheet = await page.evaluate(
          () => getComputedStyle(document.getElementById("print-sheet")).display,
        );
        assert.equal(sheet, "none");
        await offlineSettled(page);
      });
    },
  );

  test(
    "an address longer than a QR code holds is printed whole as text, with a note",
    { skip: engineName === "webkit" && "WebKitWebDriver has no command that prints" },
    async () => {
      const hash = lessonHash(tooLongKeys);
      const page = await openEdition(engine, served.baseUrl, "nl", undefined, hash);
      await runOnPage(page, async () => {
        await page.waitFor(() => SolvardoPage.lessonReadyMs !== null, { timeout: settleMs });
        const reference = renderedPicture("nl", tooLongKeys, ["--paper"]);
        const address = await page.evaluate(() => window.location.href);
        assert.ok(address.length > 2953, `${address.length} bytes`);
        for (const orientation of ["portrait", "landscape"]) {
          const pdf = await page.pdf({ format: "A4", landscape: orientation === "landscape" });
          const where = `${engineName} ${orientation} too long`;
          const printed = renderPdf(pdf, where.replaceAll(" ", "-"));
          const caption = {
            title: "Solvardo — Nederlands",
            address,
            note: "Dit adres is te lang voor een QR-code: typ het over zoals het hier staat.",
          };
          checkPrintedPage(printed, orientation, reference, caption, where);
        }
        await offlineSettled(page);
      });
    },
  );

  test("a question's blinking cursor is never printed", async () => {
    const page = await openEdition(engine, served.baseUrl, "en", undefined, lessonHash(questionKeys));
    await runOnPage(page, async () => {
      const shown = await watchCanvas(page, [renderedPicture("en", questionKeys)], `${engineName} question`, {
        cursor: true,
      });
      assert.ok(shown.matched && shown.cursorSeen, `question: ${describeDifference(shown.last)}`);
      assert.equal(await page.evaluate(printedAtBothBlinkPhases), 0, "print pixels of the cursor");
      await offlineSettled(page);
    });
  });

  test("the Print button prints, and Ctrl+P is the browser's", async () => {
    const page = await openEdition(engine, served.baseUrl, "nl");
    await runOnPage(page, async () => {
      await page.evaluate(() => {
        window.printCalls = 0;
        window.print = () => {
          window.printCalls += 1;
        };
      });
      await page.click("#print");
      assert.deepEqual(
        await page.evaluate(() => [
          document.getElementById("print").textContent,
          window.printCalls,
          document.activeElement.tagName,
          document.getElementById("print-title").textContent === "Solvardo — Nederlands",
          document.getElementById("print-address").textContent === window.location.href,
        ]),
        ["Afdrukken", 1, "BODY", true, true],
      );
      // A key the program takes is kept from the browser; Ctrl+P is not.
      const prevented = await page.evaluate(() =>
        [
          { key: "Escape" },
          { key: "p", ctrlKey: true },
          { key: "P", ctrlKey: true, shiftKey: true },
        ].map((init) => {
          const event = new KeyboardEvent("keydown", { ...init, bubbles: true, cancelable: true });
          document.body.dispatchEvent(event);
          return event.defaultPrevented;
        }),
      );
      assert.deepEqual(prevented, [true, false, false]);
      await offlineSettled(page);
    });
  });
}

const missing = missingTools.length > 0 && `not installed: ${missingTools.join(", ")}`;
describe("print", { skip: missing }, () => describeEveryEngine(printTests));
