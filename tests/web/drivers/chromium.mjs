// Chromium through Playwright (Chrome DevTools Protocol), with Debian's browser.
import { chromium } from "playwright-core";
import { addCommonMethods, callSource, collectErrors, findProgram, startWithRetries } from "./common.mjs";

export const name = "chromium";

function findBrowser() {
  const chosen = process.env.CHROMIUM;
  return findProgram(chosen ? [chosen] : ["chromium", "chromium-browser"]);
}

// What is missing for this engine, for the skip message.
export function missingParts() {
  return findBrowser() ? [] : ["chromium"];
}

// `screenScale`: the display's own scale (a Windows laptop at 150 %), which Chromium lays pages
// out for as a real display. A page's deviceScaleFactor alone only emulates one: boxes are snapped
// to whole CSS pixels and then scaled, which no real display shows. Pages then take the same
// deviceScaleFactor.
export async function launch({ screenScale } = {}) {
  const executablePath = findBrowser();
  const start = () =>
    chromium.launch({
      executablePath,
      args: [
        ...(screenScale ? [`--force-device-scale-factor=${screenScale}`] : []),
        "--disable-gpu",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
        "--no-first-run",
        "--autoplay-policy=user-gesture-required",
      ],
    });
  const browser = await startWithRetries("chromium driver", 2, start);
  return {
    name,
    version: browser.version(),
    features: { fractionalScale: true, touch: true, mainThreadMetrics: true },
    newPage: (options) => openPage(browser, options),
    close: () => browser.close(),
  };
}

async function openPage(browser, { width, height, deviceScaleFactor = 1, touch = false }) {
  const context = await browser.newContext({
    viewport: { width, height },
    deviceScaleFactor,
    hasTouch: touch,
    isMobile: false,
  });
  const raw = await context.newPage();
  const errors = collectErrors(raw);
  let session = null;
  const page = {
    raw,
    goto: (url) => raw.goto(url).then(() => undefined),
    reload: () => raw.reload().then(() => undefined),
    evaluate: (fn, ...args) => raw.evaluate(callSource(fn, args)),
    press: (key) => raw.keyboard.press(key),
    click: (selector) => raw.click(selector),
    tap: (selector) => (touch ? raw.tap(selector) : raw.click(selector)),
    tapAt: (x, y) => raw.touchscreen.tap(x, y),
    screenshot: () => raw.screenshot(),
    pdf: (options) => raw.pdf(options),
    setViewport: (size) => raw.setViewportSize(size),
    setOffline: (offline) => context.setOffline(offline),
    pageErrors: async () => [...errors],
    // Time the main thread spent in tasks and in script, in ms (the browser's own counters).
    mainThreadMetrics: async () => {
      session ??= await context.newCDPSession(raw);
      await session.send("Performance.enable");
      const { metrics } = await session.send("Performance.getMetrics");
      const values = Object.fromEntries(metrics.map((metric) => [metric.name, metric.value]));
      return { taskMs: values.TaskDuration * 1000, scriptMs: values.ScriptDuration * 1000 };
    },
    close: () => context.close(),
  };
  return addCommonMethods(page);
}
