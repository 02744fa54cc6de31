#!/usr/bin/env python3
"""Draws res/Polykurv.ico: a small plot with grid, nodes and the curve through them.

The icon holds two 16-colour images, 32x32 and 16x16, in the classic format:
BITMAPINFOHEADER (double height), the 16-entry palette, the 4-bit colour bitmap
and the 1-bit AND mask, both stored bottom-up. Only the standard library is used.

Usage: scripts/make_icon.py [output path]   (default: res/Polykurv.ico)
"""

import os
import struct
import sys

# The standard 16-colour palette (R, G, B).
PALETTE = [
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]
BLACK, DARK_GREY, LIGHT_GREY, WHITE = 0, 8, 7, 15

# Nodes of the pictured curve in unit coordinates (x and y from 0 to 1, y up).
NODES = [(0.08, 0.28), (0.36, 0.74), (0.64, 0.30), (0.92, 0.72)]


def lagrange(x):
    total = 0.0
    for i, (xi, yi) in enumerate(NODES):
        term = yi
        for j, (xj, _) in enumerate(NODES):
            if i != j:
                term *= (x - xj) / (xi - xj)
        total += term
    return total


def line(a, b):
    """The pixels (row, column) of a Bresenham line from a to b."""
    (r0, c0), (r1, c1) = a, b
    dr, dc = abs(r1 - r0), abs(c1 - c0)
    sr, sc = (1 if r1 > r0 else -1), (1 if c1 > c0 else -1)
    err = dc - dr
    points = []
    while True:
        points.append((r0, c0))
        if (r0, c0) == (r1, c1):
            return points
        e2 = 2 * err
        if e2 > -dr:
            err -= dr
            c0 += sc
        if e2 < dc:
            err += dc
            r0 += sr


def draw(size):
    """Returns size rows of palette indices, top row first, and the AND mask."""
    px = [[WHITE] * size for _ in range(size)]
    lo, hi = 1, size - 2  # the plot area inside a one-pixel black frame
    span = hi - lo

    def to_px(ux, uy):
        return lo + round(ux * span), hi - round(uy * span)

    # Grid: light grey lines, the middle ones (the axes) dark grey.
    step = 4 if size <= 16 else 5
    mid = (lo + hi) // 2
    for k in range(lo, hi + 1):
        if (k - mid) % step == 0:
            colour = DARK_GREY if k == mid else LIGHT_GREY
            for t in range(lo, hi + 1):
                if px[t][k] != DARK_GREY:
                    px[t][k] = colour
                if px[k][t] != DARK_GREY:
                    px[k][t] = colour

    # Frame.
    for t in range(size):
        px[0][t] = px[size - 1][t] = px[t][0] = px[t][size - 1] = BLACK

    # Curve: straight pieces between the samples at every column, from the first
    # node to the last one.
    first = lo + round(NODES[0][0] * span)
    last = lo + round(NODES[-1][0] * span)
    prev = None
    for col in range(first, last + 1):
        row = hi - round(lagrange((col - lo) / span) * span)
        if prev is not None:
            for r, c in line(prev, (row, col)):
                if lo <= r <= hi and lo <= c <= hi:
                    px[r][c] = BLACK
        prev = (row, col)

    # Node markers: small filled squares, 3x3 in the large image, 2x2 in the small one.
    extent = 3 if size >= 32 else 2
    for ux, uy in NODES:
        cx, cy = to_px(ux, uy)
        top, left = cy - (extent - 1) // 2, cx - (extent - 1) // 2
        for r in range(top, top + extent):
            for c in range(left, left + extent):
                if lo <= r <= hi and lo <= c <= hi:
                    px[r][c] = BLACK

    mask = [[0] * size for _ in range(size)]  # fully opaque
    return px, mask


def image_bytes(size):
    px, mask = draw(size)
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 4, 0, 0, 0, 0, 16, 0)
    palette = b''.join(struct.pack('<BBBB', b, g, r, 0) for r, g, b in PALETTE)
    xor_stride = ((size * 4 + 31) // 32) * 4
    and_stride = ((size + 31) // 32) * 4
    xor = bytearray()
    and_bits = bytearray()
    for row in reversed(range(size)):
        line = bytearray(xor_stride)
        for col in range(size):
            shift = 4 if col % 2 == 0 else 0
            line[col // 2] |= px[row][col] << shift
        xor += line
        mline = bytearray(and_stride)
        for col in range(size):
            if mask[row][col]:
                mline[col // 8] |= 0x80 >> (col % 8)
        and_bits += mline
    return header + palette + bytes(xor) + bytes(and_bits)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, '..', 'res', 'Polykurv.ico')
    images = [(32, image_bytes(32)), (16, image_bytes(16))]
    data = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, blob in images:
        data += struct.pack('<BBBBHHII', size, size, 16, 0, 1, 4, len(blob), offset)
        offset += len(blob)
    for _, blob in images:
        data += blob
    with open(out, 'wb') as f:
        f.write(data)


if __name__ == '__main__':
    main()
