// WebKit: Debian's WebKitWebDriver (W3C WebDriver over HTTP) driving WebKitGTK's MiniBrowser on a
// virtual X server of its own. Plain HTTP calls, no client library.
//
// What classic WebDriver lacks is made up here: each page is loaded through a small proxy on
// 127.0.0.1 that puts an error catcher at the top of every HTML page (there is no event for page
// errors) and that can refuse every connection (there is no offline switch). Device pixel ratios
// are whole numbers only, set by GDK_SCALE for a driver process per ratio.
import { createHash } from "node:crypto";
import { execFileSync, spawn } from "node:child_process";
import { createServer, request as httpRequest } from "node:http";
import { createServer as createNetServer } from "node:net";
import { addCommonMethods, callSource, findProgram, sleep, splitChord, startWithRetries } from "./common.mjs";

export const name = "webkit";

const elementKey = "element-6066-11e4-a52e-4f735466cecf";

// The key names the tests use, as WebDriver's key codes.
const keyCodes = {
  Enter: "\uE007",
  Backspace: "\uE003",
  Tab: "\uE004",
  Escape: "\uE00C",
  Pause: "\uE00B",
  Control: "\uE009",
  Alt: "\uE00A",
  Shift: "\uE008",
  Home: "\uE011",
  End: "\uE010",
  PageUp: "\uE00E",
  PageDown: "\uE00F",
  Insert: "\uE016",
  Delete: "\uE017",
  ArrowLeft: "\uE012",
  ArrowUp: "\uE013",
  ArrowRight: "\uE014",
  ArrowDown: "\uE015",
  ...Object.fromEntries(Array.from({ length: 12 }, (_, i) => [`F${i + 1}`, String.fromCharCode(0xe031 + i)])),
};

function keyCode(key) {
  if (key.length === 1) return key;
  const code = keyCodes[key];
  if (!code) throw new Error(`webkit driver: no code for key ${key}`);
  return code;
}

// Collects what the page reports as errors; put before any of the page's own scripts run.
const catcherSource =
  "(function(){if(window.__driverErrors)return;var list=window.__driverErrors=[];" +
  "addEventListener('error',function(e){list.push(e.message||('failed to load '+" +
  "(e.target&&(e.target.src||e.target.href))))},true);" +
  "addEventListener('unhandledrejection',function(e){list.push('unhandled rejection: '+" +
  "(e.reason&&e.reason.message||e.reason))});" +
  "var original=console.error;console.error=function(){" +
  "list.push(Array.prototype.map.call(arguments,String).join(' '));" +
  "return original.apply(console,arguments)}})()";
const errorCatcher = `<script>${catcherSource}</script>`;

function findMiniBrowser() {
  if (process.env.WEBKIT_MINIBROWSER) return findProgram([process.env.WEBKIT_MINIBROWSER]);
  try {
    const files = execFileSync("dpkg", ["-L", "libwebkit2gtk-4.1-0"], { encoding: "utf8" });
    return files.split("\n").find((file) => file.endsWith("/MiniBrowser")) || null;
  } catch {
    return null;
  }
}

// What is missing for this engine, for the skip message.
export function missingParts() {
  return [
    [findMiniBrowser(), "MiniBrowser (libwebkit2gtk-4.1-0)"],
    [findProgram(["WebKitWebDriver"]), "WebKitWebDriver (webkit2gtk-driver)"],
    [findProgram(["Xvfb"]), "Xvfb (xvfb)"],
  ]
    .filter(([found]) => !found)
    .map(([, part]) => part);
}

function freePort() {
  return new Promise((done, failed) => {
    const server = createNetServer();
    server.once("error", failed);
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      server.close(() => done(port));
    });
  });
}

// What this process started; ended with it, also when a test stops without closing the engine.
const children = new Set();
let endingArranged = false;

function endChildrenAtExit() {
  process.on("exit", () => {
    for (const child of children) child.kill();
  });
  for (const [signal, number] of [["SIGINT", 2], ["SIGTERM", 15], ["SIGHUP", 1]])
    process.once(signal, () => process.exit(128 + number));
}

function track(child) {
  if (!endingArranged) {
    endingArranged = true;
    endChildrenAtExit();
  }
  children.add(child);
  child.once("exit", () => children.delete(child));
  return child;
}

async function startXvfb() {
  // Large enough for a 1300 x 1050 window at ratio 2.
  const xvfb = track(
    spawn("Xvfb", ["-displayfd", "3", "-screen", "0", "3000x2400x24", "-nolisten", "tcp"], {
      stdio: ["ignore", "ignore", "pipe", "pipe"],
    }),
  );
  let log = "";
  xvfb.stderr.on("data", (chunk) => (log += chunk));
  const display = await new Promise((done, failed) => {
    let text = "";
    xvfb.stdio[3].on("data", (chunk) => {
      text += chunk;
      if (text.includes("\n")) done(`:${text.trim()}`);
    });
    xvfb.once("exit", () => failed(new Error(`Xvfb ended: ${log}`)));
    setTimeout(() => failed(new Error(`Xvfb did not start: ${log}`)), 10000);
  });
  return { process: xvfb, display };
}

// One WebKitWebDriver, for pages at this device pixel ratio.
async function startDriver(display, scale) {
  const port = await freePort();
  const child = track(
    spawn("WebKitWebDriver", [`--port=${port}`], {
      stdio: ["ignore", "ignore", "pipe"],
      env: { ...process.env, DISPLAY: display, GDK_SCALE: String(scale) },
    }),
  );
  let log = "";
  child.stderr.on("data", (chunk) => (log += chunk));
  const base = `http://127.0.0.1:${port}`;
  const deadline = Date.now() + 10000;
  for (;;) {
    try {
      const answer = await fetch(`${base}/status`);
      if (answer.ok) break;
    } catch {
      // not listening yet
    }
    if (Date.now() > deadline || child.exitCode !== null)
      throw new Error(`WebKitWebDriver did not start: ${log}`);
    await sleep(50);
  }
  return { process: child, base };
}

// No call takes this long unless the browser hangs: then the call fails instead of the test.
const callTimeoutMs = 60000;
// Starting a browser is the one call that a loaded machine makes slow (on two busy CPUs it has
// taken over a minute): it gets a longer limit, and a fresh driver for each further try.
const sessionTimeoutMs = 180000;
const sessionAttempts = 3;

async function call(base, method, path, body, timeoutMs = callTimeoutMs) {
  let answer;
  try {
    answer = await fetch(`${base}${path}`, {
      method,
      headers: body === undefined ? {} : { "Content-Type": "application/json" },
      body: body === undefined ? undefined : JSON.stringify(body),
      signal: AbortSignal.timeout(timeoutMs),
    });
  } catch (error) {
    throw new Error(`WebDriver ${method} ${path}: ${error.message}`);
  }
  const reply = await answer.json();
  if (!answer.ok || (reply.value && reply.value.error))
    throw new Error(`WebDriver ${method} ${path}: ${JSON.stringify(reply.value).slice(0, 500)}`);
  return reply.value;
}

// The page with the catcher at the top of its head.
function withCatcher(page) {
  const html = page.toString("utf8");
  const head = html.search(/<head[^>]*>/i);
  const at = head < 0 ? 0 : head + html.slice(head).indexOf(">") + 1;
  return Buffer.from(html.slice(0, at) + errorCatcher + html.slice(at));
}

const sha256 = (bytes) => createHash("sha256").update(bytes).digest("hex");

// The web folder's service worker lists each file's SHA-256 and keeps only files that match: the
// pages it fetches through here carry the catcher, so each page whose digest is that of the page
// as served gets the digest of the page as handed out here (a page of another build stays
// unmatched).
async function workerForCaughtPages(source, workerUrl) {
  const files = /var files = (\[.*\]);/.exec(source);
  const digests = /var digests = (\[.*\]);/.exec(source);
  if (!files || !digests) return source;
  const names = JSON.parse(files[1]);
  const sums = JSON.parse(digests[1]);
  for (const [index, name] of names.entries()) {
    if (!name.endsWith(".html")) continue;
    const page = Buffer.from(await (await fetch(new URL(name, workerUrl))).arrayBuffer());
    if (sha256(page) === sums[index]) sums[index] = sha256(withCatcher(page));
  }
  return source.replace(digests[0], `var digests = ${JSON.stringify(sums)};`);
}

// Forwards to `target` (an origin), catcher in every HTML page (and so in the worker's digests); refuses everything while offline.
async function startProxy(target) {
  const sockets = new Set();
  let offline = false;
  const server = createServer((request, response) => {
    if (offline) {
      request.socket.destroy();
      return;
    }
    const headers = { ...request.headers, host: new URL(target).host };
    delete headers["accept-encoding"];
    const url = new URL(request.url, target);
    const forward = httpRequest(
      url,
      { method: request.method, headers },
      (answer) => {
        const type = answer.headers["content-type"] || "";
        const isWorker = url.pathname.endsWith("/service-worker.js") && answer.statusCode === 200;
        if (!type.startsWith("text/html") && !isWorker) {
          response.writeHead(answer.statusCode, answer.headers);
          answer.pipe(response);
          return;
        }
        const chunks = [];
        answer.on("data", (chunk) => chunks.push(chunk));
        answer.on("end", async () => {
          const original = Buffer.concat(chunks);
          const body = isWorker
            ? Buffer.from(await workerForCaughtPages(original.toString("utf8"), url))
            : withCatcher(original);
          const outHeaders = { ...answer.headers, "content-length": body.length };
          response.writeHead(answer.statusCode, outHeaders);
          response.end(body);
        });
      },
    );
    forward.on("error", () => request.socket.destroy());
    request.pipe(forward);
  });
  server.on("connection", (socket) => {
    sockets.add(socket);
    socket.on("close", () => sockets.delete(socket));
  });
  await new Promise((done) => server.listen(0, "127.0.0.1", done));
  return {
    origin: `http://127.0.0.1:${server.address().port}`,
    setOffline(value) {
      offline = value;
      if (value) for (const socket of sockets) socket.destroy();
    },
    close() {
      for (const socket of sockets) socket.destroy();
      return new Promise((done) => server.close(done));
    },
  };
}

export async function launch() {
  const browser = findMiniBrowser();
  const xvfb = await startXvfb();
  // A WebKitWebDriver drives one session at a time: pages open at once get a driver each, and a
  // driver whose page has closed serves the next page at its ratio.
  const drivers = new Set();
  const idleDrivers = new Map(); // device pixel ratio -> drivers without a session
  const idleAt = (scale) => idleDrivers.get(scale) ?? idleDrivers.set(scale, []).get(scale);
  const takeDriver = async (scale) => {
    const idle = idleAt(scale).pop();
    if (idle) return idle;
    const driver = await startDriver(xvfb.display, scale);
    drivers.add(driver);
    return driver;
  };
  const sessionAt = (scale) => {
    let driver;
    return startWithRetries(
      "webkit driver",
      sessionAttempts,
      async () => openSession((driver = await takeDriver(scale)), browser),
      () => {
        driver.process.kill(); // a fresh driver for the next try
        drivers.delete(driver);
      },
    );
  };
  // The session that tells the version serves as the first page, which saves a browser's start.
  let spare = await sessionAt(1);
  return {
    name,
    version: spare.version,
    features: { fractionalScale: false, touch: false, mainThreadMetrics: false },
    newPage: async (options) => {
      const scale = options.deviceScaleFactor ?? 1;
      if (!Number.isInteger(scale))
        throw new Error(`webkit driver: device pixel ratio ${scale} is not a whole number`);
      const session = scale === 1 && spare ? spare : await sessionAt(scale);
      if (session === spare) spare = null;
      return openPage(session, options, () => idleAt(scale).push(session.driver));
    },
    close: async () => {
      for (const driver of drivers) driver.process.kill();
      xvfb.process.kill();
    },
  };
}

async function openSession(driver, browser) {
  const session = await call(
    driver.base,
    "POST",
    "/session",
    {
      capabilities: {
        alwaysMatch: {
          "webkitgtk:browserOptions": { binary: browser, args: ["--automation"] },
        },
      },
    },
    sessionTimeoutMs,
  );
  return {
    driver,
    base: driver.base,
    id: session.sessionId,
    version: `MiniBrowser ${session.capabilities.browserVersion}`,
  };
}

// `closed()` runs once the page's session has ended.
async function openPage(session, { width, height }, closed) {
  const at = `/session/${session.id}`;
  const send = (method, path, body) => call(session.base, method, `${at}${path}`, body);
  let proxy = null;
  let earlierErrors = [];

  const evaluate = async (fn, ...args) => {
    const script =
      "var done = arguments[arguments.length - 1];" +
      `Promise.resolve().then(function () { return ${callSource(fn, args)}; }).then(` +
      "function (value) { done({ value: value }); }," +
      "function (error) { done({ error: String(error && error.stack || error) }); });";
    const result = await send("POST", "/execute/async", { script, args: [] });
    if (result && result.error) throw new Error(`in the page: ${result.error}`);
    return result ? result.value : undefined;
  };
  // The window is the viewport plus the browser's own bars: sized twice to learn them.
  const setViewport = async (size) => {
    await send("POST", "/window/rect", { width: size.width, height: size.height });
    const inner = await evaluate(() => [innerWidth, innerHeight]);
    await send("POST", "/window/rect", {
      width: 2 * size.width - inner[0],
      height: 2 * size.height - inner[1],
    });
  };
  const element = async (selector) => {
    const found = await send("POST", "/element", { using: "css selector", value: selector });
    return found[elementKey];
  };
  const keepErrors = async () => {
    try {
      earlierErrors = earlierErrors.concat((await evaluate(() => window.__driverErrors || [])) || []);
    } catch {
      // no page yet
    }
  };

  await setViewport({ width, height });
  const page = {
    raw: session,
    // Pages from a server go through the proxy; others (data:, file:) are opened as they are,
    // and get the error catcher once loaded.
    goto: async (url) => {
      await keepErrors();
      const target = new URL(url);
      if (!target.protocol.startsWith("http")) {
        await send("POST", "/url", { url });
        await send("POST", "/execute/sync", { script: catcherSource, args: [] });
        return;
      }
      if (proxy === null) proxy = await startProxy(target.origin);
      const local = new URL(target.pathname + target.search + target.hash, proxy.origin);
      await send("POST", "/url", { url: local.href });
    },
    reload: async () => {
      await keepErrors();
      await send("POST", "/refresh", {});
    },
    evaluate,
    press: async (chord) => {
      const { modifiers, key } = splitChord(chord);
      const codes = [...modifiers.map(keyCode), keyCode(key)];
      const actions = [
        ...codes.map((value) => ({ type: "keyDown", value })),
        ...codes.reverse().map((value) => ({ type: "keyUp", value })),
      ];
      await send("POST", "/actions", { actions: [{ type: "key", id: "keys", actions }] });
      await send("DELETE", "/actions");
    },
    click: async (selector) => {
      await send("POST", `/element/${await element(selector)}/click`, {});
    },
    // WebKitGTK's automation has no touch input: a tap arrives as a mouse click.
    tap: async (selector) => {
      await send("POST", `/element/${await element(selector)}/click`, {});
    },
    screenshot: async () => Buffer.from(await send("GET", "/screenshot"), "base64"),
    setViewport,
    setOffline: async (offline) => {
      proxy?.setOffline(offline);
    },
    pageErrors: async () => {
      const now = (await evaluate(() => window.__driverErrors || [])) || [];
      return earlierErrors.concat(now);
    },
    close: async () => {
      await send("DELETE", "");
      closed();
      await proxy?.close();
    },
  };
  return addCommonMethods(page);
}
