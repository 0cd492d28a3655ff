// Sharp scaling of the picture to a size no whole factor reaches (a projector's 1024 x 768, a
// laptop's 1366 x 768): each axis as if the picture were first enlarged by the whole factor just
// above, k = ceil(target / 640), repeating pixels, and that then scaled down to the target by
// linear interpolation, each device pixel taken at its centre. At most one device pixel between
// two pixels of the picture is a blend of both, so every pixel stays visible and lines keep their
// width. The page draws the result into a canvas of the target's device pixels: per axis a table
// built once per size, and per frame only the rows and columns the frame changed (and the blends
// that reach them), each source row scaled across once and the target's rows copied from those.
// Needs: solvardo-page.js.
"use strict";

(function (page) {
  var sourceWidth = page.pictureWidth;
  var sourceHeight = page.pictureHeight;

  // One axis from `source` pixels to `target` device pixels: for each device pixel the source
  // pixels its centre falls between (first, second) and the second one's weight (0: the first
  // alone); for each source pixel the device pixels that take from it (from, to).
  function axisTable(source, target) {
    var k = Math.ceil(target / source - 1e-9);
    var enlarged = source * k;
    var table = {
      first: new Int32Array(target),
      second: new Int32Array(target),
      weight: new Float64Array(target),
      from: new Int32Array(source).fill(target),
      to: new Int32Array(source).fill(-1),
    };
    for (var i = 0; i < target; i++) {
      var at = ((i + 0.5) * enlarged) / target - 0.5;
      var below = Math.floor(at);
      var first = Math.floor(Math.min(Math.max(below, 0), enlarged - 1) / k);
      var second = Math.floor(Math.min(Math.max(below + 1, 0), enlarged - 1) / k);
      table.first[i] = first;
      table.second[i] = second;
      table.weight[i] = first === second ? 0 : at - below;
      table.from[first] = Math.min(table.from[first], i);
      table.to[first] = Math.max(table.to[first], i);
      table.from[second] = Math.min(table.from[second], i);
      table.to[second] = Math.max(table.to[second], i);
    }
    return table;
  }

  // p and q as packed RGBA (little-endian), q weighing `weight`; alpha is p's.
  function blend(p, q, weight) {
    var red = p & 255;
    var green = (p >>> 8) & 255;
    var blue = (p >>> 16) & 255;
    red += ((q & 255) - red) * weight + 0.5;
    green += (((q >>> 8) & 255) - green) * weight + 0.5;
    blue += (((q >>> 16) & 255) - blue) * weight + 0.5;
    return (p & 0xff000000) | ((blue | 0) << 16) | ((green | 0) << 8) | (red | 0);
  }

  // Source rows closer than this many device rows are put on the canvas in one piece.
  var bandGap = 16;

  // A scaler for one target size, drawing into `context` (a canvas of that size).
  function SharpScaler(context, width, height) {
    this.context = context;
    this.width = width;
    this.height = height;
    this.columns = axisTable(sourceWidth, width);
    this.rows = axisTable(sourceHeight, height);
    this.image = context.createImageData(width, height);
    this.target = new Uint32Array(this.image.data.buffer);
    // Each source row scaled across.
    this.across = new Uint32Array(sourceHeight * width);
    this.previous = new Uint32Array(sourceWidth * sourceHeight);
    this.drawn = false;
    // Per source row the changed columns, and per device row the device columns to redo.
    this.changedFrom = new Int32Array(sourceHeight);
    this.changedTo = new Int32Array(sourceHeight);
    this.redoFrom = new Int32Array(height);
    this.redoTo = new Int32Array(height);
  }

  // Draws the picture (640 x 480 RGBA bytes): what changed since the last draw, or all of it.
  SharpScaler.prototype.draw = function (rgba, whole) {
    var source = new Uint32Array(rgba.buffer, rgba.byteOffset, sourceWidth * sourceHeight);
    var everything = whole || !this.drawn;
    var any = false;
    for (var y = 0; y < sourceHeight; y++) {
      var row = y * sourceWidth;
      var from = 0;
      var to = sourceWidth - 1;
      if (!everything) {
        while (from < sourceWidth && source[row + from] === this.previous[row + from]) from++;
        if (from < sourceWidth)
          while (source[row + to] === this.previous[row + to]) to--;
      }
      this.changedFrom[y] = from;
      this.changedTo[y] = to;
      if (from <= to) any = true;
    }
    if (!any) return;
    this.previous.set(source);
    this.drawn = true;
    this.scaleAcross(source);
    this.scaleDown();
  };

  SharpScaler.prototype.scaleAcross = function (source) {
    var columns = this.columns;
    var width = this.width;
    var redoFrom = this.redoFrom;
    var redoTo = this.redoTo;
    redoFrom.fill(width);
    redoTo.fill(-1);
    for (var y = 0; y < sourceHeight; y++) {
      if (this.changedFrom[y] > this.changedTo[y]) continue;
      var from = columns.from[this.changedFrom[y]];
      var to = columns.to[this.changedTo[y]];
      var row = y * sourceWidth;
      var out = y * width;
      for (var x = from; x <= to; x++) {
        var weight = columns.weight[x];
        var p = source[row + columns.first[x]];
        this.across[out + x] = weight === 0 ? p : blend(p, source[row + columns.second[x]], weight);
      }
      for (var r = this.rows.from[y]; r <= this.rows.to[y]; r++) {
        if (from < redoFrom[r]) redoFrom[r] = from;
        if (to > redoTo[r]) redoTo[r] = to;
      }
    }
  };

  SharpScaler.prototype.scaleDown = function () {
    var rows = this.rows;
    var width = this.width;
    var across = this.across;
    var target = this.target;
    var band = null;
    for (var r = 0; r <= this.height; r++) {
      var from = r < this.height ? this.redoFrom[r] : width;
      var to = r < this.height ? this.redoTo[r] : -1;
      if (from <= to) {
        var first = rows.first[r] * width;
        var weight = rows.weight[r];
        var out = r * width;
        if (weight === 0) {
          target.set(across.subarray(first + from, first + to + 1), out + from);
        } else {
          var second = rows.second[r] * width;
          for (var x = from; x <= to; x++)
            target[out + x] = blend(across[first + x], across[second + x], weight);
        }
        if (band !== null && r - band.last <= bandGap) {
          band.last = r;
          band.from = Math.min(band.from, from);
          band.to = Math.max(band.to, to);
          continue;
        }
      }
      if (band !== null && (r === this.height || from <= to)) {
        this.put(band);
        band = null;
      }
      if (from <= to) band = { first: r, last: r, from: from, to: to };
    }
    if (band !== null) this.put(band);
  };

  SharpScaler.prototype.put = function (band) {
    this.context.putImageData(
      this.image,
      0,
      0,
      band.from,
      band.first,
      band.to - band.from + 1,
      band.last - band.first + 1,
    );
  };

  page.SharpScaler = SharpScaler;
})(SolvardoPage);
