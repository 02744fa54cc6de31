#!/usr/bin/env python3
"""Builds the Windows icon of Polykurv from renderings of the master res/Polykurv.svg.

Usage: make_icon.py OUTPUT.ico IMAGE.png

The icon holds two images: the PNG (8-bit RGB or RGBA, as rsvg-convert writes
it), and the PNG at half its size, made of the darkest pixel of every 2 x 2
block, so that the one-pixel lines of the frame, the grid and the curve survive
rather than fade into grey. Both are stored in the classic 16-colour format:
BITMAPINFOHEADER (double height), the standard 16-entry palette, the 4-bit
colour bitmap and the 1-bit AND mask, both bottom-up. Every pixel takes the
nearest palette colour; a pixel less than half opaque becomes transparent.
Only the standard library is used.
"""

import struct
import sys
import zlib

# The standard 16-colour palette (R, G, B).
PALETTE = [
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]


def read_png(path):
    """Returns (width, height, rows of (r, g, b, a) tuples) of an 8-bit RGB or RGBA PNG."""
    with open(path, 'rb') as f:
        data = f.read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        sys.exit(f'{path}: not a PNG file')
    pos, idat, header = 8, b'', None
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            header = struct.unpack('>IIBBBBB', body)
        elif kind == b'IDAT':
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace != 0:
        sys.exit(f'{path}: expected 8-bit RGB or RGBA without interlacing')
    raw = zlib.decompress(idat)
    bpp = 4 if colour == 6 else 3
    stride = width * bpp
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + b) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        rows.append([tuple(line[x * bpp:x * bpp + 3]) + ((line[x * 4 + 3],) if bpp == 4 else (255,))
                     for x in range(width)])
        prev = line
    return width, height, rows


def halve(rows):
    """The darkest pixel of every 2 x 2 block."""
    def luminance(p):
        return p[0] * 299 + p[1] * 587 + p[2] * 114 if p[3] >= 128 else 1 << 30
    return [[min((rows[2 * y + dy][2 * x + dx] for dy in (0, 1) for dx in (0, 1)), key=luminance)
             for x in range(len(rows[0]) // 2)] for y in range(len(rows) // 2)]


def nearest(rgb):
    return min(range(16), key=lambda i: sum((p - q) ** 2 for p, q in zip(PALETTE[i], rgb)))


def image_bytes(rows):
    size = len(rows)
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 4, 0, 0, 0, 0, 16, 0)
    palette = b''.join(struct.pack('<BBBB', b, g, r, 0) for r, g, b in PALETTE)
    xor_stride = ((size * 4 + 31) // 32) * 4
    and_stride = ((size + 31) // 32) * 4
    xor, and_bits = bytearray(), bytearray()
    for row in reversed(rows):
        line, mline = bytearray(xor_stride), bytearray(and_stride)
        for col, (r, g, b, a) in enumerate(row):
            if a < 128:
                mline[col // 8] |= 0x80 >> (col % 8)  # transparent, colour 0
            else:
                line[col // 2] |= nearest((r, g, b)) << (4 if col % 2 == 0 else 0)
        xor += line
        and_bits += mline
    return size, header + palette + bytes(xor) + bytes(and_bits)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    width, height, rows = read_png(sys.argv[2])
    if width != height or width % 2 != 0:
        sys.exit(f'{sys.argv[2]}: the image must be square, with an even size')
    images = [image_bytes(rows), image_bytes(halve(rows))]
    data = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, blob in images:
        data += struct.pack('<BBBBHHII', size % 256, size % 256, 16, 0, 1, 4, len(blob), offset)
        offset += len(blob)
    for _, blob in images:
        data += blob
    with open(sys.argv[1], 'wb') as f:
        f.write(data)


if __name__ == '__main__':
    main()
