// A screenshot: 0xRRGGBB pixels, row by row from the top-left corner,
// decoded from the PNG that the browser hands out.  Chromium writes 8-bit
// RGB or RGBA without interlacing; anything else is refused loudly rather
// than misread.
import { inflateSync } from 'node:zlib';

const kNoColour = 0xff000000;

export class Image {
  constructor(width, height, pixels) {
    this.width = width;
    this.height = height;
    this.pixels = pixels; // Uint32Array of 0xRRGGBB
  }

  static fromPng(png) {
    if (png.readUInt32BE(0) !== 0x89504e47 || png.readUInt32BE(4) !== 0x0d0a1a0a) {
      throw new Error('not a PNG');
    }
    let width = 0;
    let height = 0;
    let channels = 0;
    const data = [];
    for (let at = 8; at < png.length; ) {
      const length = png.readUInt32BE(at);
      const type = png.toString('latin1', at + 4, at + 8);
      const body = png.subarray(at + 8, at + 8 + length);
      if (type === 'IHDR') {
        width = body.readUInt32BE(0);
        height = body.readUInt32BE(4);
        const [depth, colourType, , , interlace] = body.subarray(8, 13);
        channels = { 2: 3, 6: 4 }[colourType] ?? 0;
        if (depth !== 8 || channels === 0 || interlace !== 0) {
          throw new Error(`unsupported PNG: depth ${depth}, colour type ${colourType}, interlace ${interlace}`);
        }
      } else if (type === 'IDAT') {
        data.push(body);
      }
      at += 12 + length;
    }
    const raw = inflateSync(Buffer.concat(data));
    const stride = width * channels;
    const pixels = new Uint32Array(width * height);
    let previous = new Uint8Array(stride);
    for (let y = 0; y < height; ++y) {
      const filter = raw[y * (stride + 1)];
      const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
      unfilter(filter, line, previous, channels);
      for (let x = 0; x < width; ++x) {
        const p = x * channels;
        pixels[y * width + x] = (line[p] << 16) | (line[p + 1] << 8) | line[p + 2];
      }
      previous = line;
    }
    return new Image(width, height, pixels);
  }

  contains(x, y) {
    return x >= 0 && y >= 0 && x < this.width && y < this.height;
  }

  // The pixel at (x, y); 0xFF000000 (no colour) outside the image.
  at(x, y) {
    return this.contains(x, y) ? this.pixels[y * this.width + x] : kNoColour;
  }

  isBlack(x, y) {
    return this.at(x, y) === 0x000000;
  }

  isWhite(x, y) {
    return this.at(x, y) === 0xffffff;
  }

  // How many pixels of [left, right) x [top, bottom) have the colour.
  count(left, top, right, bottom, colour) {
    let n = 0;
    for (let y = top; y < bottom; ++y) {
      for (let x = left; x < right; ++x) {
        n += this.at(x, y) === colour ? 1 : 0;
      }
    }
    return n;
  }

  // The number of distinct colours in the rectangle, up to `limit`.
  distinctColours(left, top, right, bottom, limit) {
    const colours = new Set();
    for (let y = Math.max(top, 0); y < Math.min(bottom, this.height); ++y) {
      for (let x = Math.max(left, 0); x < Math.min(right, this.width); ++x) {
        colours.add(this.at(x, y));
        if (colours.size >= limit) {
          return limit;
        }
      }
    }
    return colours.size;
  }

  // Every `factor`-th pixel in both directions: a picture taken at a device
  // pixel ratio of `factor`, read back in logical pixels.
  sampled(factor) {
    const width = Math.floor(this.width / factor);
    const height = Math.floor(this.height / factor);
    const pixels = new Uint32Array(width * height);
    for (let y = 0; y < height; ++y) {
      for (let x = 0; x < width; ++x) {
        pixels[y * width + x] = this.at(x * factor, y * factor);
      }
    }
    return new Image(width, height, pixels);
  }

  // Pixels that differ from `other`, which must have the same size.
  differingPixels(other) {
    if (other.width !== this.width || other.height !== this.height) {
      return this.width * this.height;
    }
    let n = 0;
    for (let i = 0; i < this.pixels.length; ++i) {
      n += this.pixels[i] !== other.pixels[i] ? 1 : 0;
    }
    return n;
  }
}

function paeth(a, b, c) {
  const p = a + b - c;
  const pa = Math.abs(p - a);
  const pb = Math.abs(p - b);
  const pc = Math.abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Undoes one scanline's PNG filter in place.
function unfilter(filter, line, previous, bpp) {
  const n = line.length;
  switch (filter) {
    case 0:
      break;
    case 1:
      for (let i = bpp; i < n; ++i) line[i] = (line[i] + line[i - bpp]) & 0xff;
      break;
    case 2:
      for (let i = 0; i < n; ++i) line[i] = (line[i] + previous[i]) & 0xff;
      break;
    case 3:
      for (let i = 0; i < n; ++i) line[i] = (line[i] + (((i >= bpp ? line[i - bpp] : 0) + previous[i]) >> 1)) & 0xff;
      break;
    case 4:
      for (let i = 0; i < n; ++i) {
        const a = i >= bpp ? line[i - bpp] : 0;
        const c = i >= bpp ? previous[i - bpp] : 0;
        line[i] = (line[i] + paeth(a, previous[i], c)) & 0xff;
      }
      break;
    default:
      throw new Error(`bad PNG filter ${filter}`);
  }
}
