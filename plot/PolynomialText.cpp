/*
 * Formats the nodes and the exact interpolation polynomial as German text with decimal commas.
 * Coefficient rounds an exact fraction to six significant digits through RoundedDecimal and places
 * the comma with Positional. Coordinate gives node coordinates four fixed decimals through
 * ExactPolynomial::ScaledDecimal. Polynomial and Degree each build their own ExactPolynomial from
 * the points. Whole joins the table, polynomial and degree with CRLF line ends.
 */
#include "PolynomialText.h"

#include <cstdlib>

namespace {

// "·", code page 1252.
constexpr const char* kTimes = "\267";

// The digits d1 d2 ... of d1.d2... * 10^exponent in positional notation.
std::string Positional(const std::string& digits, int exponent) {
  // A negative exponent gives "0," and -exponent-1 zeros before the digits: "15" at exponent -3
  // becomes "0,0015".
  if (exponent < 0) {
    return "0," + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  }
  const auto whole = static_cast<std::size_t>(exponent) + 1;
  // When the digits do not reach past the whole places, zeros fill them: "15" at exponent 3 gives
  // "1500". Otherwise the comma splits them, so "15" at exponent 0 gives "1,5".
  if (digits.size() <= whole) {
    return digits + std::string(whole - digits.size(), '0');
  }
  return digits.substr(0, whole) + "," + digits.substr(whole);
}

}  // namespace

std::string PolynomialText::Coefficient(const ExactFraction& value) {
  if (value.numerator.IsZero()) {
    return "0";
  }
  const RoundedDecimal rounded = RoundedDecimal::Of(value, kSignificantDigits);
  std::string text = rounded.negative ? "-" : "";
  // Exponents from -4 to 5 print positionally; any other exponent prints one whole digit times a
  // power of ten.
  if (rounded.exponent < -4 || rounded.exponent >= kSignificantDigits) {
    text += Positional(rounded.digits, 0) + kTimes + "10^" + std::to_string(rounded.exponent);
  } else {
    text += Positional(rounded.digits, rounded.exponent);
  }
  return text;
}

std::string PolynomialText::Coordinate(double value) {
  const BigInteger scaled = ExactPolynomial::ScaledDecimal(value, kCoordinateDecimals);
  const std::string digits = scaled.Abs().ToString();
  // At least one digit before the comma.
  const std::string padded =
      std::string(digits.size() <= kCoordinateDecimals ? kCoordinateDecimals + 1 - digits.size() : 0, '0') + digits;
  // The padding keeps at least one digit before the comma: a scaled value of 5 becomes "00005", so
  // the text reads "0,0005".
  const std::size_t whole = padded.size() - kCoordinateDecimals;
  std::string text = scaled.IsNegative() ? "-" : "";
  text.append(padded, 0, whole);
  text += ',';
  text.append(padded, whole);
  return text;
}

std::string PolynomialText::NodeTable(const PointSet& points) {
  std::string text = "Nr.\tx\ty\r\n";
  for (int rank = 0; rank < points.count; ++rank) {
    const int i = points.IndexFromLeft(rank);
    text += std::to_string(rank + 1) + "\t" + Coordinate(points.x[i]) + "\t" + Coordinate(points.y[i]) + "\r\n";
  }
  return text;
}

std::string PolynomialText::Polynomial(const PointSet& points) {
  const ExactPolynomial polynomial(points);
  std::string text = "p(x) =";
  bool first = true;
  for (int power = polynomial.Size() - 1; power >= 0; --power) {
    const ExactFraction& c = polynomial.Coefficient(power);
    if (c.numerator.IsZero()) {
      continue;
    }
    const std::string number = Coefficient(c);
    const bool negative = c.numerator.IsNegative();
    if (first) {
      text += " " + number;
    } else {
      // A later negative term drops the sign that Coefficient wrote, so the minus appears only as
      // the operator.
      text += negative ? " - " + number.substr(1) : " + " + number;
    }
    if (power >= 1) {
      text += kTimes;
      text += 'x';
    }
    if (power >= 2) {
      text += '^';
      text += std::to_string(power);
    }
    first = false;
  }
  // When every coefficient is zero, no term was written and the text reads "p(x) = 0".
  return first ? text + " 0" : text;
}

std::string PolynomialText::Degree(const PointSet& points) {
  return "Grad " + std::to_string(ExactPolynomial(points).Degree());
}

std::string PolynomialText::Whole(const PointSet& points) {
  if (points.count == 0) {
    return "Noch keine Knoten: \204rechne\223 setzt f\374nf Knoten.\r\n";
  }
  return "Knoten von links nach rechts:\r\n" + NodeTable(points) + "\r\nInterpolationspolynom:\r\n" +
         Polynomial(points) + "\r\n" + Degree(points) + "\r\n";
}
