// The choice between filling the screen area (sharp scaling, the default) and exact pixels (the
// largest whole factor): the bar's "Exact pixels" button, kept by the browser, and a
// "scaling=exact" or "scaling=fill" part of the address for one visit (page-choice.js).
// Needs: solvardo-page.js, page-choice.js.
"use strict";

(function (page) {
  page.scaling = page.keptChoice(
    document.getElementById("exact-pixels"),
    "scaling",
    "solvardo-scaling",
    ["fill", "exact"],
  );
})(SolvardoPage);
