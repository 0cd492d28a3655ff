// Prepared lessons in real browsers: an edition page opened with #keys= and a key script types it
// as the program starts and comes to the render tool's picture for the same script; a malformed
// script is named on the page and the program starts without it; a key of the user's ends the
// script and is itself taken; reloading replays the lesson; the address follows the keys typed
// and, reloaded, comes to the render tool's picture for them (a sweep stopped by a key too, at
// the step where it stopped, live and reloaded); the link button hands the address on; and every
// lesson link of the index page opens the screen its script makes. In every engine of drivers/
// (SOLVARDO_ENGINES).
import { test } from "node:test";
import assert from "node:assert/strict";
import { writeFileSync } from "node:fs";
import { pathToFileURL } from "node:url";
import { encodePng } from "./png.mjs";
import {
  describeEveryEngine,
  describeDifference,
  difference,
  height,
  outputFile,
  renderedPicture,
  runOnPage,
  serveSite,
  settleMs,
  site,
  sleep,
  typeKeys,
  watchCanvas,
  width,
} from "./web_support.mjs";

// A lesson that builds up the celestial vault waits 35 s for its last stage.
const longestLessonMs = 60000;

const served = serveSite();

// With "scaling=exact" after the script, so that the canvas holds the picture's own pixels.
const lessonUrl = (base, edition, script) =>
  `${base}/solvar${edition}.html#keys=${encodeURIComponent(script)}&scaling=exact`;

// Runs in the page, as base64 RGBA: "lesson", the canvas as it was when the lesson's script was
// done; "program", the picture as the program drew it (its colour numbers, which the print reads,
// without the blinking cursor) in the screen's colours.
function pictureBase64(which) {
  let data = SolvardoPage.lessonFrame;
  if (which === "program") {
    const words = Module.UTF8ToString(Module._solvardo_palettes()).trim().split(" ");
    const colours = words.slice(0, 16).map((hex) => parseInt(hex, 16));
    const at = Module._solvardo_picture_colours();
    const numbers = Module.HEAPU8.subarray(at, at + 640 * 480);
    data = new Uint8Array(numbers.length * 4);
    numbers.forEach((number, i) => {
      const rgb = colours[number];
      data.set([rgb >> 16, (rgb >> 8) & 255, rgb & 255, 255], i * 4);
    });
  }
  if (!data) return null;
  let text = "";
  for (let i = 0; i < data.length; i += 0x8000)
    text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
  return btoa(text);
}

// Waits for the lesson's end and compares what the canvas showed then with the render tool's
// picture for the script.
async function expectLessonScreen(page, edition, script, name) {
  await page.waitFor(() => SolvardoPage.lessonReadyMs !== null, { timeout: longestLessonMs });
  const frame = new Uint8Array(Buffer.from(await page.evaluate(pictureBase64, "lesson"), "base64"));
  expectPicture(frame, renderedPicture(edition, script), name);
}

function expectPicture(actual, expected, name) {
  const diff = difference(actual, expected);
  if (diff.count !== 0) {
    const file = outputFile(name);
    writeFileSync(file, encodePng(width, height, actual));
    assert.fail(`${name}: ${describeDifference(diff)} from the render tool's picture, see ${file}`);
  }
}

// The program's picture once it stays as it is for half a second.
async function settledProgramPicture(page) {
  const read = async () => Buffer.from(await page.evaluate(pictureBase64, "program"), "base64");
  const deadline = Date.now() + settleMs;
  let last = await read();
  for (;;) {
    await sleep(500);
    const now = await read();
    if (now.equals(last) || Date.now() > deadline) return new Uint8Array(now);
    last = now;
  }
}

async function lessonNote(page) {
  return page.evaluate(() => {
    const note = document.getElementById("lesson-note");
    return { shown: !note.hidden && note.offsetHeight > 0, text: note.textContent };
  });
}

function engineTests(engineName, engine) {
  const withPage = async (body) =>
    runOnPage(await engine.newPage({ width: 1300, height: 1050 }), body);

  const scripts = [
    // Ends at a screen that stays: the canvas shows it too.
    { edition: "en", script: "t++*+*++", stays: true },
    // Ends in the solar sweep, which goes on: the screen the moment the script is done.
    { edition: "nl", script: "s-33{ENTER}" },
    { edition: "en", script: "c5{BKSP}30{ENTER}{AHEAD n}{ENTER}{WAIT 4.5}" },
    // A file that --save-keys wrote, as it stands: its byte order mark and last line end are no
    // keys, in the address as in --keys-file.
    { edition: "en", script: "\uFEFFt++*\r\n", stays: true },
  ];
  for (const { edition, script, stays } of scripts) {
    const name = `#keys=${script} (${edition}) comes to the render tool's picture, at the same address`;
    test(name, async () => {
      await withPage(async (page) => {
        const url = lessonUrl(served.baseUrl, edition, script);
        await page.goto(url);
        await expectLessonScreen(page, edition, script, `${engineName} keys ${script}`);
        if (stays) {
          const expected = renderedPicture(edition, script);
          const seen = await watchCanvas(page, [expected], `${engineName} keys ${script} canvas`);
          assert.ok(seen.matched, `the canvas: ${describeDifference(seen.last)}, see ${seen.file}`);
        }
        const address = await page.evaluate(() => location.href);
        assert.equal(new URL(address).hash, new URL(url).hash);
        // Reloading plays the lesson again.
        await page.reload();
        await page.waitFor(() => SolvardoPage.firstFrameMs !== null);
        assert.equal(await page.evaluate(() => SolvardoPage.lessonReadyMs), null);
        await expectLessonScreen(page, edition, script, `${engineName} keys ${script} reloaded`);
      });
    });
  }

  const faults = [
    { edition: "en", hash: encodeURIComponent("t{SHOT here}"), says: ["position 2", "“{SHOT here}”"] },
    { edition: "nl", hash: encodeURIComponent("c50{ENTER}{FOO}"), says: ["positie 11", "„{FOO}”"] },
    { edition: "en", hash: "c%E0%A4%A", says: ["not properly URL-encoded"] },
    // The item as the render tool's message shows it: a line break in it on one line.
    { edition: "en", hash: encodeURIComponent("{WAIT 1\n}"), says: ["position 1", "“{WAIT 1U+000A}”"] },
  ];
  for (const fault of faults) {
    const name = `a malformed #keys=${fault.hash} (${fault.edition}) is named; the program starts without it`;
    test(name, async () => {
      await withPage(async (page) => {
        await page.goto(`${served.baseUrl}/solvar${fault.edition}.html#keys=${fault.hash}&scaling=exact`);
        await page.waitFor(() => SolvardoPage.firstFrameMs !== null);
        const note = await lessonNote(page);
        assert.ok(note.shown, "no visible note");
        for (const part of fault.says) assert.ok(note.text.includes(part), `"${note.text}" lacks "${part}"`);
        // The menu, as without a script; nothing of the script was typed.
        const menu = renderedPicture(fault.edition, "{WAIT 0.7}");
        const seen = await watchCanvas(page, [menu], `${engineName} fault ${fault.hash}`);
        assert.ok(seen.matched, `no menu: ${describeDifference(seen.last)}, see ${seen.file}`);
        assert.equal(await page.evaluate(() => SolvardoPage.lessonReadyMs), null);
      });
    });
  }

  test("a key of the user's ends the script and is itself taken", async () => {
    await withPage(async (page) => {
      const started = Date.now();
      await page.goto(lessonUrl(served.baseUrl, "en", "t{WAIT 6}+++"));
      const drawn = renderedPicture("en", "t{WAIT 4}");
      const view = await watchCanvas(page, [drawn], `${engineName} before the user's key`);
      assert.ok(view.matched, `the script's view did not come: ${describeDifference(view.last)}`);
      await page.press("-");
      const taken = renderedPicture("en", "t-{WAIT 2}");
      const seen = await watchCanvas(page, [taken], `${engineName} the user's key`);
      assert.ok(seen.matched, `the user's "-" was not taken: ${describeDifference(seen.last)}`);
      // Past the script's pause: its "+++" never came, and the script was not done but dropped.
      await sleep(Math.max(0, started + 8000 - Date.now()));
      const after = await watchCanvas(page, [taken], `${engineName} after the script's pause`);
      assert.ok(after.matched, `the script went on: ${describeDifference(after.last)}`);
      assert.equal(await page.evaluate(() => SolvardoPage.lessonReadyMs), null);
    });
  });

  test("the address follows the keys typed; reloaded, it comes to the render tool's picture for them", async () => {
    await withPage(async (page) => {
      await page.goto(`${served.baseUrl}/solvaren.html#scaling=exact`);
      await page.waitFor(() => SolvardoPage.firstFrameMs !== null);
      const entries = await page.evaluate(() => history.length);
      // The vault without the vault; a key while its stages are drawn cuts a pause short.
      await typeKeys(page, ["c", 600, "5", "0", "Enter", 600, "n", "Enter", 2500, "x", 1500]);
      const hash = await page.evaluate(() => location.hash);
      const [keys, ...rest] = hash.split("&");
      assert.deepEqual(rest, ["scaling=exact"], `the other part of the address: ${hash}`);
      assert.ok(keys.startsWith("#keys="), `no keys in the address: ${hash}`);
      const script = decodeURIComponent(keys.slice("#keys=".length));
      assert.equal(script.replace(/\{WAIT [0-9.]+\}/g, ""), "c50{ENTER}n{ENTER}x", script);
      assert.equal(await page.evaluate(() => history.length), entries, "a history entry per key");
      await page.reload();
      await expectLessonScreen(page, "en", script, `${engineName} address after keys`);
      // While its lesson was typed, the address stayed as it was.
      assert.equal(await page.evaluate(() => location.hash), hash);
    });
  });

  // However late the browser woke the program, the address has the key at the sweep's step
  // where the program took it.
  for (const delayMs of [1300, 2100, 3700]) {
    test(`a sweep stopped by a key after ${delayMs} ms: the address comes to the same picture`, async () => {
      await withPage(async (page) => {
        await page.goto(`${served.baseUrl}/solvaren.html#scaling=exact`);
        await page.waitFor(() => SolvardoPage.firstFrameMs !== null);
        await typeKeys(page, ["s", "5", "0", "Enter", delayMs, "x"]);
        const hash = await page.waitFor(() => location.hash.split("&")[0].endsWith("x") && location.hash);
        const script = decodeURIComponent(hash.split("&")[0].slice("#keys=".length));
        assert.equal(script.replace(/\{WAIT [0-9.]+\}/g, ""), "s50{ENTER}x", script);
        const settled = renderedPicture("en", `${script}{WAIT 1}`);
        const name = `${engineName} sweep stopped after ${delayMs} ms`;
        expectPicture(await settledProgramPicture(page), settled, `${name}, live: ${script}`);
        await page.reload();
        await expectLessonScreen(page, "en", script, `${name}, reloaded`);
        expectPicture(await settledProgramPicture(page), settled, `${name}, reloaded and settled`);
      });
    });
  }

  test("the key that ends the program is left out of the address", async () => {
    await withPage(async (page) => {
      await page.goto(`${served.baseUrl}/solvarnl.html`);
      await page.waitFor(() => SolvardoPage.firstFrameMs !== null);
      // SPACE on the menu asks, SPACE again ends the program.
      await typeKeys(page, [" ", 1000, " "]);
      await page.waitFor(() => SolvardoPage.ended !== null);
      const hash = await page.evaluate(() => location.hash);
      const script = decodeURIComponent(hash.slice("#keys=".length));
      assert.equal(script.replace(/\{WAIT [0-9.]+\}/g, ""), "{SPACE}", hash);
    });
  });

  const linkTexts = {
    en: { button: "Link to this screen", said: "The link to this screen " },
    nl: { button: "Link naar dit scherm", said: "De link naar dit scherm " },
  };
  for (const edition of ["en", "nl"]) {
    test(`the link button (${edition}), from the keyboard, hands on the address of the screen`, async () => {
      await withPage(async (page) => {
        if (engineName === "chromium")
          await page.raw.context().grantPermissions(["clipboard-read", "clipboard-write"]);
        await page.goto(`${served.baseUrl}/solvar${edition}.html`);
        await page.waitFor(() => SolvardoPage.firstFrameMs !== null);
        await typeKeys(page, ["t", "+"]);
        await page.waitFor(() => location.hash.startsWith("#keys="));
        // The bar's buttons: Keys on screen, Full screen, Exact pixels, then the link.
        await typeKeys(page, ["Alt+k", "Tab", "Tab", "Tab"]);
        assert.equal(await page.evaluate(() => document.activeElement.textContent), linkTexts[edition].button);
        await page.press("Enter");
        await page.waitFor(() => !document.getElementById("link-note").hidden);
        const shown = await page.evaluate(() => {
          const field = document.getElementById("link-text");
          return {
            said: document.getElementById("link-note").textContent,
            address: location.href,
            handedOn: SolvardoPage.linkShared,
            field: field.hidden ? null : field.value,
            selected: field.hidden ? 0 : field.selectionEnd - field.selectionStart,
            focused: document.activeElement.id,
          };
        });
        assert.ok(shown.said.startsWith(linkTexts[edition].said), `"${shown.said}"`);
        assert.equal(shown.handedOn, shown.address);
        if (shown.field === null) {
          // Copied: where the test may read the clipboard, it holds the address.
          if (engineName === "chromium")
            assert.equal(await page.evaluate(() => navigator.clipboard.readText()), shown.address);
        } else {
          assert.equal(shown.field, shown.address);
          assert.equal(shown.selected, shown.address.length);
          assert.equal(shown.focused, "link-text");
          // Keys in the field are not the program's; Esc gives the keyboard back to it.
          await typeKeys(page, ["Home", "Escape"]);
          assert.equal(await page.evaluate(() => document.activeElement.tagName), "BODY");
        }
        assert.equal(await page.evaluate(() => location.href), shown.address, "the link's keys were typed");
        // Handed on again, then a key: the note and the field were of the address before, and go.
        await page.evaluate(() => SolvardoPage.shareLink());
        await page.waitFor(() => !document.getElementById("link-note").hidden);
        await page.evaluate(() => document.activeElement.blur());
        await typeKeys(page, ["-"]);
        await page.waitFor(() => !location.hash.endsWith(encodeURIComponent("+")));
        assert.deepEqual(
          await page.evaluate(() => [
            document.getElementById("link-note").hidden,
            document.getElementById("link-text").hidden,
          ]),
          [true, true],
          "the note of the address before",
        );
      });
    });
  }

  test("the page opened from disk (file://) types its lesson too", async () => {
    await withPage(async (page) => {
      const base = pathToFileURL(site).href;
      await page.goto(lessonUrl(base, "nl", "t--/-"));
      await expectLessonScreen(page, "nl", "t--/-", `${engineName} file lesson`);
    });
  });

  test("the index page offers the browser's language first", async () => {
    const index = await engine.newPage({ width: 1000, height: 800 });
    try {
      await index.goto(`${served.baseUrl}/index.html`);
      const asked = await index.evaluate(() => navigator.languages[0] || navigator.language);
      const first = editionLanguages.find((code) => asked.toLowerCase().startsWith(code)) || "en";
      assert.deepEqual(await index.evaluate(indexOrder), orderWithFirst(first));
      // Where the engine lets a page ask for a language, that language comes first.
      if (engineName === "chromium") {
        for (const [locale, code] of [["nl-NL", "nl"], ["de-AT", "de"], ["fr-BE", "fr"], ["it-IT", "en"]]) {
          const context = await index.raw.context().browser().newContext({ locale });
          try {
            const other = await context.newPage();
            await other.goto(`${served.baseUrl}/index.html`);
            assert.deepEqual(await other.evaluate(indexOrder), orderWithFirst(code), locale);
          } finally {
            await context.close();
          }
        }
      }
    } finally {
      await index.close();
    }
  });

  test("every lesson link of the index page opens the screen its script makes", async () => {
    const index = await engine.newPage({ width: 1300, height: 1050 });
    let links;
    try {
      await index.goto(`${served.baseUrl}/index.html`);
      links = await index.evaluate(() =>
        Array.from(document.querySelectorAll("a[data-keys]"), (link) => ({
          href: link.getAttribute("href"),
          keys: link.dataset.keys,
          lang: link.closest("[lang]")?.getAttribute("lang") || "en",
        })),
      );
      assert.deepEqual(await index.pageErrors(), []);
    } finally {
      await index.close();
    }
    assert.ok(links.length >= 10, `only ${links.length} lesson links`);
    for (const language of editionLanguages) {
      const scripts = links.filter((link) => link.lang === language).map((link) => link.keys);
      for (const script of ["s52{ENTER}", "c0{ENTER}n{ENTER}", "c50{ENTER}y{ENTER}", "a82{ENTER}"])
        assert.ok(scripts.some((keys) => keys.startsWith(script)), `no ${language} lesson ${script}`);
      assert.ok(scripts.some((keys) => keys.startsWith("t")), `no ${language} terrestrial lesson`);
    }
    // Each link is its script, URL-encoded, after #keys= on its language's edition page.
    for (const link of links) {
      const [file, hash] = link.href.split("#keys=");
      assert.equal(file, `solvar${link.lang}.html`);
      assert.equal(decodeURIComponent(hash), link.keys);
    }
    // Each followed from the index page as a click follows it, all at once: the lessons that
    // build up the vault wait half a minute for their last stage. (Pages opened while others
    // close make Firefox lose the browsing context it opens them from.) Every page runs to its
    // end before a failure is told, so that none is left running after the test.
    const followLink = (link, number) =>
      withPage(async (page) => {
        await page.goto(`${served.baseUrl}/index.html`);
        await page.click(`a[href="${link.href}"]`);
        await page.waitFor(() => typeof SolvardoPage === "object" && SolvardoPage.firstFrameMs !== null, {
          timeout: 30000,
        });
        await expectLessonScreen(page, link.lang, link.keys, `${engineName} lesson ${number}`);
      });
    const failed = (await Promise.allSettled(links.map(followLink))).find(
      (outcome) => outcome.status === "rejected",
    );
    if (failed) throw failed.reason;
  });
}

// The editions' languages in the order of the list of editions: the index page offers them so,
// with the browser's language taken to the front.
const editionLanguages = ["en", "nl", "de", "fr"];

function orderWithFirst(first) {
  const order = [first, ...editionLanguages.filter((code) => code !== first)];
  return { editions: order.map((code) => `solvar${code}.html`), lessons: order };
}

// The order of the index page: the edition links' targets and the languages of the lesson sections.
function indexOrder() {
  return {
    editions: Array.from(document.querySelectorAll(".editions a"), (link) => link.getAttribute("href")),
    lessons: Array.from(
      document.querySelectorAll("section.lessons"),
      (section) => section.getAttribute("lang") || "en",
    ),
  };
}

describeEveryEngine(engineTests);
