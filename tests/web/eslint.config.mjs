// The linter's rules for the web edition: the page's classic scripts, which share the browser's
// global scope (the page object SolvardoPage and the program's Module), and the browser tests and
// web benches, which are Node modules and hand functions to the page to run there. Run from the top of the source tree:
//   tests/web/node_modules/.bin/eslint --config tests/web/eslint.config.mjs
import js from "@eslint/js";
import globals from "globals";

export default [
  {
    ignores: ["**/node_modules/", "build*/", "**/vendor/"],
  },
  {
    files: ["platform/web/page/*.js"],
    ...js.configs.recommended,
    languageOptions: {
      ecmaVersion: 2022,
      sourceType: "script",
      globals: {
        ...globals.browser,
        SolvardoPage: "writable",
        Module: "writable",
        // worker-request.js's question to a service worker, and the QR code library's
        // (qrcode.js, copied from its npm package).
        askWorker: "readonly",
        qrcode: "readonly",
      },
    },
    // A classic script's top-level names are the page's globals, there for the other scripts.
    rules: { ...js.configs.recommended.rules, "no-unused-vars": ["error", { vars: "local" }] },
  },
  {
    files: ["platform/web/page/solvardo-page.js"],
    languageOptions: { globals: { SolvardoPage: "off" } },
  },
  {
    files: ["platform/web/page/worker-request.js"],
    languageOptions: { globals: { askWorker: "off" } },
  },
  {
    files: ["tests/web/**/*.mjs", "bench/*.mjs"],
    ...js.configs.recommended,
    languageOptions: {
      ecmaVersion: 2024,
      sourceType: "module",
      globals: {
        ...globals.node,
        // What the tests hand to the page to run there.
        ...globals.browser,
        SolvardoPage: "readonly",
        Module: "readonly",
      },
    },
  },
];
