// Printing a worksheet: the browser's print (its menu, Ctrl+P, the bar's Print button) prints the
// picture on show alone, in the paper palette (white paper, dark lines; the colour-safe one when
// the colour-safe colours are chosen, page-colours.js), as large as the page
// allows, with the edition's title and the page's address as a small caption. The print picture
// is the picture enlarged by a whole factor, so that its pixels keep sharp edges wherever the
// printer or a PDF viewer scales it; it is drawn before each print, and the screen never shows it.
"use strict";

(function (page) {
  var pictureWidth = 640;
  var pictureHeight = 480;
  var picture = document.getElementById("print-picture");
  var caption = document.getElementById("print-caption");
  // The page (edition.html.in) sizes the print picture: a whole multiple of the picture.
  var factor = picture.width / pictureWidth;

  // For the standard colours and the colour-safe ones: colour number by screen colour, and the
  // paper colours by number, from the program's own table (screen, paper, colour-safe screen,
  // colour-safe paper); null until the program runs.
  var palettes = null;

  function readPalettes() {
    if (palettes === null && page.running) {
      var words = Module.UTF8ToString(Module._solvardo_palettes()).trim().split(" ");
      var pair = function (first) {
        var numbers = new Map();
        var paper = [];
        for (var colour = 0; colour < 16; colour++) {
          numbers.set(parseInt(words[first + colour], 16), colour);
          var rgb = parseInt(words[first + 16 + colour], 16);
          paper.push([rgb >> 16, (rgb >> 8) & 255, rgb & 255]);
        }
        return { numbers: numbers, paper: paper };
      };
      palettes = { standard: pair(0), safe: pair(32) };
    }
    return palettes === null ? null : palettes[page.colours.choice];
  }

  // Draws the print picture from the picture on show; before the program runs, the picture is
  // left blank (white).
  function prepare() {
    caption.textContent = document.title + " \u2014 " + window.location.href;
    var colours = readPalettes();
    var context = picture.getContext("2d", { alpha: false });
    context.fillStyle = "#fff";
    context.fillRect(0, 0, picture.width, picture.height);
    if (colours === null) return;
    var shown = page.presentedFrame();
    var width = pictureWidth * factor;
    var printed = context.createImageData(width, pictureHeight * factor);
    var bytes = printed.data;
    var row = new Uint8ClampedArray(width * 4);
    for (var y = 0; y < pictureHeight; y++) {
      for (var x = 0; x < pictureWidth; x++) {
        var at = (y * pictureWidth + x) * 4;
        var number = colours.numbers.get((shown[at] << 16) | (shown[at + 1] << 8) | shown[at + 2]);
        var rgb = colours.paper[number === undefined ? 0 : number];
        for (var copy = 0; copy < factor; copy++) {
          var to = (x * factor + copy) * 4;
          row[to] = rgb[0];
          row[to + 1] = rgb[1];
          row[to + 2] = rgb[2];
          row[to + 3] = 255;
        }
      }
      for (var line = 0; line < factor; line++) bytes.set(row, (y * factor + line) * width * 4);
    }
    context.putImageData(printed, 0, 0);
  }


  // The browser's own print (menu, keys) and the button both come through here.
  window.addEventListener("beforeprint", prepare);

  // Ctrl+P (Cmd+P) is the browser's, not the program's: the program never sees it, and the
  // browser goes on to print.
  function printKey(event) {
    var key = event.key === undefined ? "" : event.key.toLowerCase();
    if ((event.ctrlKey || event.metaKey) && !event.altKey && key === "p") event.stopPropagation();
  }
  window.addEventListener("keydown", printKey, true);
  window.addEventListener("keypress", printKey, true);

  document.getElementById("print").addEventListener("click", function (event) {
    prepare();
    window.print();
    // After a click (not a key) the keys typed next are for the program, not for the button.
    if (event.detail > 0) event.currentTarget.blur();
  });

  page.preparePrint = prepare;
})(SolvardoPage);
