// The choice between the standard colours and the colour-safe ones, which pupils who see red and
// green, or blue and yellow, poorly can tell apart: the bar's colour-safe button, kept by the
// browser, and a "colours=safe" or "colours=standard" part of the address for one visit
// (page-choice.js). The program paints the picture in the palette chosen: it reads the choice as
// it starts (page_bridge.cpp) and is told of each change. Printing takes the matching paper
// palette (page-print.js).
"use strict";

(function (page) {
  page.colours = page.keptChoice(
    document.getElementById("colour-safe"),
    "colours",
    "solvardo-colours",
    ["standard", "safe"],
  );
  // 1 for the colour-safe colours, 0 for the standard ones.
  page.colourSafe = function () {
    return page.colours.choice === "safe" ? 1 : 0;
  };
  page.colours.onChange(function () {
    if (page.running && page.ended === null) {
      Module._solvardo_choose_colours(page.colourSafe());
    }
  });
})(SolvardoPage);
