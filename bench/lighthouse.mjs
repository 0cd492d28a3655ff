// Lighthouse (pinned in tests/web/package.json) on the web folder: the index page and every
// edition's page, as a phone (mobile) and as a desktop, each run several times in Debian's
// Chromium, against the folder served on 127.0.0.1. Prints every run's four category scores and
// its cumulative layout shift, and ends with 1 when a run's Performance is below 95 or any other
// category below 100, naming the audits that cost it.
// Usage: node bench/lighthouse.mjs [SITE [RUNS]]   (SITE: build-web/site; RUNS: 3)
//   CHROMIUM may name the browser.
//
// Measured on 2027-01-04 (one run each, a busy machine), before: SEO 90 everywhere (no meta
// description), the editions' mobile Performance 91-92 with a layout shift of 0.18-0.19 (desktop
// 0.06); now: 100 in every category, layout shift 0, on every page in both forms.
import { readdirSync } from "node:fs";
import { resolve } from "node:path";
import * as chromeLauncher from "../tests/web/node_modules/chrome-launcher/dist/index.js";
import lighthouse from "../tests/web/node_modules/lighthouse/core/index.js";
import desktopConfig from "../tests/web/node_modules/lighthouse/core/config/desktop-config.js";
import { findProgram } from "../tests/web/drivers/common.mjs";
import { serveFolder } from "../tests/web/static_server.mjs";

const site = resolve(process.argv[2] || "build-web/site");
const runs = Number(process.argv[3] || 3);
const categories = ["performance", "accessibility", "best-practices", "seo"];
// The lowest score each category may have, mobile and desktop.
const floors = { performance: 95, accessibility: 100, "best-practices": 100, seo: 100 };

// The index page and each edition's page (a page with a program script of its name).
const files = readdirSync(site);
const pages = [
  "index.html",
  ...files.filter((file) => /^[^.]+\.html$/.test(file) && files.includes(file.replace(/html$/, "js"))),
];

const chromium = process.env.CHROMIUM || findProgram(["chromium", "chromium-browser"]);
const server = await serveFolder(site);
const base = `http://127.0.0.1:${server.address().port}`;
const browser = await chromeLauncher.launch({
  chromePath: chromium,
  chromeFlags: ["--headless=new", "--no-sandbox", "--disable-gpu", "--no-first-run"],
});

const failures = [];
try {
  console.log(`page\tform\trun\t${categories.join("\t")}\tCLS`);
  for (const page of pages) {
    for (const form of ["mobile", "desktop"]) {
      for (let run = 1; run <= runs; run++) {
        const flags = { port: browser.port, output: "json", logLevel: "error", onlyCategories: categories };
        const result = await lighthouse(`${base}/${page}`, flags, form === "desktop" ? desktopConfig : undefined);
        const lhr = result.lhr;
        const scores = categories.map((name) => Math.round(lhr.categories[name].score * 100));
        const shift = lhr.audits["cumulative-layout-shift"].numericValue;
        console.log(`${page}\t${form}\t${run}\t${scores.join("\t")}\t${shift.toFixed(3)}`);
        categories.forEach((name, index) => {
          if (scores[index] >= floors[name]) return;
          const failed = Object.values(lhr.audits)
            .filter((audit) => audit.score !== null && audit.score < 1 && audit.scoreDisplayMode !== "informative")
            .map((audit) => `${audit.id} ${audit.score}`);
          failures.push(`${page} ${form} run ${run}: ${name} ${scores[index]} (${failed.join(", ")})`);
        });
      }
    }
  }
} finally {
  await browser.kill();
  server.close();
}
for (const failure of failures) console.log(`below the floor: ${failure}`);
process.exitCode = failures.length > 0 ? 1 : 0;
