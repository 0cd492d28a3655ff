// The size of each edition's program script as the site serves it (brotli): the page cannot show
// its first frame before the whole script has arrived. C++ streams linked into the program once
// made it half as large again; the bound keeps anything of that size from coming back unseen.
import { test } from "node:test";
import assert from "node:assert/strict";
import { readdirSync, statSync } from "node:fs";
import { join } from "node:path";
import { site } from "./web_support.mjs";

const largestBrotliBytes = 130000;

test("every edition's program script is at most 130,000 bytes in brotli", () => {
  const editions = readdirSync(site)
    .filter((name) => name.endsWith(".html") && name !== "index.html")
    .map((name) => name.slice(0, -".html".length));
  assert.ok(editions.length >= 2, `editions found in ${site}: ${editions.join(", ")}`);
  for (const edition of editions) {
    const bytes = statSync(join(site, `${edition}.js.br`)).size;
    assert.ok(bytes <= largestBrotliBytes, `${edition}.js.br is ${bytes} bytes`);
  }
});
