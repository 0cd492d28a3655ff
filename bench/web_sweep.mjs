// What the browser benches share: counting the program's presents on an open edition page, and
// the solar sweep at latitude 0 (every step draws a path, so every step presents once).
import { sleep } from "../tests/web/drivers/common.mjs";

// From now on every present the program makes is counted, with its moment.
export async function countPresents(page) {
  await page.evaluate(() => {
    const shown = SolvardoPage.present;
    window.presentTimes = [];
    SolvardoPage.present = (rgba) => {
      window.presentTimes.push(performance.now());
      shown(rgba);
    };
  });
}

// From the menu into the sweep, well past its start.
export async function startSweep(page) {
  await page.press("s");
  await sleep(2500); // the section and the prompt's tune
  await page.press("0");
  await page.press("Enter");
  await sleep(2000);
}

// The sweep's steps and the canvas frames per second over `spanMs`, and the seconds counted.
export async function sweepPace(page, spanMs) {
  const before = await page.evaluate(() => [performance.now(), SolvardoPage.framesPresented]);
  await sleep(spanMs);
  const after = await page.evaluate(() => [performance.now(), SolvardoPage.framesPresented]);
  const steps = await page.evaluate(
    (from, to) => window.presentTimes.filter((at) => at >= from && at < to).length,
    before[0],
    after[0],
  );
  const seconds = (after[0] - before[0]) / 1000;
  return { steps: steps / seconds, frames: (after[1] - before[1]) / seconds, seconds };
}
