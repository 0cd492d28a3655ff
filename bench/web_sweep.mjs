// What the browser benches share: counting the program's presents on an open edition page (each
// one hands the page pixels that changed), and the solar sweep at a latitude (at 0 every step
// draws a path, so every step presents once).
import { sleep } from "../tests/web/drivers/common.mjs";
import { launchEngine, skipReason } from "../tests/web/drivers/index.mjs";

// Calls `body(engine, name)` with each named engine launched in turn; one not installed is named
// with the reason and left out.
export async function eachEngine(names, body) {
  for (const name of names) {
    const reason = skipReason(name);
    if (reason) {
      console.log(`${name}: skipped, ${reason}`);
      continue;
    }
    const engine = await launchEngine(name);
    try {
      await body(engine, name);
    } finally {
      await engine.close();
    }
  }
}

// From now on every present the program makes is counted, with its moment, and every wait that
// sleeps (one a step of the sweep).
export async function countPresents(page) {
  await page.evaluate(() => {
    const shown = SolvardoPage.present;
    const sleepFor = SolvardoPage.sleep;
    window.presentTimes = [];
    window.waitTimes = [];
    SolvardoPage.present = (...handed) => {
      window.presentTimes.push(performance.now());
      shown(...handed);
    };
    SolvardoPage.sleep = (ms, woken) => {
      if (ms > 0) window.waitTimes.push(performance.now());
      return sleepFor(ms, woken);
    };
  });
}

// From the menu into the sweep at `latitude` (0 unless told), well past its start.
export async function startSweep(page, latitude = "0") {
  await page.press("s");
  await sleep(2500); // the section and the prompt's tune
  for (const digit of latitude) await page.press(digit);
  await page.press("Enter");
  await sleep(2000);
}

// Per second over `spanMs`: the program's presents (each hands over changed pixels), the steps
// (waits that sleep) and the canvas frames; and the seconds counted.
export async function sweepPace(page, spanMs) {
  const before = await page.evaluate(() => [performance.now(), SolvardoPage.framesPresented]);
  await sleep(spanMs);
  const after = await page.evaluate(() => [performance.now(), SolvardoPage.framesPresented]);
  const [presents, waits] = await page.evaluate(
    (from, to) =>
      [window.presentTimes, window.waitTimes].map(
        (times) => times.filter((at) => at >= from && at < to).length,
      ),
    before[0],
    after[0],
  );
  const seconds = (after[0] - before[0]) / 1000;
  return {
    steps: presents / seconds,
    waits: waits / seconds,
    frames: (after[1] - before[1]) / seconds,
    seconds,
  };
}
