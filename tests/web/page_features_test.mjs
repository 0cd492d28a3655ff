// What the page adds around the program, in real browsers (drivers/): the picture exact at
// fractional display scales, the on-screen keys, offline use from a sub-folder after one visit,
// the web app manifest and icons, a clear message when the program cannot run, the screen-reader
// mirror of the text grid, and the bar's buttons for keyboard users.
//
// SOLVARDO_ENGINES picks engines (all by default); other settings: web_support.mjs.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { createHash } from "node:crypto";
import {
  cpSync,
  mkdtempSync,
  readdirSync,
  readFileSync,
  rmSync,
  statSync,
  writeFileSync,
} from "node:fs";
import { get as httpGet } from "node:http";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { brotliDecompressSync, gunzipSync } from "node:zlib";
import { launchEngine } from "./drivers/index.mjs";
import { decodePng } from "./png.mjs";
import { serveFolder } from "./static_server.mjs";
import {
  describeDifference,
  describeEveryEngine,
  openEdition,
  outputFile,
  renderedPicture,
  runOnPage,
  settleMs,
  site,
  sleep,
  watchCanvas,
} from "./web_support.mjs";

// A served copy of the folder under a sub-path, as a school's web server may have it, with two
// broken pages beside it: one in a browser without WebAssembly, one whose program file is gone.
const served = mkdtempSync(join(tmpdir(), "solvardo-served-"));
const subPath = "/vakken/aardrijkskunde/solvardo";
const copy = join(served, subPath);
cpSync(site, copy, { recursive: true });
const english = readFileSync(join(copy, "solvaren.html"), "utf8");
writeFileSync(
  join(copy, "no-webassembly.html"),
  english.replace("<head>", "<head>\n<script>delete window.WebAssembly;</script>"),
);
writeFileSync(
  join(copy, "no-program.html"),
  english.replace('data-program="solvaren.js"', 'data-program="gone.js"'),
);

// A page where the browser refuses storage, as some do for pages from disk or in private windows.
writeFileSync(
  join(copy, "no-storage.html"),
  english.replace(
    "<head>",
    '<head>\n<script>Object.defineProperty(window, "localStorage", { get() { throw new DOMException("denied", "SecurityError"); } });</script>',
  ),
);

// Two pages whose program file loads but cannot run: cut short on the way, and one that throws.
const program = readFileSync(join(copy, "solvaren.js"), "utf8");
writeFileSync(join(copy, "cut-short.js"), program.slice(0, Math.floor(program.length / 2)));
writeFileSync(join(copy, "throwing.js"), 'throw new Error("broken program");\n');
for (const broken of ["cut-short", "throwing"]) {
  writeFileSync(
    join(copy, `${broken}.html`),
    english.replace('data-program="solvaren.js"', `data-program="${broken}.js"`),
  );
}

// A page outside the folder.
writeFileSync(
  join(served, "outside.html"),
  '<!DOCTYPE html><link rel="icon" href="data:,"><title>elsewhere</title>',
);

let server;
let folderUrl;

before(async () => {
  server = await serveFolder(served);
  folderUrl = `http://127.0.0.1:${server.address().port}${subPath}`;
});

after(() => {
  server?.close();
  rmSync(served, { recursive: true, force: true });
});

// --- The folder's server (scripts/serve-web.sh) ------------------------------------------------

// Requests as a browser or a curl at the server may send them: what it answers, and it goes on
// serving after each one.
const requests = [
  { path: "//", status: 400 },
  { path: "/%E0%A4%A", status: 400 },
  { path: "/%2e%2e/%2e%2e/etc/passwd", status: 404 },
  { path: `${subPath}/..%2f..%2f..%2f..%2fetc/passwd`, status: 404 },
  { path: "/vakken", status: 301, location: "/vakken/" },
  { path: `${subPath}?lesson=x`, status: 301, location: `${subPath}/?lesson=x` },
  { path: `${subPath}/solvaren.html`, status: 200 },
  { path: "/outside.html", status: 200 },
];

test("the folder's server answers odd requests and goes on serving", async () => {
  for (const request of requests) {
    const answer = await fetch(`${folderUrl.replace(subPath, "")}${request.path}`, {
      redirect: "manual",
    });
    assert.deepEqual(
      [request.path, answer.status, answer.headers.get("location") ?? undefined],
      [request.path, request.status, request.location],
    );
  }
});

// What the server sends for solvaren.js as each Accept-Encoding asks: the encoding and the body,
// which decoded is the file.
const askedEncodings = [
  { accept: "gzip, deflate, br, zstd", encoding: "br" },
  { accept: "gzip, deflate", encoding: "gzip" },
  { accept: "br;q=0, gzip", encoding: "gzip" },
  { accept: "identity", encoding: undefined },
  { accept: undefined, encoding: undefined },
];

function rawGet(url, headers) {
  return new Promise((resolve, reject) => {
    httpGet(url, { headers }, (answer) => {
      const chunks = [];
      answer.on("data", (chunk) => chunks.push(chunk));
      answer.on("end", () => resolve({ headers: answer.headers, body: Buffer.concat(chunks) }));
    }).on("error", reject);
  });
}

const decoders = { br: brotliDecompressSync, gzip: gunzipSync };

test("the folder's server sends the precompressed forms the browser accepts", async () => {
  const file = readFileSync(join(copy, "solvaren.js"));
  for (const asked of askedEncodings) {
    const headers = asked.accept === undefined ? {} : { "Accept-Encoding": asked.accept };
    const answer = await rawGet(`${folderUrl}/solvaren.js`, headers);
    const encoding = answer.headers["content-encoding"];
    assert.deepEqual(
      [asked.accept, encoding, answer.headers.vary],
      [asked.accept, asked.encoding, "Accept-Encoding"],
    );
    const body = encoding ? decoders[encoding](answer.body) : answer.body;
    assert.ok(body.equals(file), `${asked.accept}: the body is not the file`);
    if (encoding) assert.ok(answer.body.length < file.length / 2, `${encoding}: ${answer.body.length}`);
  }
});

// --- Fractional display scales ------------------------------------------------------------------

// Display scales with window sizes (CSS px) of the laptops and Chromebooks that have them.
const scales = [
  { ratio: 1, width: 1301, height: 1051 },
  { ratio: 1.25, width: 1536, height: 730 },
  { ratio: 1.5, width: 1280, height: 609 },
  { ratio: 1.5, width: 1366, height: 768 },
  { ratio: 1.75, width: 800, height: 600 },
  { ratio: 2, width: 1001, height: 777 },
  { ratio: 3, width: 1003, height: 801 },
];

// Runs in the page, once the program has ended (nothing paints the canvas then): a picture whose
// every pixel names its own place (red and green the low bits of x and y, blue their high bits),
// put on the canvas of the picture's own 640 x 480 pixels that the exact choice places.
function showPlaceNamingPicture() {
  const rgba = new Uint8ClampedArray(640 * 480 * 4);
  for (let y = 0; y < 480; y++) {
    for (let x = 0; x < 640; x++) {
      const at = (y * 640 + x) * 4;
      rgba.set([x & 255, y & 255, ((x >> 8) | ((y >> 8) << 2)) * 16 + 8, 255], at);
    }
  }
  const canvas = document.getElementById("picture");
  canvas.getContext("2d").putImageData(new ImageData(rgba, 640, 480), 0, 0);
}

// The picture's place a screenshot pixel shows, or null for a pixel of anything else.
function placeShown(shot, x, y) {
  const at = (y * shot.width + x) * 4;
  const blue = shot.rgba[at + 2];
  if (blue % 16 !== 8) return null;
  const high = (blue - 8) / 16;
  return { x: shot.rgba[at] | ((high & 3) << 8), y: shot.rgba[at + 1] | ((high >> 2) << 8) };
}

// Checks that the screenshot shows each picture pixel as exactly k x k device pixels: returns the
// first device pixels that show another place, and where the picture starts.
function misplacedPixels(shot, k) {
  let start = null;
  for (let y = 0; y < shot.height && start === null; y++)
    for (let x = 0; x < shot.width && start === null; x++)
      if (placeShown(shot, x, y)) start = { x, y };
  const wrong = [];
  if (start === null) return { start, wrong: ["no picture on the screen"] };
  for (let y = 0; y < 480 * k + 1; y++) {
    for (let x = 0; x < 640 * k + 1; x++) {
      const inside = x < 640 * k && y < 480 * k;
      const onShot = start.x + x < shot.width && start.y + y < shot.height;
      const seen = onShot ? placeShown(shot, start.x + x, start.y + y) : null;
      const right = inside
        ? seen !== null && seen.x === Math.floor(x / k) && seen.y === Math.floor(y / k)
        : seen === null;
      if (!right && wrong.length < 5)
        wrong.push(`device (${x},${y}) from the start shows ${JSON.stringify(seen)}`);
    }
  }
  return { start, wrong };
}

// The engines that take fractional scales. Chromium lays a page out for a display of that scale
// only when its screen has it: a page's scale alone is emulated, snapping the canvas's box to
// whole CSS px, which no display does (and no placement can make exact at 150 % there).
const layouts = {
  chromium: { screen: true },
  firefox: { screen: false },
};

// Where the screen must have the scale, each scale has a browser of its own; elsewhere the page's
// scale is all it takes, and `suiteEngine` (the one the engine's other tests use) serves.
function scaleTests(engineName, suiteEngine) {
  for (const scale of scales) scaleTest(engineName, suiteEngine, layouts[engineName], scale);
}

function scaleTest(engineName, suiteEngine, layout, scale) {
  const name = `at ${scale.ratio * 100} % in ${scale.width} x ${scale.height}`;
  test(`${name}: every pixel of the picture is k x k device pixels`, async () => {
    const engine = layout.screen
      ? await launchEngine(engineName, { screenScale: scale.ratio })
      : suiteEngine;
    try {
      const viewport = {
        width: scale.width,
        height: scale.height,
        deviceScaleFactor: scale.ratio,
      };
      const page = await openEdition(engine, folderUrl, "en", viewport);
      await runOnPage(page, async () => {
        // Once the program has ended nothing else is shown.
        await page.press(" ");
        await page.press(" ");
        await page.waitFor(() => SolvardoPage.ended !== null, { timeout: settleMs });
        await sleep(300); // the note's line in the bar has been laid out and fitted
        await page.evaluate(showPlaceNamingPicture);
        const area = await page.evaluate(() => {
          const box = document.getElementById("screen").getBoundingClientRect();
          return {
            width: box.width,
            height: box.height,
            ratio: devicePixelRatio,
            fit: SolvardoPage.fit,
          };
        });
        assert.equal(area.ratio, scale.ratio);
        const k = Math.floor(
          Math.min((area.width * scale.ratio) / 640, (area.height * scale.ratio) / 480) + 1e-6,
        );
        assert.ok(k >= 1, `no room for the picture: ${JSON.stringify(area)}`);
        assert.equal(area.fit.k, k);
        await sleep(100);
        const png = await page.screenshot();
        const file = outputFile(`${engineName} ${name}`);
        writeFileSync(file, png);
        const { start, wrong } = misplacedPixels(decodePng(png), k);
        assert.deepEqual(wrong, [], `k ${k}, picture from ${JSON.stringify(start)}, see ${file}`);
      });
    } finally {
      if (engine !== suiteEngine) await engine.close();
    }
  });
}

// --- The other features, one browser per engine --------------------------------------------------

// Taps on the key bar, against the render tool's picture for the same keys: on a tablet held
// across, and upright.
const tapped = [
  {
    edition: "en",
    screen: { width: 1024, height: 768 },
    keys: ["T", "+", "+", "*", "+", "/", "-"],
    script: "T++*+/-",
  },
  {
    edition: "nl",
    screen: { width: 768, height: 1024 },
    keys: ["C", "5", "0", "{BKSP}", "3"],
    script: "C50{BKSP}3",
    cursor: true,
    sound: true,
  },
  // Short windows held across, where the keys are fitted to the height.
  {
    edition: "en",
    screen: { width: 911, height: 430, deviceScaleFactor: 1.5 },
    keys: ["A", "4", "5"],
    script: "A45",
    cursor: true,
  },
  {
    edition: "nl",
    screen: { width: 667, height: 375, deviceScaleFactor: 2 },
    keys: ["S"],
    script: "S",
  },
];

// Runs in the page: the keys of the bar that are not wholly inside both the window and the bar's
// own box, as they lie now.
function keysOutOfReach() {
  const bar = document.getElementById("keys").getBoundingClientRect();
  return [...document.querySelectorAll("#keys button")]
    .filter((button) => {
      const box = button.getBoundingClientRect();
      return (
        box.top < Math.max(bar.top, 0) - 0.5 ||
        box.left < Math.max(bar.left, 0) - 0.5 ||
        box.bottom > Math.min(bar.bottom, innerHeight) + 0.5 ||
        box.right > Math.min(bar.right, innerWidth) + 0.5
      );
    })
    .map((button) => button.dataset.key);
}

// Classroom touch screens and tablets, on which the full screen's bar is hidden and called for.
const hiddenBarScreens = [
  { width: 1366, height: 768 },
  { width: 390, height: 844, deviceScaleFactor: 2 },
  { width: 768, height: 1024, deviceScaleFactor: 2 },
];

// Runs in the page: whether the full screen's bar is hidden (not called for, nor seen).
function barIsHidden() {
  const bar = document.getElementById("bar");
  return !document.body.classList.contains("bar-shown") && getComputedStyle(bar).opacity === "0";
}

// Runs in the page: what a tap on the hidden bar must leave as it was, whichever buttons the bar
// has: the full screen, the scaling choice, what the page keeps, every button's state, the key
// bar and the address.
function pageState() {
  let kept = null;
  try {
    kept = JSON.stringify(Object.entries(localStorage).sort());
  } catch {
    kept = "no storage";
  }
  return {
    fullScreen: document.fullscreenElement !== null,
    scaling: SolvardoPage.scaling.choice,
    kept,
    pressed: [...document.querySelectorAll("#bar button")].map((button) =>
      button.getAttribute("aria-pressed"),
    ),
    keys: document.body.classList.contains("keys-shown"),
    href: location.href,
  };
}

// Runs in the page: the centre of each of the bar's buttons on show, in CSS px.
function barButtons() {
  return [...document.querySelectorAll("#bar button")]
    .filter((button) => button.offsetWidth > 0)
    .map((button) => {
      const box = button.getBoundingClientRect();
      return { id: button.id, x: box.left + box.width / 2, y: box.top + box.height / 2 };
    });
}

// Runs in the page: the middle of the screen area, above the bar's place.
function screenMiddle() {
  const box = document.getElementById("screen").getBoundingClientRect();
  return [box.left + box.width / 2, box.top + box.height / 3];
}

// Runs in the page: the on-screen keys whose middle is not the key itself (the bar over it).
function keysUnderTheBar() {
  return [...document.querySelectorAll("#keys button")]
    .filter((key) => {
      const box = key.getBoundingClientRect();
      const hit = document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2);
      return !key.contains(hit);
    })
    .map((key) => key.dataset.key);
}

// Runs in the page: the style and the worker's caches as the page sees them.
async function buildSeen() {
  const style = await (await fetch("solvardo.css")).text();
  return { newStyle: style.includes("second build"), caches: await caches.keys() };
}

// Runs in the page: asks for the folder's worker anew and resolves to how the new worker's install
// ended ("installed", or "redundant" when it failed).
async function nextInstall() {
  const registration = await navigator.serviceWorker.getRegistration();
  let worker = registration.installing;
  if (!worker) {
    const found = new Promise((resolve) =>
      registration.addEventListener("updatefound", () => resolve(registration.installing), {
        once: true,
      }),
    );
    await registration.update().catch(() => {});
    worker = registration.installing || registration.waiting || (await found);
  }
  if (worker.state === "parsed" || worker.state === "installing") {
    await new Promise((resolve) =>
      worker.addEventListener("statechange", () => {
        if (worker.state !== "installing") resolve();
      }),
    );
  }
  return worker.state;
}

const sha256 = (text) => createHash("sha256").update(text).digest("hex");

// Writes a file of a served copy as the upload of a new build does: the compressed forms beside it
// were the older file's, and go with it.
function publish(file, text) {
  writeFileSync(file, text);
  rmSync(`${file}.gz`, { force: true });
  rmSync(`${file}.br`, { force: true });
}

// The worker of a served copy: its build and its lists (the files, and each one's edition, "" for
// a file all pages share).
function workerOf(folder) {
  const source = readFileSync(join(folder, "service-worker.js"), "utf8");
  const list = (name) => JSON.parse(new RegExp(`var ${name} = (\\[.*\\]);`).exec(source)[1]);
  const files = list("files");
  const editions = list("editionOf");
  return {
    source,
    build: /var build = "([0-9a-f]+)"/.exec(source)[1],
    files,
    // The files a page of the edition needs: the shared ones and its own.
    filesFor: (edition) => files.filter((file, index) => ["", edition].includes(editions[index])),
  };
}

// Publishes a new build over a served copy: the style changed, and so the worker's build (also
// in build.json) and the style's digest.
function publishNewStyle(folder) {
  const style = readFileSync(join(folder, "solvardo.css"), "utf8");
  const newStyle = `${style}/* second build */\n`;
  const { source: worker, build } = workerOf(folder);
  assert.ok(worker.includes(`"${sha256(style)}"`), "the worker names the style's digest");
  return {
    worker: () => {
      publish(
        join(folder, "service-worker.js"),
        worker.replace(/var build = "/, "$&2").replace(sha256(style), sha256(newStyle)),
      );
      publish(join(folder, "build.json"), `${JSON.stringify({ build: `2${build}` })}\n`);
    },
    style: () => publish(join(folder, "solvardo.css"), newStyle),
  };
}

// Runs in the page: the editions' pages in each of the folder's caches.
async function keptEditions() {
  const kept = {};
  for (const name of await caches.keys()) {
    const requests = await (await caches.open(name)).keys();
    kept[name] = requests
      .map((request) => request.url.split("/").pop())
      .filter((file) => /^solvar..\.html$/.test(file))
      .sort();
  }
  return kept;
}

// The bytes of the files an edition's page loads: the page and each file of the folder it names.
// The bytes of these files of the folder, each counted once.
function filesBytes(folder, files) {
  return [...new Set(files)].reduce((sum, file) => sum + statSync(join(folder, file)).size, 0);
}

// Resolves once the server has answered nothing under `path` for a second.
async function networkQuiet(path) {
  const count = () => server.sent.filter((sent) => sent.path.startsWith(path)).length;
  let seen = -1;
  while (seen !== count()) {
    seen = count();
    await sleep(1000);
  }
}

// Closes the page's tab and visits `url` in a new tab of the same profile, as a teacher who closed
// the tab and opens the page again, then returns what it sees (buildSeen). The drivers' pages own
// a profile each, so this goes through the engine's own page (Playwright's, Puppeteer's); WebKit's
// driver has none, and there leaving the page for another one ends it as well.
async function visitAfterClosing(page, url) {
  const raw = page.raw;
  const profile = raw?.context?.() ?? raw?.browserContext?.();
  if (!profile) {
    let seen = null;
    for (let visit = 0; visit < 20 && !seen?.newStyle; visit++) {
      await page.goto(new URL("/outside.html", url).href);
      await sleep(200);
      await page.goto(url);
      seen = await page.evaluate(buildSeen);
    }
    return seen;
  }
  const tab = await profile.newPage();
  await raw.close();
  let seen = null;
  for (let visit = 0; visit < 20 && !seen?.newStyle; visit++) {
    await sleep(200);
    await tab.goto(url);
    seen = await tab.evaluate(buildSeen);
  }
  return seen;
}

// An installed app's identity as browsers work it out from its manifest: the id member resolved
// against the origin of the start URL (itself resolved against the manifest's address), or the
// start URL where there is no usable id; without a fragment.
function appIdentity(manifest, manifestUrl) {
  const start = new URL(manifest.start_url, manifestUrl);
  let identity = start;
  if (typeof manifest.id === "string" && manifest.id !== "") {
    const id = new URL(manifest.id, start.origin);
    if (id.origin === start.origin) identity = id;
  }
  identity.hash = "";
  return identity.href;
}

// The rule above on manifests with and without an id: a relative id names the same app at every
// sub-path of a server, which two copies of the folder must not be.
const identities = [
  {
    manifest: { id: "solvaren.html", start_url: "solvaren.html" },
    at: "https://s.example/a/b/x.webmanifest",
    identity: "https://s.example/solvaren.html",
  },
  {
    manifest: { id: "solvaren.html", start_url: "solvaren.html" },
    at: "https://s.example/c/x.webmanifest",
    identity: "https://s.example/solvaren.html",
  },
  {
    manifest: { start_url: "solvaren.html" },
    at: "https://s.example/a/b/x.webmanifest",
    identity: "https://s.example/a/b/solvaren.html",
  },
  {
    manifest: { id: "", start_url: "solvaren.html#x" },
    at: "https://s.example/c/x.webmanifest",
    identity: "https://s.example/c/solvaren.html",
  },
  {
    manifest: { id: "https://other.example/app", start_url: "s.html" },
    at: "https://s.example/x.webmanifest",
    identity: "https://s.example/s.html",
  },
];

test("an app's identity follows the manifest's id member and start URL", () => {
  for (const { manifest, at, identity } of identities)
    assert.equal(appIdentity(manifest, at), identity, JSON.stringify({ manifest, at }));
});

// axe-core, the accessibility checker, put into a page as a script of its own.
const axeSource = readFileSync(
  new URL("./node_modules/axe-core/axe.min.js", import.meta.url),
  "utf8",
);

// Runs in the page: axe's violations (with the check of accessible names against visible labels,
// which axe leaves out unless asked), each with its impact and the elements it found; and the
// page's landmarks and headings.
async function accessibilityFindings(source) {
  if (!window.axe) {
    const script = document.createElement("script");
    script.textContent = source;
    document.head.appendChild(script);
  }
  const results = await window.axe.run(document, {
    resultTypes: ["violations"],
    rules: { "label-content-name-mismatch": { enabled: true } },
  });
  return {
    violations: results.violations.map((violation) => ({
      id: violation.id,
      impact: violation.impact,
      nodes: violation.nodes.map((node) => node.target.join(" ")),
    })),
    mains: document.querySelectorAll("main, [role=main]").length,
    headings: [...document.querySelectorAll("h1")].map((heading) => heading.textContent),
  };
}

// The pages axe checks, the edition pages with the key bar shown and hidden.
const checkedPages = [
  { file: "index.html", heading: "Solvardo" },
  { file: "solvaren.html", heading: "Solvardo — English", keys: false },
  { file: "solvaren.html", heading: "Solvardo — English", keys: true },
  { file: "solvarnl.html", heading: "Solvardo — Nederlands", keys: false },
  { file: "solvarnl.html", heading: "Solvardo — Nederlands", keys: true },
  { file: "solvarde.html", heading: "Solvardo — Deutsch", keys: false },
  { file: "solvarde.html", heading: "Solvardo — Deutsch", keys: true },
  { file: "solvarfr.html", heading: "Solvardo — Français", keys: false },
  { file: "solvarfr.html", heading: "Solvardo — Français", keys: true },
];

// What the key bar's buttons that show a symbol or a word are called, in each page's language.
const spokenKeys = {
  "solvaren.html": { "{BKSP}": "Backspace", "{ESC}": "Esc", "{SPACE}": "Space", "-": "minus" },
  "solvarnl.html": { "{BKSP}": "Wissen", "{ESC}": "Esc", "{SPACE}": "Spatie", "-": "min" },
  "solvarde.html": { "{BKSP}": "Rücktaste", "{ESC}": "Esc", "{SPACE}": "Leertaste", "-": "minus" },
  "solvarfr.html": { "{BKSP}": "Retour arrière", "{ESC}": "Échap", "{SPACE}": "Espace", "-": "moins" },
};

// Takes the English page to the tilt's question, once the live region has told it, and records
// every change of the region from then on (window.newsTold).
async function toTiltQuestion(page) {
  await page.press("a");
  await page.waitFor(
    () => document.getElementById("screen-news").textContent.includes("Inclination"),
    { timeout: settleMs },
  );
  await page.evaluate(() => {
    window.newsTold = [];
    const element = document.getElementById("screen-news");
    new MutationObserver(() => {
      if (element.textContent !== "") window.newsTold.push(element.textContent);
    }).observe(element, { childList: true, characterData: true, subtree: true });
  });
}

function featureTests(engineName, engine) {
  for (const run of tapped) {
    test(`taps on the key bar (${run.script}) give the render tool's picture`, async () => {
      const expected = renderedPicture(run.edition, run.script);
      // The same window in CSS px at the next whole scale where an engine takes only those.
      const ratio = run.screen.deviceScaleFactor;
      const whole = engine.features.fractionalScale || !ratio ? ratio : Math.ceil(ratio);
      const page = await openEdition(engine, folderUrl, run.edition, {
        ...run.screen,
        ...(whole ? { deviceScaleFactor: whole } : {}),
        touch: true,
      });
      await runOnPage(page, async () => {
        const bar = await page.evaluate(() => ({
          shown: document.body.classList.contains("keys-shown"),
          coarse: matchMedia("(pointer: coarse)").matches,
          space: document.querySelector("#keys [data-key='{SPACE}']").textContent,
          smallest: Math.min(
            ...[...document.querySelectorAll("#keys button")].map((button) => {
              const box = button.getBoundingClientRect();
              return Math.min(box.width, box.height);
            }),
          ),
        }));
        assert.equal(bar.space, run.edition === "nl" ? "SPATIE" : "SPACE");
        // Shown by itself for a finger; elsewhere the toggle shows it.
        assert.equal(bar.shown, bar.coarse);
        if (!bar.shown) await page.click("#keys-toggle");
        assert.ok(await page.evaluate(() => document.getElementById("keys").offsetWidth > 0));
        assert.ok(
          await page.evaluate(() => SolvardoPage.fit.k >= 1),
          "the picture lost its whole factor",
        );
        if (bar.shown) assert.ok(bar.smallest >= 44, `a key is ${bar.smallest} CSS px`);
        assert.deepEqual(await page.evaluate(keysOutOfReach), [], "keys out of reach");
        for (const key of run.keys) {
          await page.tap(`#keys button[data-key='${key}']`);
          await sleep(60);
        }
        const seen = await watchCanvas(page, [expected], `${engineName} taps ${run.script}`, {
          cursor: run.cursor,
        });
        assert.ok(
          seen.matched,
          `never identical; last: ${describeDifference(seen.last)}, see ${seen.file}`,
        );
        // Neither the keyboard focus nor the page's scroll moved.
        assert.deepEqual(
          await page.evaluate(() => [document.activeElement.tagName, scrollX, scrollY]),
          ["BODY", 0, 0],
        );
        if (run.sound) {
          await page.waitFor(() => SolvardoPage.soundsStarted > 0, { timeout: settleMs });
        }
      });
    });
  }

  test("full screen keeps the on-screen keys and the button that leaves it", async () => {
    const page = await openEdition(engine, folderUrl, "en", {
      width: 1024,
      height: 768,
      touch: true,
    });
    await runOnPage(page, async () => {
      if (!(await page.evaluate(() => document.body.classList.contains("keys-shown"))))
        await page.click("#keys-toggle");
      await page.tap("#full-screen");
      const whole = await page.waitFor(
        () => {
          const element = document.fullscreenElement;
          if (!element) return null;
          const button = document.getElementById("full-screen").getBoundingClientRect();
          const shown = (id) => element.contains(document.getElementById(id));
          return {
            keys: shown("keys") && document.getElementById("keys").offsetWidth > 0,
            picture: shown("picture"),
            button: shown("full-screen") && button.height > 0 && button.bottom <= innerHeight,
            k: SolvardoPage.fit.k,
          };
        },
        { timeout: settleMs },
      );
      assert.deepEqual({ ...whole, k: whole.k >= 1 }, {
        keys: true,
        picture: true,
        button: true,
        k: true,
      });
      assert.deepEqual(await page.evaluate(keysOutOfReach), []);
      // The bar has given its room to the picture; a tap on the picture brings it back.
      await page.tap("#screen");
      assert.equal(
        await page.evaluate(() => getComputedStyle(document.getElementById("bar")).opacity),
        "1",
      );
      await page.tap("#full-screen");
      await page.waitFor(() => document.fullscreenElement === null, { timeout: settleMs });
    });
  });

  for (const screen of hiddenBarScreens) {
    const size = `${screen.width} x ${screen.height}${screen.deviceScaleFactor ? ` at ${screen.deviceScaleFactor}` : ""}`;
    test(
      `full screen at ${size}: a tap where the hidden bar's buttons lie only shows the bar, and every key types beside the shown bar`,
      async (t) => {
        if (!engine.features.touch) {
          t.skip(`${engineName}'s automation has no touch input`);
          return;
        }
        const page = await openEdition(engine, folderUrl, "en", { ...screen, touch: true }, "");
        await runOnPage(page, async () => {
          if (!(await page.evaluate(() => document.body.classList.contains("keys-shown"))))
            await page.click("#keys-toggle");
          await page.tap("#full-screen");
          await page.waitFor(() => document.fullscreenElement !== null, { timeout: settleMs });
          // The bar stays a short while after a press; the keys typed are counted, not typed.
          await page.evaluate(() => {
            SolvardoPage.barShownMs = 200;
            window.typedKeys = [];
            SolvardoPage.pressKey = (key) => window.typedKeys.push(key) > 0;
          });
          const barHidden = () => page.waitFor(barIsHidden, { timeout: settleMs });
          await barHidden();
          const before = await page.evaluate(pageState);
          assert.deepEqual(
            { fullScreen: before.fullScreen, scaling: before.scaling, keys: before.keys },
            { fullScreen: true, scaling: "fill", keys: true },
          );
          const buttons = await page.evaluate(barButtons);
          assert.ok(buttons.length >= 4, JSON.stringify(buttons));
          for (const button of buttons) {
            await page.tapAt(button.x, button.y);
            await page.waitFor(() => document.body.classList.contains("bar-shown"), {
              timeout: settleMs,
            });
            // Let a late click land before the state is read.
            await sleep(100);
            assert.deepEqual(await page.evaluate(pageState), before, `a tap on ${button.id}`);
            await barHidden();
          }
          assert.deepEqual(await page.evaluate(() => window.typedKeys), [], "keys typed");
          // With the bar shown, each key lies clear of it and types its own key.
          await page.evaluate(() => {
            SolvardoPage.barShownMs = 600000;
          });
          await page.tapAt(...(await page.evaluate(screenMiddle)));
          await page.waitFor(() => document.body.classList.contains("bar-shown"));
          const keys = await page.evaluate(() =>
            [...document.querySelectorAll("#keys button")].map((key) => key.dataset.key),
          );
          assert.deepEqual(await page.evaluate(keysUnderTheBar), [], "keys the shown bar covers");
          for (const key of keys) await page.tap(`#keys button[data-key='${key}']`);
          assert.deepEqual(await page.evaluate(() => window.typedKeys), keys);
          assert.equal(await page.evaluate(() => document.fullscreenElement !== null), true);
        });
      },
    );
  }

  test("after one visit the pages work offline, from the one build's cache", async () => {
    const page = await openEdition(engine, folderUrl, "en");
    await runOnPage(page, async () => {
      // Ready: the worker has every file and takes the next page load, also one without network.
      await page.waitFor(() => SolvardoPage.offline.state !== "registering", { timeout: settleMs });
      assert.equal(await page.evaluate(() => SolvardoPage.offline.state), "ready");
      const worker = workerOf(copy);
      const cached = await page.evaluate(async () => {
        const names = await caches.keys();
        return Promise.all(
          names.map(async (name) => [
            name,
            (await (await caches.open(name)).keys()).map((request) => request.url.split("/").pop()),
          ]),
        );
      });
      // One cache, of this build, with the files the index page and the English edition need (the
      // shared files and the edition's own), and none of the Dutch edition's.
      assert.equal(cached.length, 1, JSON.stringify(cached));
      const [name] = cached[0];
      assert.ok(name.includes(worker.build) && name.includes(subPath), name);
      assert.deepEqual(cached[0][1].sort(), worker.filesFor("solvaren").sort());
      // The worker lists every file of the folder but itself, the build's identity and the
      // compressed forms; the identity names the worker's build.
      assert.deepEqual(
        worker.files,
        readdirSync(site)
          .filter((file) => !["service-worker.js", "build.json"].includes(file))
          .filter((file) => !/\.(gz|br)$/.test(file))
          .sort(),
      );
      assert.deepEqual(JSON.parse(readFileSync(join(site, "build.json"), "utf8")), {
        build: worker.build,
      });
      assert.ok(worker.filesFor("solvaren").includes("index.html"));
      assert.ok(!worker.filesFor("solvaren").includes("solvarnl.js"));

      // A file of the same server outside the folder: the service worker leaves it to the
      // network, which answers it now and refuses it offline. Asked from a worker of the page, so
      // that the refusal offline is no error of the page's own.
      const outsideAnswered = () =>
        page.evaluate(
          (url) =>
            new Promise((done) => {
              const whole = new URL(url, location.href).href;
              const source = `fetch(${JSON.stringify(whole)}, { cache: "no-store" }).then(
                (answer) => postMessage(answer.ok), () => postMessage(false))`;
              const worker = new Worker(URL.createObjectURL(new Blob([source])));
              worker.onmessage = (event) => {
                worker.terminate();
                done(event.data);
              };
            }),
          "/outside.html",
        );
      assert.equal(await outsideAnswered(), true, `${engineName} online`);
      await page.setOffline(true);
      await page.reload();
      await page.waitFor(() => SolvardoPage.firstFrameMs !== null, { timeout: 20000 });
      assert.equal(await outsideAnswered(), false, `${engineName} still reaches the network`);
      const seen = await watchCanvas(
        page,
        [renderedPicture("en", "{WAIT 0.7}")],
        `${engineName} offline menu`,
      );
      assert.ok(seen.matched, `offline menu: ${describeDifference(seen.last)}, see ${seen.file}`);
      await page.setOffline(false);
    });
  });

  // Counted by the server, in the engines whose pages come from it directly (WebKit's come through
  // the driver's proxy, which fetches pages of its own).
  test(
    "the first visit fetches each file once and no other edition's; the other one as it is opened",
    { skip: engineName === "webkit" && "WebKit's pages come through the driver's proxy" },
    async () => {
      const path = `/vakken/natuurkunde/${engineName}/solvardo`;
      const folder = join(served, path);
      cpSync(site, folder, { recursive: true });
      const base = folderUrl.replace(subPath, path);
      const worker = workerOf(folder);
      const sentSince = (start) =>
        server.sent
          .slice(start)
          .filter((sent) => sent.path.startsWith(`${path}/`))
          .map((sent) => ({ file: sent.path.slice(path.length + 1), size: sent.size }));
      const page = await engine.newPage({ width: 1000, height: 700 });
      await runOnPage(page, async () => {
        let start = server.sent.length;
        await page.goto(`${base}/solvaren.html`);
        await page.waitFor(() => SolvardoPage.offline.state !== "registering", {
          timeout: settleMs,
        });
        assert.equal(await page.evaluate(() => SolvardoPage.offline.state), "ready");
        await networkQuiet(path);
        const first = sentSince(start);
        // The tab's icon is the browser's own request, outside the page and its worker: Chromium's
        // icon loader does not always find the worker's copy in the HTTP cache, or the worker its
        // copy, when the two come at once. Every other file comes once.
        const fetched = first.map((sent) => sent.file).sort();
        const others = fetched.filter((file) => file !== "icon-32.png");
        assert.deepEqual(others, [...new Set(others)], "a file fetched twice");
        assert.ok(fetched.length - others.length <= 2, "the tab's icon fetched more than twice");
        const names = [...new Set(fetched)];
        assert.deepEqual(names, [...worker.filesFor("solvaren"), "service-worker.js"].sort());
        const bytes = first.reduce((sum, sent) => sum + sent.size, 0);
        // Each file came whole and in the form asked for, once (the tab's icon at most twice).
        const pageSet = filesBytes(folder, names);
        const icons = (fetched.length - others.length) * filesBytes(folder, ["icon-32.png"]);
        assert.ok(bytes <= pageSet + icons, `${bytes} bytes for a page set of ${pageSet}`);

        // Each other edition: its own files, each once, and looks for a new build.
        const laterEditions = ["nl", "de", "fr"];
        for (const [opened, code] of laterEditions.entries()) {
          start = server.sent.length;
          await page.goto(`${base}/solvar${code}.html`);
          await page.waitFor((count) => SolvardoPage.offline.editions.length === count, {
            timeout: settleMs,
            args: [opened + 2],
          });
          await networkQuiet(path);
          const own = sentSince(start)
            .map((sent) => sent.file)
            .filter((file) => !["service-worker.js", "build.json"].includes(file))
            .sort();
          assert.deepEqual(own, [`solvar${code}.html`, `solvar${code}.js`, `solvar${code}.webmanifest`]);
        }

        // Offline, the index page says which editions are ready for it.
        await page.setOffline(true);
        await page.goto(`${base}/`);
        const marks = await page.waitFor(
          () => {
            const marks = [...document.querySelectorAll("[data-offline]")];
            const shown = marks.filter((mark) => !mark.hidden);
            return shown.length === 4 && shown.map((mark) => mark.textContent).join(" | ");
          },
          { timeout: settleMs },
        );
        assert.match(marks, /ready offline/);
        assert.match(marks, /klaar voor gebruik zonder netwerk/);
        assert.match(marks, /ohne Netz bereit/);
        assert.match(marks, /prête hors ligne/);
        await page.setOffline(false);
      });
    },
  );

  test("the other edition opened after a new build was published is the new build's, whole", async () => {
    const path = `/vakken/wiskunde/${engineName}/solvardo`;
    const folder = join(served, path);
    cpSync(site, folder, { recursive: true });
    const base = folderUrl.replace(subPath, path);
    const oldBuild = workerOf(folder).build;
    const page = await engine.newPage({ width: 1000, height: 700 });
    await runOnPage(page, async () => {
      await page.goto(`${base}/solvaren.html`);
      await page.waitFor(() => SolvardoPage.offline.state === "ready", { timeout: settleMs });
      // The new build's files are all there, the Dutch page itself unchanged.
      const upload = publishNewStyle(folder);
      upload.style();
      upload.worker();
      const newBuild = workerOf(folder).build;
      await page.goto(`${base}/solvarnl.html`);
      // The page is the new build's throughout, and so is the build its visit installs, which
      // keeps both editions: the one kept before and this one. The old build never had it.
      assert.equal((await page.evaluate(buildSeen)).newStyle, true);
      await page.waitFor(() => SolvardoPage.offline.editions.length === 2, { timeout: settleMs });
      const kept = await page.evaluate(keptEditions);
      const ofBuild = (build) =>
        Object.entries(kept)
          .filter(([name]) => name.includes(` ${build} `) && name.includes(path))
          .map(([, pages]) => pages);
      const seen = JSON.stringify(kept);
      assert.deepEqual(ofBuild(newBuild), [["solvaren.html", "solvarnl.html"]], seen);
      assert.ok(ofBuild(oldBuild).every((pages) => !pages.includes("solvarnl.html")), seen);
    });
  });

  test("a new build replaces the kept one as a whole, once no page of the old one is open", async () => {
    // A copy of its own, for publishing a new build over it.
    const secondPath = `/vakken/sterrenkunde/${engineName}/solvardo`;
    const second = join(served, secondPath);
    cpSync(site, second, { recursive: true });
    const url = `${folderUrl.replace(subPath, secondPath)}/solvaren.html`;
    const page = await engine.newPage({ width: 1000, height: 700 });
    await runOnPage(page, async () => {
      await page.goto(url);
      await page.waitFor(() => SolvardoPage.offline.state === "ready", { timeout: settleMs });
      const before = await page.evaluate(buildSeen);
      assert.equal(before.newStyle, false);
      // The new build: one file changed, and so the worker with its build number and the file's
      // digest. The worker is uploaded first: while the style is the old build's, the new worker
      // does not install, and the old build stays whole.
      const upload = publishNewStyle(second);
      upload.worker();
      await page.goto(url);
      assert.equal(await page.evaluate(nextInstall), "redundant");
      assert.deepEqual(await page.evaluate(buildSeen), before);
      upload.style();
      // The next visit still has the old build throughout, and fetches the new one beside it.
      await page.goto(url);
      await page.waitFor(
        () =>
          navigator.serviceWorker
            .getRegistration()
            .then((found) => Boolean(found && found.waiting)),
        { timeout: settleMs },
      );
      assert.equal((await page.evaluate(buildSeen)).newStyle, false);
      // Once the old build's page is gone, the next visit has the new one, and the old cache is gone.
      const after = await visitAfterClosing(page, url);
      assert.equal(after.newStyle, true);
      assert.equal(after.caches.length, 1);
      assert.notEqual(after.caches[0], before.caches[0]);
    });
  });

  // Only Firefox's automation changes a page's scale as a display does, telling the page's media
  // queries; Chromium's emulation changes devicePixelRatio without telling anyone.
  test(
    "a change of the display scale alone (zoom, another monitor) refits the picture",
    { skip: engineName !== "firefox" && `${engineName}'s automation cannot change a page's scale` },
    async () => {
      const page = await openEdition(engine, folderUrl, "en", { width: 1300, height: 1050 });
      await runOnPage(page, async () => {
        const fit = () => page.evaluate(() => [SolvardoPage.fit.k, SolvardoPage.fit.ratio]);
        assert.deepEqual(await fit(), [2, 1]);
        await page.raw.setViewport({ width: 1300, height: 1050, deviceScaleFactor: 1.5 });
        await page.waitFor(() => SolvardoPage.fit.ratio === 1.5, { timeout: settleMs });
        const size = await page.evaluate(() => {
          const box = document.getElementById("picture").getBoundingClientRect();
          return [Math.round(box.width * 1.5), Math.round(box.height * 1.5)];
        });
        assert.deepEqual(
          [await fit(), size],
          [
            [3, 1.5],
            [1920, 1440],
          ],
        );
      });
    },
  );

  test("each edition links a manifest in its language, with the icons", async () => {
    const page = await openEdition(engine, folderUrl, "nl");
    await runOnPage(page, async () => {
      const title = await page.evaluate(() => document.title);
      assert.equal(title, "Solvardo — Nederlands");
      const href = await page.evaluate(() => document.querySelector("link[rel=manifest]").href);
      const manifest = await (await fetch(href)).json();
      assert.deepEqual(
        [manifest.name, manifest.lang, manifest.start_url, manifest.display, manifest.theme_color],
        ["Solvardo — Nederlands", "nl", "solvarnl.html", "standalone", "#000000"],
      );
      // The two editions install as two apps, told apart by their names; and so do two copies
      // of the folder at two sub-paths of one server.
      const otherUrl = new URL("solvaren.webmanifest", href);
      const other = await (await fetch(otherUrl)).json();
      assert.deepEqual(
        [manifest.short_name, other.short_name],
        ["Solvardo NL", "Solvardo EN"],
      );
      // Every edition of the list is an app of its own, in its language.
      const everyManifest = await Promise.all(
        ["en", "nl", "de", "fr"].map(async (code) =>
          (await fetch(new URL(`solvar${code}.webmanifest`, href))).json(),
        ),
      );
      assert.deepEqual(
        everyManifest.map((each) => [each.lang, each.short_name, each.start_url, each.name]),
        [
          ["en", "Solvardo EN", "solvaren.html", "Solvardo — English"],
          ["nl", "Solvardo NL", "solvarnl.html", "Solvardo — Nederlands"],
          ["de", "Solvardo DE", "solvarde.html", "Solvardo — Deutsch"],
          ["fr", "Solvardo FR", "solvarfr.html", "Solvardo — Français"],
        ],
      );
      assert.ok(href.includes(`${subPath}/`), href);
      const elsewhere = href.replace(subPath, "/vakken/natuurkunde/solvardo");
      assert.deepEqual(
        [
          appIdentity(manifest, href),
          appIdentity(other, otherUrl.href),
          appIdentity(manifest, elsewhere),
        ],
        [
          new URL("solvarnl.html", href).href,
          new URL("solvaren.html", href).href,
          elsewhere.replace("solvarnl.webmanifest", "solvarnl.html"),
        ],
      );
      for (const icon of manifest.icons) {
        const png = decodePng(
          Buffer.from(await (await fetch(new URL(icon.src, href))).arrayBuffer()),
        );
        assert.equal(`${png.width}x${png.height}`, icon.sizes);
      }
    });
  });

  const failures = [
    { page: "no-webassembly.html", message: /This browser cannot run WebAssembly/ },
    { page: "no-program.html", message: /The program's file gone\.js could not be loaded/ },
    { page: "cut-short.html", message: /The program could not start \(.+\)/ },
    { page: "throwing.html", message: /The program could not start \(.*broken program\)/ },
  ];
  for (const failure of failures) {
    test(`${failure.page}: a message names the cause`, async () => {
      const page = await engine.newPage({ width: 1000, height: 700 });
      try {
        await page.goto(`${folderUrl}/${failure.page}`);
        const shown = await page.waitFor(
          () => {
            const element = document.getElementById("failure");
            return !element.hidden && element.offsetHeight > 0 && element.textContent;
          },
          { timeout: settleMs },
        );
        assert.match(shown, failure.message);
        assert.equal(await page.evaluate(() => SolvardoPage.firstFrameMs), null);
      } finally {
        await page.close();
      }
    });
  }

  for (const checked of checkedPages) {
    const bar =
      checked.keys === undefined ? "" : checked.keys ? ", key bar shown" : ", key bar hidden";
    const name = `${checked.file}${bar}`;
    test(`${name}: no serious accessibility fault, a main landmark and a heading`, async () => {
      const page = await engine.newPage({ width: 1024, height: 768 });
      await runOnPage(page, async () => {
        await page.goto(`${folderUrl}/${checked.file}`);
        if (checked.keys !== undefined) {
          await page.waitFor(() => SolvardoPage.firstFrameMs !== null, { timeout: 20000 });
          const shown = await page.evaluate(() => document.body.classList.contains("keys-shown"));
          if (shown !== checked.keys) await page.click("#keys-toggle");
        }
        const found = await page.evaluate(accessibilityFindings, axeSource);
        const serious = found.violations.filter((v) => ["serious", "critical"].includes(v.impact));
        assert.deepEqual(serious, [], JSON.stringify(found.violations));
        assert.deepEqual([found.mains, found.headings], [1, [checked.heading]]);
        const spoken = spokenKeys[checked.file];
        if (spoken) {
          const names = await page.evaluate(
            (keys) =>
              keys.map((key) => {
                const button = document.querySelector(`#keys [data-key="${key}"]`);
                return button.getAttribute("aria-label") ?? button.textContent;
              }),
            Object.keys(spoken),
          );
          assert.deepEqual(names, Object.values(spoken));
        }
      });
    });
  }

  test("the live region tells what changed in the text grid", async () => {
    const page = await openEdition(engine, folderUrl, "en");
    await runOnPage(page, async () => {
      const label = await page.evaluate(() => {
        const canvas = document.getElementById("picture");
        return [canvas.getAttribute("role"), canvas.getAttribute("aria-label")];
      });
      assert.deepEqual(label, ["img", "The Solvardo screen"]);
      const news = (text) =>
        page.waitFor(
          (wanted) => document.getElementById("screen-news").textContent.includes(wanted),
          {
            args: [text],
            timeout: settleMs,
          },
        );
      await news("T > = Terrestrial Latitudes.");
      await page.press("a");
      await news("-> Inclination equator-ecliptica (0-90)?");
      await page.press("x");
      await page.press("Enter");
      await news("Redo from start");
      // The menu's blinking never made news: only what changed is there.
      const region = await page.evaluate(() => {
        const element = document.getElementById("screen-news");
        return { live: element.getAttribute("aria-live"), text: element.textContent };
      });
      assert.equal(region.live, "polite");
      assert.doesNotMatch(region.text, /Terrestrial/);
    });
  });

  test("the live region tells a question asked again, also where the grid looks the same", async () => {
    const page = await openEdition(engine, folderUrl, "en");
    await runOnPage(page, async () => {
      await toTiltQuestion(page);
      for (const key of ["9", "9", "Enter", "9", "9", "Enter"]) await page.press(key);
      // The question that stands last has been told after the last Enter, whatever the looks saw.
      const told = await page.waitFor(
        () => {
          const last = window.newsTold[window.newsTold.length - 1];
          const asked = SolvardoPage.screenText().some((row) => row.includes("Inclination"));
          return asked && last && /Inclination[^\n]*\?\s*$/.test(last) ? window.newsTold : null;
        },
        { timeout: settleMs },
      );
      assert.ok(told.length >= 1, JSON.stringify(told));
    });
  });

  test("the live region tells the characters typed alone, and the menu once after a tilt", async () => {
    const page = await openEdition(engine, folderUrl, "en");
    await runOnPage(page, async () => {
      await toTiltQuestion(page);
      const lastTold = (wanted) =>
        page.waitFor((text) => window.newsTold[window.newsTold.length - 1] === text, {
          args: [wanted],
          timeout: settleMs,
        });
      await page.press("2");
      await lastTold("2");
      await page.press("3");
      await lastTold("3");
      await page.press("Backspace");
      await page.press("4");
      await lastTold("4");
      await page.press("Enter");
      await page.waitFor(() => window.newsTold.some((text) => text.includes("Choose >")), {
        timeout: settleMs,
      });
      // Time for a second telling of the menu, which there must not be.
      await sleep(1500);
      const told = await page.evaluate(() => window.newsTold);
      assert.deepEqual(told.slice(0, 3), ["2", "3", "4"]);
      const menus = told.filter((text) => text.includes("Terrestrial"));
      assert.equal(menus.length, 1, JSON.stringify(told));
      assert.match(menus[0], /T > = Terrestrial Latitudes\./);
    });
  });

  test("Alt+K takes the keyboard to the bar's buttons and Esc gives it back", async (t) => {
    const page = await openEdition(engine, folderUrl, "en");
    await runOnPage(page, async () => {
      await page.press("Alt+k");
      const focused = await page.evaluate(() => {
        const element = document.activeElement;
        return {
          id: element.id,
          ring: getComputedStyle(element).outlineStyle,
          window: document.hasFocus(),
        };
      });
      assert.equal(focused.id, "keys-toggle");
      // A browser shows no focus at all in a window that does not have it (WebKit's, here).
      if (focused.window) assert.equal(focused.ring, "solid");
      else t.diagnostic(`${engineName}: the window has no focus, so no focus ring to check`);
      await page.press("Enter");
      await page.press("Tab");
      assert.deepEqual(
        await page.evaluate(() => [
          document.body.classList.contains("keys-shown"),
          document.activeElement.id,
        ]),
        [true, "full-screen"],
      );
      await page.press("Escape");
      assert.equal(await page.evaluate(() => document.activeElement.tagName), "BODY");
      // The keys are the program's again; the bar's Enter and Tab never reached it. Compared with
      // the figure where the view waits for a key: the legend alone shows only while the view's
      // opening tune sounds, too short a moment for a loaded machine to look at the canvas.
      await page.press("t");
      const seen = await watchCanvas(
        page,
        [renderedPicture("en", "t{WAIT 4}")],
        `${engineName} after Alt+K`,
      );
      assert.ok(
        seen.matched,
        `terrestrial view: ${describeDifference(seen.last)}, see ${seen.file}`,
      );
    });
  });

  test("a focused key button pressed with Space or Enter gives its own key alone", async () => {
    const page = await openEdition(engine, folderUrl, "en", { width: 1024, height: 768 });
    await runOnPage(page, async () => {
      await page.click("#keys-toggle");
      await page.press("a");
      for (const key of [" ", "Enter"]) {
        await page.evaluate(() => document.querySelector("#keys [data-key='5']").focus());
        await page.press(key);
        await sleep(60);
      }
      const seen = await watchCanvas(
        page,
        [renderedPicture("en", "a55")],
        `${engineName} focused key button`,
        { cursor: true },
      );
      assert.ok(seen.matched, `tilt prompt: ${describeDifference(seen.last)}, see ${seen.file}`);
    });
  });

  test(
    "opened from disk, the page runs without a service worker",
    { skip: engineName === "webkit" && "WebKit's pages load through the driver's proxy" },
    async () => {
      const page = await engine.newPage({ width: 1000, height: 700 });
      await runOnPage(page, async () => {
        await page.goto(pathToFileURL(join(copy, "solvaren.html")).href);
        await page.waitFor(() => SolvardoPage.firstFrameMs !== null, { timeout: 20000 });
        assert.equal(await page.evaluate(() => SolvardoPage.offline.state), "unavailable");
      });
    },
  );
}

// --- The scaling choice, the bar in full screen, narrow screens, the key bar's block ------------

// Runs in the page: what shows the scaling choice.
function scalingSeen() {
  let kept = null;
  try {
    kept = localStorage.getItem("solvardo-scaling");
  } catch {
    kept = "unavailable";
  }
  const canvas = document.getElementById("picture");
  return {
    choice: SolvardoPage.fit.scaling,
    pressed: document.getElementById("exact-pixels").getAttribute("aria-pressed"),
    shown:
      canvas.width === 640
        ? "own pixels"
        : canvas.width === SolvardoPage.fit.width
          ? "device pixels"
          : "other",
    kept,
    hash: location.hash,
  };
}

// Runs in the page: what shows the colour choice. The palette the picture is painted in is told
// by the menu title's colour (number 11) in the program's tables of the two screen palettes.
function coloursSeen() {
  let kept = null;
  try {
    kept = localStorage.getItem("solvardo-colours");
  } catch {
    kept = "unavailable";
  }
  const words = Module.UTF8ToString(Module._solvardo_palettes()).trim().split(" ");
  const frame = SolvardoPage.presentedFrame();
  const shows = (hex) => {
    const rgb = parseInt(hex, 16);
    for (let at = 0; at < frame.length; at += 4)
      if (((frame[at] << 16) | (frame[at + 1] << 8) | frame[at + 2]) === rgb) return true;
    return false;
  };
  const painted = [shows(words[11]), shows(words[32 + 11])];
  return {
    choice: SolvardoPage.colours.choice,
    pressed: document.getElementById("colour-safe").getAttribute("aria-pressed"),
    shown: painted[0] === painted[1] ? "unclear" : painted[0] ? "standard" : "safe",
    kept,
    hash: location.hash,
  };
}

// Runs in the page: the bar's parts, legend items and buttons, that are cut off or stick out of
// the window, and whether the page scrolls sideways.
function barCut() {
  const cut = [];
  const bar = document.getElementById("bar");
  const parts = [...bar.querySelectorAll("dl > div, button")].filter((part) => part.offsetWidth > 0);
  for (const part of parts) {
    const box = part.getBoundingClientRect();
    if (box.left < -0.5 || box.right > innerWidth + 0.5 || box.bottom > innerHeight + 0.5)
      cut.push(`${part.textContent.trim()} at ${box.left}-${box.right}`);
    if (part.scrollWidth > part.clientWidth + 1) cut.push(`${part.textContent.trim()} overflows`);
  }
  if (document.documentElement.scrollWidth > innerWidth) cut.push("the page scrolls sideways");
  const legend = [...bar.querySelectorAll("dl")].filter((list) => list.offsetWidth > 0);
  return {
    cut,
    parts: parts.length,
    legend: legend.map((list) => list.className),
    legendText: legend.map((list) => list.textContent).join(" "),
    coarse: matchMedia("(pointer: coarse)").matches,
  };
}

// Runs in the page: the on-screen keys' boxes by key, and the keys whose label does not fit.
function keyBoxes() {
  const boxes = {};
  const crammed = [];
  for (const button of document.querySelectorAll("#keys button")) {
    const box = button.getBoundingClientRect();
    boxes[button.dataset.key] = { left: box.left, top: box.top, right: box.right, bottom: box.bottom };
    if (button.scrollWidth > button.clientWidth || button.scrollHeight > button.clientHeight)
      crammed.push(button.dataset.key);
  }
  return { boxes, crammed };
}

// The keypad's block in `boxes`: 7 8 9 / 4 5 6 / 1 2 3 / 0 . in rows and columns; what is not.
function keypadFaults(boxes) {
  const rows = [["7", "8", "9"], ["4", "5", "6"], ["1", "2", "3"], ["0", "."]];
  const faults = [];
  const near = (a, b) => Math.abs(a - b) < 1;
  rows.forEach((row, r) => {
    row.forEach((key, c) => {
      const box = boxes[key];
      if (c > 0 && !(near(box.top, boxes[row[0]].top) && box.left > boxes[row[c - 1]].right - 1))
        faults.push(`${key} is not right of ${row[c - 1]}`);
      if (r > 0) {
        const above = boxes[rows[r - 1][c]];
        if (!near(box.left, above.left) || box.top < above.bottom - 1)
          faults.push(`${key} is not below ${rows[r - 1][c]}`);
      }
    });
  });
  return faults;
}

function layoutTests(engineName, engine) {
  // The bar's kept choices: the value without the button pressed (the default) and with it, and
  // what the screen shows for each.
  const keptChoices = [
    {
      button: "exact-pixels",
      part: "scaling",
      values: ["fill", "exact"],
      look: scalingSeen,
      // 1300 CSS px wide is no whole factor: filling the screen takes the device pixels.
      shows: (choice) => (choice === "exact" ? "own pixels" : "device pixels"),
    },
    {
      button: "colour-safe",
      part: "colours",
      values: ["standard", "safe"],
      look: coloursSeen,
      shows: (choice) => choice,
    },
  ];
  for (const { button, part, values, look, shows } of keptChoices) {
    const [off, on] = values;
    test(`the ${button} button, the kept choice and the address's ${part}= part`, async () => {
      const page = await engine.newPage({ width: 1300, height: 1050 });
      await runOnPage(page, async () => {
        const url = `${folderUrl}/solvaren.html`;
        // Each a visit of its own: a change of the hash alone would not load the page again.
        const open = async (hash) => {
          await page.goto(`${url}${hash}`);
          await page.reload();
          await page.waitFor(() => SolvardoPage.firstFrameMs !== null, { timeout: 20000 });
          return page.evaluate(look);
        };
        const press = async () => {
          await page.click(`#${button}`);
          return page.evaluate(look);
        };
        const seen = (choice, kept, hash) => ({
          choice,
          pressed: String(choice === on),
          shown: shows(choice),
          kept,
          hash,
        });
        // Nothing kept: the default.
        assert.deepEqual(await open(""), seen(off, null, ""));
        assert.deepEqual(await press(), seen(on, on, ""));
        // Kept for the next visit.
        assert.deepEqual(await open(""), seen(on, on, ""));
        // The address wins for its visit, and leaves the kept choice alone.
        assert.deepEqual(await open(`#${part}=${off}`), seen(off, on, `#${part}=${off}`));
        // The button changes both.
        assert.deepEqual(await press(), seen(on, on, `#${part}=${on}`));
        assert.deepEqual(await press(), seen(off, off, `#${part}=${off}`));
        // After a lesson, whose script keeps its "&" (written %26) and is left as it was.
        const keys = encodeURIComponent("t+&+");
        assert.deepEqual(
          await open(`#keys=${keys}&${part}=${on}`),
          seen(on, off, `#keys=${keys}&${part}=${on}`),
        );
        assert.equal(await page.evaluate(() => SolvardoPage.lessonScript), "t+&+");
        assert.deepEqual(await press(), seen(off, off, `#keys=${keys}&${part}=${off}`));
        // A value the page does not know is left to the kept choice.
        assert.deepEqual(await open(`#${part}=huge`), seen(off, off, `#${part}=huge`));
      });
    });

    test(`without storage the ${button} choice holds for the visit, without errors`, async () => {
      const page = await engine.newPage({ width: 1300, height: 1050 });
      await runOnPage(page, async () => {
        await page.goto(`${folderUrl}/no-storage.html`);
        await page.waitFor(() => SolvardoPage.firstFrameMs !== null, { timeout: 20000 });
        const before = await page.evaluate(look);
        assert.deepEqual([before.choice, before.kept], [off, "unavailable"]);
        await page.click(`#${button}`);
        const after = await page.evaluate(look);
        assert.deepEqual([after.choice, after.pressed, after.shown], [on, "true", shows(on)]);
      });
    });
  }

  test("the colour-safe picture is the render tool's, and the button switches it at once", async () => {
    const hash = "#scaling=exact&colours=safe";
    const page = await openEdition(engine, folderUrl, "en", undefined, hash);
    await runOnPage(page, async () => {
      await page.press("t");
      const keys = "t{WAIT 4}";
      const safePicture = renderedPicture("en", keys, ["--colour-safe"]);
      const safe = await watchCanvas(page, [safePicture], `${engineName} colour-safe`);
      assert.ok(safe.matched, `colour-safe: ${describeDifference(safe.last)}`);
      await page.click("#colour-safe");
      const plainPicture = renderedPicture("en", keys);
      const standard = await watchCanvas(page, [plainPicture], `${engineName} standard`);
      assert.ok(standard.matched, `standard: ${describeDifference(standard.last)}`);
    });
  });

  // Phones upright and narrower (320 CSS px), with every button of the row.
  const narrow = [
    { edition: "en", width: 320, height: 640 },
    { edition: "nl", width: 320, height: 640, touch: true },
    { edition: "nl", width: 390, height: 844 },
    { edition: "en", width: 390, height: 844, touch: true },
    { edition: "de", width: 320, height: 640, touch: true },
    { edition: "fr", width: 320, height: 640 },
  ];
  for (const screen of narrow) {
    const name = `${screen.edition} at ${screen.width} CSS px${screen.touch ? ", touch" : ""}`;
    test(`${name}: the legend and the button row wrap and are never cut`, async () => {
      const page = await openEdition(engine, folderUrl, screen.edition, screen);
      await runOnPage(page, async () => {
        const seen = await page.evaluate(barCut);
        assert.deepEqual(seen.cut, []);
        assert.ok(seen.parts >= 9, `only ${seen.parts} parts of the bar are shown`);
        // Where the main pointer is a finger the legend tells the keys on the screen.
        assert.deepEqual(seen.legend, [seen.coarse ? "touch" : "keyboard"]);
        if (seen.coarse) assert.doesNotMatch(seen.legendText, /Alt\+|Ctrl\+/);
        else assert.match(seen.legendText, /Alt\+K/);
      });
    });
  }

  // The key bar upright (a phone, a tablet), in a short window held across and in a tall one.
  const keyBars = [
    { edition: "en", width: 390, height: 844 },
    { edition: "nl", width: 768, height: 1024 },
    { edition: "nl", width: 320, height: 640 },
    { edition: "en", width: 667, height: 375 },
    { edition: "nl", width: 1024, height: 768 },
    { edition: "de", width: 320, height: 640 },
    { edition: "fr", width: 390, height: 844 },
  ];
  for (const screen of keyBars) {
    const name = `${screen.edition} at ${screen.width} x ${screen.height}`;
    test(`${name}: the keypad's block, every label in its key`, async () => {
      const page = await openEdition(engine, folderUrl, screen.edition, screen);
      await runOnPage(page, async () => {
        if (!(await page.evaluate(() => document.body.classList.contains("keys-shown"))))
          await page.click("#keys-toggle");
        const { boxes, crammed } = await page.evaluate(keyBoxes);
        assert.deepEqual(keypadFaults(boxes), []);
        assert.deepEqual(crammed, []);
        if (screen.width >= 390)
          assert.deepEqual(await page.evaluate(keysOutOfReach), [], "keys out of reach");
      });
    });
  }

  test(
    "in full screen the bar gives its room to the picture, and comes back for a while",
    { skip: engineName === "webkit" && "WebKit's driver has no mouse moves" },
    async () => {
      const page = await openEdition(engine, folderUrl, "en", { width: 1024, height: 768 }, "");
      await runOnPage(page, async () => {
        const look = () =>
          page.evaluate(() => ({
            screen: document.getElementById("screen").getBoundingClientRect().height,
            bar: Number(getComputedStyle(document.getElementById("bar")).opacity),
            fit: [SolvardoPage.fit.width, SolvardoPage.fit.height],
          }));
        const before = await look();
        assert.ok(before.screen < 768 && before.bar === 1, JSON.stringify(before));
        await page.press("Alt+Enter");
        await page.waitFor(() => document.fullscreenElement !== null, { timeout: settleMs });
        await page.waitFor(() => SolvardoPage.fit.height === 768, { timeout: settleMs });
        assert.deepEqual(await look(), { screen: 768, bar: 0, fit: [1024, 768] });
        await page.raw.mouse.move(500, 400);
        await page.raw.mouse.move(510, 410);
        assert.equal((await look()).bar, 1);
        // Gone again by itself, the picture unmoved.
        await page.waitFor(() => getComputedStyle(document.getElementById("bar")).opacity === "0", {
          timeout: settleMs,
        });
        // Alt+K: the bar shows while its buttons have the keyboard.
        await page.press("Alt+k");
        await sleep(3500);
        const focused = await page.evaluate(() => document.activeElement.id);
        assert.deepEqual([(await look()).bar, focused], [1, "keys-toggle"]);
        // A click on the picture gives the keyboard back (Esc would also leave full screen).
        await page.click("#screen");
        assert.equal(await page.evaluate(() => document.activeElement.tagName), "BODY");
        await page.waitFor(() => getComputedStyle(document.getElementById("bar")).opacity === "0", {
          timeout: settleMs,
        });
        assert.deepEqual((await look()).fit, [1024, 768]);
      });
    },
  );
}

describeEveryEngine((engineName, engine) => {
  featureTests(engineName, engine);
  layoutTests(engineName, engine);
  describe(
    "display scales",
    { skip: engineName === "webkit" && "WebKit takes whole scales only" },
    () => scaleTests(engineName, engine),
  );
});
