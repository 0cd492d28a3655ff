// A reference model of sharp scaling, written as the rule reads and not as the page computes it:
// the picture enlarged by k = ceil(target / source) per axis by repeating pixels, then the device
// pixel at (x, y) is the bilinear interpolation of that enlarged picture at the device pixel's
// centre mapped into it (edge pixels repeated beyond the border), rounded.

// The enlarged picture's pixel position (fractional) that a device pixel's centre falls on.
function enlargedPosition(device, source, target) {
  const k = Math.ceil(target / source - 1e-9);
  return { at: ((device + 0.5) * source * k) / target - 0.5, k, size: source * k };
}

// `picture`: { width, height, rgba }; the result is targetWidth x targetHeight RGBA bytes.
export function sharpScaled(picture, targetWidth, targetHeight) {
  const out = new Uint8Array(targetWidth * targetHeight * 4);
  const sample = (ex, ey, kx, ky, channel) => {
    const sx = Math.floor(ex / kx);
    const sy = Math.floor(ey / ky);
    return picture.rgba[(sy * picture.width + sx) * 4 + channel];
  };
  const clamp = (value, size) => Math.min(Math.max(value, 0), size - 1);
  for (let y = 0; y < targetHeight; y++) {
    const v = enlargedPosition(y, picture.height, targetHeight);
    const y0 = Math.floor(v.at);
    const fy = v.at - y0;
    for (let x = 0; x < targetWidth; x++) {
      const u = enlargedPosition(x, picture.width, targetWidth);
      const x0 = Math.floor(u.at);
      const fx = u.at - x0;
      const xs = [clamp(x0, u.size), clamp(x0 + 1, u.size)];
      const ys = [clamp(y0, v.size), clamp(y0 + 1, v.size)];
      for (let channel = 0; channel < 4; channel++) {
        const at = (ex, ey) => sample(ex, ey, u.k, v.k, channel);
        const top = at(xs[0], ys[0]) * (1 - fx) + at(xs[1], ys[0]) * fx;
        const bottom = at(xs[0], ys[1]) * (1 - fx) + at(xs[1], ys[1]) * fx;
        out[(y * targetWidth + x) * 4 + channel] = Math.round(top * (1 - fy) + bottom * fy);
      }
    }
  }
  return out;
}
