#!/usr/bin/env python3
"""The box's numbers against exact rational arithmetic.

Runs print_polynomial_text for random node sets, works out each set's
interpolation polynomial with Python's fractions, writes the numbers by the
box's rules (six significant digits, half away from zero, decimal comma,
%g's switch to powers of ten; coordinates to four decimals) and compares
the program's text with it, line for line.

    polynomial_text_oracle.py PRINT_POLYNOMIAL_TEXT SEED SETS
"""
import subprocess
import sys
from fractions import Fraction

TIMES = "\u00b7"


def round_half_away(value):
    whole = value.numerator // value.denominator
    return whole + 1 if value - whole >= Fraction(1, 2) else whole


def coordinate(value):
    n = round_half_away(abs(value) * 10**4)
    sign = "-" if value < 0 and n != 0 else ""
    return f"{sign}{n // 10**4},{n % 10**4:04d}"


def coefficient(value):
    if value == 0:
        return "0"
    a = abs(value)
    e = 0
    while a >= Fraction(10) ** (e + 1):
        e += 1
    while a < Fraction(10) ** e:
        e -= 1
    n = round_half_away(a * Fraction(10) ** (5 - e))
    if n == 10**6:
        n, e = 10**5, e + 1
    digits = str(n).rstrip("0")
    sign = "-" if value < 0 else ""
    if e < -4 or e >= 6:
        mantissa = digits[0] + ("," + digits[1:] if len(digits) > 1 else "")
        return f"{sign}{mantissa}{TIMES}10^{e}"
    if e < 0:
        return f"{sign}0,{'0' * (-e - 1)}{digits}"
    whole, rest = digits[: e + 1].ljust(e + 1, "0"), digits[e + 1 :]
    return f"{sign}{whole}" + (f",{rest}" if rest else "")


def polynomial(nodes):
    """The coefficients, lowest power first, by Lagrange's formula."""
    n = len(nodes)
    total = [Fraction(0)] * n
    for b, (xb, yb) in enumerate(nodes):
        basis = [Fraction(1)]
        scale = Fraction(1)
        for k, (xk, _) in enumerate(nodes):
            if k == b:
                continue
            basis = [Fraction(0)] + basis
            for j in range(len(basis) - 1):
                basis[j] -= xk * basis[j + 1]
            scale *= xb - xk
        for j in range(n):
            total[j] += yb * basis[j] / scale
    return total


def expected(nodes):
    order = sorted(range(len(nodes)), key=lambda i: nodes[i][0])
    lines = ["Nr.\tx\ty"]
    lines += [f"{r + 1}\t{coordinate(nodes[i][0])}\t{coordinate(nodes[i][1])}" for r, i in enumerate(order)]
    c = polynomial(nodes)
    terms = []
    for power in range(len(c) - 1, -1, -1):
        if c[power] == 0:
            continue
        text = coefficient(c[power])
        if terms:
            text = ("- " + text[1:]) if c[power] < 0 else "+ " + text
        if power >= 1:
            text += TIMES + "x"
        if power >= 2:
            text += f"^{power}"
        terms.append(text)
    lines.append("p(x) = " + (" ".join(terms) if terms else "0"))
    degree = max([p for p in range(len(c)) if c[p] != 0], default=0)
    lines.append(f"Grad {degree}")
    return lines


def main():
    tool, seed, sets = sys.argv[1], sys.argv[2], sys.argv[3]
    output = subprocess.run([tool, seed, sets], check=True, capture_output=True).stdout.decode("cp1252")
    lines = output.replace("\r\n", "\n").split("\n")
    checked = 0
    failures = 0
    i = 0
    while i < len(lines):
        if not lines[i].startswith("nodes"):
            i += 1
            continue
        values = [Fraction(float.fromhex(v)) for v in lines[i].split()[1:]]
        nodes = list(zip(values[0::2], values[1::2]))
        want = expected(nodes)
        got = lines[i + 1 : i + 1 + len(want)]
        if got != want:
            failures += 1
            print(f"set {checked}: {lines[i]}")
            for g, w in zip(got, want):
                if g != w:
                    print(f"  got  {g!r}\n  want {w!r}")
        checked += 1
        i += 1 + len(want)
    print(f"{checked} node sets checked, {failures} differ")
    if checked != int(sets) or failures:
        sys.exit(1)


if __name__ == "__main__":
    main()
