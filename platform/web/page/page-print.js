// Printing a worksheet: the browser's print (its menu, Ctrl+P, the bar's Print button) prints the
// picture on show alone, in the paper palette (white paper, dark lines), as large as the page
// allows, with the edition's title and the page's whole address under it in small lines, and the
// address as a QR code beside them. The print picture is the picture as the program drew it (no
// blinking cursor) enlarged by a whole factor, so that its pixels keep sharp edges wherever the
// printer or a PDF viewer scales it; it is drawn before each print, and the screen never shows it.
// Needs: solvardo-page.js, qrcode.js (the QR code library, global qrcode).
"use strict";

(function (page) {
  var pictureWidth = page.pictureWidth;
  var pictureHeight = page.pictureHeight;
  var picture = document.getElementById("print-picture");
  var title = document.getElementById("print-title");
  var address = document.getElementById("print-address");
  var noCode = document.getElementById("print-no-code");
  var code = document.getElementById("print-code");
  // The page (edition.html.in) sizes the print picture: a whole multiple of the picture.
  var factor = picture.width / pictureWidth;
  // A module of the QR code on paper, and the white border the code needs around it (in modules):
  // large enough for a phone's camera at a desk's distance.
  var moduleMm = 0.5;
  var quietModules = 4;
  // The code's canvas pixels a module; the print scales them to moduleMm.
  var modulePixels = 4;

  // The paper colours by colour number, from the program's own table; null until the program
  // runs.
  var paper = null;

  function readPaper() {
    if (paper !== null || !page.running) return paper;
    var words = Module.UTF8ToString(Module._solvardo_palettes()).trim().split(" ");
    paper = [];
    for (var colour = 0; colour < 16; colour++) {
      var rgb = parseInt(words[16 + colour], 16);
      paper.push([rgb >> 16, (rgb >> 8) & 255, rgb & 255]);
    }
    return paper;
  }

  // Draws the address as a QR code (level L, bytes); false when it is longer than a code holds.
  function drawCode(text) {
    var qr;
    try {
      qr = qrcode(0, "L");
      qr.addData(text, "Byte");
      qr.make();
    } catch {
      // Longer than a code holds.
      code.hidden = true;
      return false;
    }
    var modules = qr.getModuleCount();
    var side = modules + 2 * quietModules;
    code.hidden = false;
    code.width = side * modulePixels;
    code.height = side * modulePixels;
    code.style.width = side * moduleMm + "mm";
    code.style.height = side * moduleMm + "mm";
    var context = code.getContext("2d", { alpha: false });
    context.fillStyle = "#fff";
    context.fillRect(0, 0, code.width, code.height);
    context.fillStyle = "#000";
    for (var row = 0; row < modules; row++) {
      for (var column = 0; column < modules; column++) {
        if (!qr.isDark(row, column)) continue;
        var x = (quietModules + column) * modulePixels;
        var y = (quietModules + row) * modulePixels;
        context.fillRect(x, y, modulePixels, modulePixels);
      }
    }
    return true;
  }

  // The picture the program drew last, in paper colours, enlarged by the factor.
  function drawPicture(colours) {
    var context = picture.getContext("2d", { alpha: false });
    context.fillStyle = "#fff";
    context.fillRect(0, 0, picture.width, picture.height);
    if (colours === null) return;
    var at = Module._solvardo_picture_colours();
    var numbers = Module.HEAPU8.subarray(at, at + pictureWidth * pictureHeight);
    var width = pictureWidth * factor;
    var printed = context.createImageData(width, pictureHeight * factor);
    var bytes = printed.data;
    var row = new Uint8ClampedArray(width * 4);
    for (var y = 0; y < pictureHeight; y++) {
      for (var x = 0; x < pictureWidth; x++) {
        var rgb = colours[numbers[y * pictureWidth + x]];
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

  // Draws the sheet from the picture on show and the address now; before the program runs, the
  // picture is left blank (white).
  function prepare() {
    var href = window.location.href;
    title.textContent = document.title;
    address.textContent = href;
    noCode.hidden = drawCode(href);
    drawPicture(readPaper());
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
    page.afterClick(event);
  });

  page.preparePrint = prepare;
})(SolvardoPage);
