#pragma once

#include <string>
#include <vector>

#include "BigInteger.h"
#include "PointSet.h"

// A fraction of two integers; the denominator is positive.
struct ExactFraction {
  BigInteger numerator;
  BigInteger denominator{1};
};

// A fraction other than zero rounded to a number of significant decimal digits, half
// away from zero: ±d.ddd × 10^exponent, where `digits` holds d, ddd without
// trailing zeros (at least one digit).
struct RoundedDecimal {
  bool negative = false;
  std::string digits;
  int exponent = 0;

  static RoundedDecimal Of(const ExactFraction& value, int significantDigits);
};

// The interpolation polynomial through the nodes in powers of x, exactly.
//
// Every coordinate is a double, a fraction m / 2^s, so the polynomial's
// coefficients are fractions of integers.  With X = x * 2^s and Y = y * 2^s
// integers for every node (one s for all) and, for node b,
//   D_b = product over k != b of (X_b - X_k),
//   product over k != b of (u - X_k) = sum over j of E_bj * u^j,
// the coefficient of x^j is  2^(s * (j - 1)) * (sum over b of Y_b * E_bj / D_b).
// Everything is computed in integers, without rounding, so the order of the
// operations cannot change a result and every build gets the same numbers.
class ExactPolynomial {
 public:
  explicit ExactPolynomial(const PointSet& points);

  // The coefficient of x^power, for 0 <= power < the number of nodes.
  [[nodiscard]] const ExactFraction& Coefficient(int power) const;
  // The number of coefficients: the number of nodes.
  [[nodiscard]] int Size() const { return static_cast<int>(m_coefficients.size()); }
  // The highest power whose coefficient is not zero, 0 for the zero
  // polynomial.
  [[nodiscard]] int Degree() const;

  // A double's exact value, rounded to `decimals` places, half away from zero:
  // the integer value * 10^decimals.
  static BigInteger ScaledDecimal(double value, int decimals);
  static ExactFraction FractionOf(double value);

 private:
  std::vector<ExactFraction> m_coefficients;
};
