// The browser engines the web edition is tested in, each behind the same small page API
// (README.md in this folder).
import * as chromium from "./chromium.mjs";
import * as firefox from "./firefox.mjs";
import * as webkit from "./webkit.mjs";

const drivers = { chromium, firefox, webkit };

// SOLVARDO_ENGINES (comma-separated) picks some; all three by default.
export const engineNames = (process.env.SOLVARDO_ENGINES || "chromium,firefox,webkit")
  .split(",")
  .map((engine) => engine.trim())
  .filter(Boolean);

// Why this engine cannot run here (its browser or driver is not installed), or null.
export function skipReason(engine) {
  const driver = drivers[engine];
  if (!driver) return `no driver for an engine named ${engine}`;
  const missing = driver.missingParts();
  return missing.length ? `not installed: ${missing.join(", ")}` : null;
}

// Starts the engine's browser; the result has newPage(options) and close(). Options: see the
// engine's launch (chromium: screenScale).
export function launchEngine(engine, options) {
  return drivers[engine].launch(options);
}
