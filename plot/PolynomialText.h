#pragma once

#include <string>

#include "ExactPolynomial.h"
#include "PointSet.h"

// The nodes and the polynomial through them in numbers, as the box "Knoten
// und Polynom" shows them and the clipboard takes them: German, with a
// decimal comma, in the program's code page (1252).  Every number is the
// exact value rounded half away from zero, so every build writes the same
// text.
class PolynomialText {
 public:
  // One line per node from left to right, the number, x and y (four
  // decimals) separated by tabs, after a header line; lines end in "\r\n".
  static std::string NodeTable(const PointSet& points);
  // "p(x) = 0,00473016·x^4 - 0,0249048·x^3 + ... - 8": the terms whose
  // coefficient is not zero, highest power first.
  static std::string Polynomial(const PointSet& points);
  // "Grad 4": the highest power whose coefficient is not zero.
  static std::string Degree(const PointSet& points);
  // All of it, as the box shows it, or that there are no nodes yet.
  static std::string Whole(const PointSet& points);

  // Six significant digits, no trailing zeros; scientific ("1,5·10^-7")
  // below 10^-4 and from 10^6 on, as printf's %g.
  static std::string Coefficient(const ExactFraction& value);
  // "-3,0000".
  static std::string Coordinate(double value);

  static constexpr int kSignificantDigits = 6;
  static constexpr std::size_t kCoordinateDecimals = 4;
};
