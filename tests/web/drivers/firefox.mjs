// Firefox through puppeteer-core over WebDriver BiDi, with Debian's firefox-esr (no geckodriver).
import puppeteer from "puppeteer-core";
import {
  addCommonMethods,
  callSource,
  collectErrors,
  findProgram,
  splitChord,
  startWithRetries,
} from "./common.mjs";

export const name = "firefox";

function findBrowser() {
  const chosen = process.env.FIREFOX;
  return findProgram(chosen ? [chosen] : ["firefox-esr", "firefox"]);
}

// What is missing for this engine, for the skip message.
export function missingParts() {
  return findBrowser() ? [] : ["firefox-esr"];
}

// Puppeteer's own limit for the start is 30 s, which two busy CPUs can exceed.
const launchTimeoutMs = 120000;

// `screen`: the size in CSS px of the headless screen, which full screen fills (a page's
// viewport cannot change in full screen, and its screen is 1366 x 768 otherwise).
function start(screen) {
  return puppeteer.launch({
    browser: "firefox",
    executablePath: findBrowser(),
    headless: true,
    timeout: launchTimeoutMs,
    ...(screen
      ? {
          env: {
            ...process.env,
            MOZ_HEADLESS_WIDTH: String(screen.width),
            MOZ_HEADLESS_HEIGHT: String(screen.height),
          },
        }
      : {}),
    extraPrefsFirefox: {
      // Sound waits for a user's key, as in the other engines.
      "media.autoplay.default": 1,
      "media.autoplay.blocking_policy": 2,
    },
  });
}

export async function launch({ screen } = {}) {
  const browser = await startWithRetries("firefox driver", 2, () => start(screen));
  return {
    name,
    version: await browser.version(),
    features: { fractionalScale: true, touch: true, mainThreadMetrics: false },
    newPage: (options) => openPage(browser, options),
    close: () => browser.close(),
  };
}

async function openPage(browser, { width, height, deviceScaleFactor = 1, touch = false }) {
  const context = await browser.createBrowserContext();
  const raw = await context.newPage();
  await raw.setViewport({ width, height, deviceScaleFactor, hasTouch: touch });
  const errors = collectErrors(raw);
  const page = {
    raw,
    goto: (url) => raw.goto(url).then(() => undefined),
    reload: () => raw.reload().then(() => undefined),
    evaluate: (fn, ...args) => raw.evaluate(callSource(fn, args)),
    press: async (chord) => {
      const { modifiers, key } = splitChord(chord);
      for (const modifier of modifiers) await raw.keyboard.down(modifier);
      await raw.keyboard.press(key);
      for (const modifier of modifiers.reverse()) await raw.keyboard.up(modifier);
    },
    click: (selector) => raw.click(selector),
    tap: async (selector) => {
      if (!touch) return raw.click(selector);
      const element = await raw.waitForSelector(selector);
      await element.tap();
      await element.dispose();
    },
    tapAt: (x, y) => raw.touchscreen.tap(x, y),
    screenshot: () => raw.screenshot(),
    pdf: (options) => raw.pdf(options),
    setViewport: (size) => raw.setViewport({ ...size, deviceScaleFactor, hasTouch: touch }),
    setOffline: (offline) => raw.setOfflineMode(offline),
    pageErrors: async () => [...errors],
    close: () => context.close(),
  };
  return addCommonMethods(page);
}
