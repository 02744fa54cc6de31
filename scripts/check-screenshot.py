#!/usr/bin/env python3
"""Checks that a screenshot shows Polykurv's default plot:

    scripts/check-screenshot.py FILE.png

The screenshot may hold more than the client area (a window frame, a page
around it): the plot is found by its grid, 11 vertical and 41 horizontal
lines at equal steps.  Then each of the five default nodes must carry its
solid marker square, the curve through them must pass its probes, and the
middles of grid cells away from the curve must be white.  ImageMagick's
convert reads the file.
"""
import subprocess
import sys

NODES = [(-3.0, 4.0), (-0.5, -7.6), (0.0, -8.0), (2.0, -4.0), (4.0, 9.0)]


def grey_pixels(path):
    size = subprocess.run(["identify", "-format", "%w %h", path + "[0]"], check=True,
                          capture_output=True, text=True).stdout.split()
    width, height = int(size[0]), int(size[1])
    data = subprocess.run(["convert", path + "[0]", "-colorspace", "Gray", "-depth", "8", "gray:-"],
                          check=True, capture_output=True).stdout
    return width, height, data


def line_positions(length, runs, needed):
    """Centres of runs of neighbouring lines whose longest dark run is long,
    then the first `needed` of them that lie at equal steps: the first and the
    last must be there, a few between may be hidden by the axes' labels."""
    long_lines = [i for i in range(length) if runs[i] >= 0.3 * max(runs)]
    centres = []
    for i in long_lines:
        if centres and i - centres[-1][-1] == 1:
            centres[-1].append(i)
        else:
            centres.append([i])
    centres = [sum(c) / len(c) for c in centres]
    for a in range(len(centres)):
        for b in range(a + 1, len(centres)):
            step = centres[b] - centres[a]
            if step < 4:
                continue
            found = []
            for k in range(needed):
                near = [c for c in centres if abs(c - (centres[a] + k * step)) <= 1.5]
                found.append(near[0] if near else None)
            if found[-1] is not None and found.count(None) <= needed // 10:
                return [centres[a] + k * (found[-1] - centres[a]) / (needed - 1) for k in range(needed)]
    return None


def longest_runs(dark, outer, inner, index):
    runs = []
    for o in range(outer):
        best = run = 0
        for i in range(inner):
            if dark[index(o, i)]:
                run += 1
                best = max(best, run)
            else:
                run = 0
        runs.append(best)
    return runs


def lagrange(x):
    total = 0.0
    for i, (xi, yi) in enumerate(NODES):
        term = yi
        for j, (xj, _) in enumerate(NODES):
            if j != i:
                term *= (x - xj) / (xi - xj)
        total += term
    return total


def main():
    path = sys.argv[1]
    width, height, grey = grey_pixels(path)
    dark = [value < 96 for value in grey]
    black = lambda x, y: 0 <= x < width and 0 <= y < height and dark[y * width + x]
    columns = line_positions(width, longest_runs(dark, width, height, lambda x, y: y * width + x), 11)
    rows = line_positions(height, longest_runs(dark, height, width, lambda y, x: y * width + x), 41)
    if not columns or not rows:
        print(f"{path}: no plot grid found", file=sys.stderr)
        return 1
    unit_x = round((columns[-1] - columns[0]) / 10)
    unit_y = round((rows[-1] - rows[0]) / 40)
    origin_x = round(columns[5])
    origin_y = round(rows[20])
    failures = []

    # The marker's square as the program truncates it, a solid 5 x 5 core
    # give or take a pixel: no grid line or curve is that thick.
    for x, y in NODES:
        left, right = origin_x + int(unit_x * x - 3), origin_x + int(unit_x * x + 3)
        top, bottom = origin_y - int(unit_y * y + 3), origin_y - int(unit_y * y - 3)
        cx, cy = (left + right) // 2, (top + bottom) // 2
        if not any(all(black(cx + dx + i, cy + dy + j) for i in range(-2, 3) for j in range(-2, 3))
                   for dx in (-1, 0, 1) for dy in (-1, 0, 1)):
            failures.append(f"no marker at node ({x}, {y})")

    # The curve in the middle of each grid column, where it is inside the box.
    hits = probes = 0
    for k in range(10):
        x = -4.5 + k
        y = lagrange(x)
        if abs(y) > 19:
            continue
        probes += 1
        px, py = origin_x + int(unit_x * x), origin_y - int(unit_y * y)
        hits += any(black(px + dx, py + dy) for dx in (-1, 0, 1) for dy in range(-3, 4))
    if hits < probes:
        failures.append(f"the curve passes {hits} of {probes} probes")

    # Middles of grid cells far from the curve are white.
    blank = 0
    for i in range(-5, 5):
        for j in range(-20, 20):
            x, y = i + 0.5, j + 0.5
            if abs(lagrange(x) - y) < 6 or any(abs(x - nx) < 1 and abs(y - ny) < 2 for nx, ny in NODES):
                continue
            if black(origin_x + int(unit_x * x), origin_y - int(unit_y * y)):
                blank += 1
    if blank:
        failures.append(f"{blank} grid cells away from the curve are not white")

    if failures:
        print(f"{path}: " + "; ".join(failures), file=sys.stderr)
        return 1
    print(f"{path}: the default plot, {unit_x} x {unit_y} pixels per unit, origin at ({origin_x}, {origin_y})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
