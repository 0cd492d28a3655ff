// What the engine drivers share: finding a program, splitting a key chord, reading a canvas
// through script, and waiting for a condition in the page.
import { execFileSync } from "node:child_process";
import { existsSync } from "node:fs";

// The first of these programs that exists: an absolute path as it is, a bare name on PATH.
export function findProgram(names) {
  for (const name of names.filter(Boolean)) {
    if (name.includes("/")) {
      if (existsSync(name)) return name;
      continue;
    }
    try {
      return execFileSync("sh", ["-c", `command -v '${name}'`], { encoding: "utf8" }).trim();
    } catch {
      // not this one
    }
  }
  return null;
}

// "Control+Pause" -> { modifiers: ["Control"], key: "Pause" }; "+" stays the key "+".
export function splitChord(chord) {
  if (chord.length === 1) return { modifiers: [], key: chord };
  const parts = chord.split("+");
  const key = parts.pop() || "+";
  return { modifiers: parts.filter(Boolean), key };
}

// Runs in the page: the canvas's pixels as base64 RGBA bytes (a string crosses every protocol).
export function canvasBase64(selector) {
  const canvas = document.querySelector(selector);
  const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
  let text = "";
  for (let i = 0; i < data.length; i += 0x8000)
    text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
  return { width: canvas.width, height: canvas.height, base64: btoa(text) };
}

export async function readCanvas(page, selector) {
  const { width, height, base64 } = await page.evaluate(canvasBase64, selector);
  return { width, height, rgba: new Uint8Array(Buffer.from(base64, "base64")) };
}

// The errors a Playwright or Puppeteer page reports (the two name their events alike).
export function collectErrors(raw) {
  const errors = [];
  raw.on("console", (message) => {
    if (message.type() === "error") errors.push(message.text());
  });
  raw.on("pageerror", (error) => errors.push(error.message));
  return errors;
}

// A call of `fn` with JSON arguments, as an expression for the page.
export function callSource(fn, args) {
  return `(${fn})(...${JSON.stringify(args)})`;
}

export const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// A browser's start is what a loaded machine makes slow or now and then fails: `start` is tried
// up to `attempts` times, `beforeRetry()` clearing up after a failed try.
export async function startWithRetries(what, attempts, start, beforeRetry = () => {}) {
  for (let attempt = 1; ; attempt++) {
    try {
      return await start();
    } catch (error) {
      if (attempt === attempts) throw error;
      console.error(`${what}: ${error.message}; trying again`);
      await beforeRetry();
    }
  }
}

// Polls `fn` in the page until it returns a true value; that value is the result.
export async function waitInPage(page, fn, args, timeoutMs) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const value = await page.evaluate(fn, ...args);
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`timed out after ${timeoutMs} ms waiting for ${fn}`);
    await sleep(50);
  }
}

// The methods every driver's page has that are built on its evaluate.
export function addCommonMethods(page) {
  page.canvasRgba = (selector = "#picture") => readCanvas(page, selector);
  page.waitFor = (fn, { args = [], timeout = 20000 } = {}) => waitInPage(page, fn, args, timeout);
  return page;
}
