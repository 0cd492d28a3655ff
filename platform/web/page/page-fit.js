// Fits the picture into the screen area. Under the "exact" choice: the largest whole factor k of
// device pixels that fits, the canvas covering exactly k*640 x k*480 device pixels from a
// device-pixel boundary, so that every pixel of the picture is k x k device pixels at any display
// scaling (125 %, 150 % ...). Under "fill" (the default): the largest 4:3 of whole device pixels
// that fits, centred; where that is a whole factor it is the exact placement above, elsewhere the
// canvas gets the target's device pixels and the program's own scaler paints them. A screen area
// smaller than the picture gets it shrunk smoothly into the largest 4:3 that fits, under either
// choice, in the same way.
// Browsers lay pages out in 1/64 CSS px and round what they paint to device pixels: the canvas is
// placed where a device pixel and a 1/64 CSS px meet, sized to the nearest 1/64 CSS px, and where
// the browser reports the device pixels it laid out, corrected until they are right.
// Needs: solvardo-page.js, page-scaling.js.
"use strict";

(function (page) {
  var pictureWidth = page.pictureWidth;
  var pictureHeight = page.pictureHeight;
  // How far a product may be from a whole number and still count as one.
  var tolerance = 1e-4;
  // How many times one fit is corrected after the browser's report.
  var correctionsAllowed = 4;

  var area = document.getElementById("screen");
  var canvas = document.getElementById("picture");

  // What the test and the browser's console can read: the largest whole factor, the ratio it was
  // chosen for, the device pixels wanted (width, height), whether the page scales them itself
  // (sharp), and whether the browser's report confirmed the device pixels (null: no such report).
  // `exact` and `devicePixels` are diagnostics alone: set for the console and a failing test's
  // message, never read by the page itself.
  var fit = {
    k: 0,
    ratio: 0,
    scaling: "",
    width: 0,
    height: 0,
    sharp: false,
    exact: null,
    devicePixels: null,
  };
  page.fit = fit;

  // Corrections of the canvas's size, in 1/64 CSS px, for the current factor and ratio.
  var correction = { width: 0, height: 0, count: 0 };

  // The smallest number of device pixels that is also a whole number of 1/64 CSS px (1 at whole
  // ratios, 5 at 1.25, 3 at 1.5, 7 at 1.75); positions are taken in such steps.
  function alignment(ratio) {
    for (var pixels = 1; pixels <= 64; pixels++) {
      var units = (pixels * 64) / ratio;
      if (Math.abs(units - Math.round(units)) < tolerance) return pixels;
    }
    return 1;
  }

  function layoutUnits(css) {
    return Math.round(css * 64) / 64;
  }

  // Where the picture starts, in device pixels: centred in the span from `start` (device pixels,
  // maybe fractional) over `available`, on an aligned step if the slack allows it.
  function origin(start, available, size, step) {
    var centred = start + (available - size) / 2;
    var aligned = Math.round(centred / step) * step;
    var first = Math.ceil(start - tolerance);
    if (aligned >= first && aligned + size <= start + available + tolerance) return aligned;
    return Math.max(first, Math.round(centred));
  }

  // The largest 4:3 of whole device pixels within the available ones.
  function filling(availableWidth, availableHeight) {
    if (availableWidth * 3 >= availableHeight * 4)
      return [Math.min(availableWidth, Math.round((availableHeight * 4) / 3)), availableHeight];
    return [availableWidth, Math.min(availableHeight, Math.round((availableWidth * 3) / 4))];
  }

  // The canvas's own pixels: the picture's, or the target's for the program's scaler.
  function sizeCanvas(sharp, width, height) {
    var wanted = sharp ? [width, height] : [pictureWidth, pictureHeight];
    if (canvas.width === wanted[0] && canvas.height === wanted[1]) return;
    canvas.width = wanted[0];
    canvas.height = wanted[1];
    page.canvasResized();
  }

  function place() {
    var ratio = window.devicePixelRatio || 1;
    var box = area.getBoundingClientRect();
    var availableWidth = Math.floor(box.width * ratio + tolerance);
    var availableHeight = Math.floor(box.height * ratio + tolerance);
    var k = Math.floor(Math.min(availableWidth / pictureWidth, availableHeight / pictureHeight));
    var scaling = page.scaling.choice;
    var size = [k * pictureWidth, k * pictureHeight];
    if (scaling === "fill" || k < 1) size = filling(availableWidth, availableHeight);
    var sharp = size[0] !== k * pictureWidth || size[1] !== k * pictureHeight;
    if (
      k !== fit.k ||
      ratio !== fit.ratio ||
      size[0] !== fit.width ||
      size[1] !== fit.height ||
      scaling !== fit.scaling
    ) {
      correction = { width: 0, height: 0, count: 0 };
      fit.exact = null;
    }
    fit.k = k;
    fit.ratio = ratio;
    fit.scaling = scaling;
    fit.width = size[0];
    fit.height = size[1];
    fit.sharp = sharp;
    sizeCanvas(sharp, size[0], size[1]);
    var step = alignment(ratio);
    var x = origin(box.left * ratio, availableWidth, size[0], step);
    var y = origin(box.top * ratio, availableHeight, size[1], step);
    canvas.style.width = layoutUnits(size[0] / ratio) + correction.width / 64 + "px";
    canvas.style.height = layoutUnits(size[1] / ratio) + correction.height / 64 + "px";
    canvas.style.left = layoutUnits(x / ratio - box.left) + "px";
    canvas.style.top = layoutUnits(y / ratio - box.top) + "px";
  }

  // The browser's own count of the device pixels the canvas covers: corrects the size by the
  // difference, as long as the count is in device pixels at all (under some zoom emulations it is
  // not) and the corrections last.
  function measured(entries) {
    var size = entries[entries.length - 1].devicePixelContentBoxSize;
    if (!size || !size[0]) return;
    var pixels = [size[0].inlineSize, size[0].blockSize];
    fit.devicePixels = pixels;
    var wanted = [fit.width, fit.height];
    if (pixels[0] === wanted[0] && pixels[1] === wanted[1]) {
      fit.exact = true;
      return;
    }
    var css = canvas.getBoundingClientRect();
    var plausible = Math.abs(css.width * fit.ratio - pixels[0]) < 2;
    if (!plausible || correction.count >= correctionsAllowed) {
      fit.exact = false;
      return;
    }
    correction.count += 1;
    correction.width += steps(wanted[0] - pixels[0]);
    correction.height += steps(wanted[1] - pixels[1]);
    correctInNextFrame();
  }

  // The report comes while the browser delivers the sizes of the frame just laid out: the canvas
  // resized there would have a size of that frame the browser no longer reports (it says so as an
  // error), so the corrected size is placed in the next frame.
  var correctionDue = false;
  function correctInNextFrame() {
    if (correctionDue) return;
    correctionDue = true;
    requestAnimationFrame(function () {
      correctionDue = false;
      place();
    });
  }

  // Device pixels as 1/64 CSS px, at least one step their way.
  function steps(devicePixels) {
    if (devicePixels === 0) return 0;
    var units = Math.round((devicePixels * 64) / fit.ratio);
    return units !== 0 ? units : Math.sign(devicePixels);
  }

  // A change of the ratio (zoom, another monitor) need not change the window's size.
  var resolution = null;
  function followRatio() {
    if (resolution !== null) resolution.removeEventListener("change", ratioChanged);
    resolution = window.matchMedia("(resolution: " + (window.devicePixelRatio || 1) + "dppx)");
    resolution.addEventListener("change", ratioChanged);
  }
  function ratioChanged() {
    followRatio();
    place();
  }

  if (window.ResizeObserver) {
    new ResizeObserver(place).observe(area);
    try {
      new ResizeObserver(measured).observe(canvas, { box: "device-pixel-content-box" });
    } catch {
      // This browser does not report device pixels: the 1/64 CSS px placement stands alone.
    }
  }
  window.addEventListener("resize", place);
  document.addEventListener("fullscreenchange", place);
  page.scaling.onChange(place);
  if (window.matchMedia) followRatio();
  place();
})(SolvardoPage);
