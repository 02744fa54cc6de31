/*
 * Turns doubles into exact fractions and builds the interpolation polynomial's coefficients in
 * BigInteger. DyadicOf splits a double into an odd integer times a power of two, and FractionOf,
 * ScaledDecimal and the constructor all start from it. The constructor scales every coordinate to
 * an integer, expands each basis numerator into powers and combines them over the product of all
 * denominators, leaving fractions unreduced. RoundedDecimal::Of turns one such fraction into
 * significant decimal digits.
 */
#include "ExactPolynomial.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Builds 10^exponent by repeated multiplication; an exponent of zero or less gives 1.
BigInteger PowerOfTen(int exponent) {
  BigInteger power(1);
  for (int i = 0; i < exponent; ++i) {
    power = power * BigInteger(10);
  }
  return power;
}

// value = mantissa * 2^exponent, the mantissa odd (or zero).
struct Dyadic {
  std::int64_t mantissa = 0;
  int exponent = 0;
};

Dyadic DyadicOf(double value) {
  Dyadic d;
  if (value == 0.0) {
    return d;
  }
  int exponent = 0;
  // frexp and ldexp are exact: the 53 bits of the significand as an integer.
  const double significand = std::ldexp(std::frexp(value, &exponent), 53);
  // frexp returns a fraction in [0.5, 1), so the scaled value is an integer below 2^53 and the
  // cast is exact: 0.5 gives 2^52 with exponent -53.
  d.mantissa = static_cast<std::int64_t>(significand);
  d.exponent = exponent - 53;
  // Stripping trailing zero bits makes the mantissa odd, so 0.5 ends as 1 * 2^-1; a negative even
  // mantissa also halves exactly.
  while ((d.mantissa & 1) == 0) {
    d.mantissa /= 2;
    ++d.exponent;
  }
  return d;
}

// a * 10^e against b: the sign of a * 10^e - b, for a, b > 0.
int CompareScaled(const BigInteger& a, const BigInteger& b, int e) {
  // The power of ten goes onto whichever side keeps its exponent non-negative.
  return e >= 0 ? BigInteger::Compare(a * PowerOfTen(e), b) : BigInteger::Compare(a, b * PowerOfTen(-e));
}

}  // namespace

ExactFraction ExactPolynomial::FractionOf(double value) {
  const Dyadic d = DyadicOf(value);
  ExactFraction f;
  // An odd mantissa over a power of two is already in lowest terms: -0.75 gives -3/4, and zero
  // gives 0/1.
  if (d.exponent >= 0) {
    f.numerator = BigInteger(d.mantissa).ShiftedLeft(d.exponent);
  } else {
    f.numerator = BigInteger(d.mantissa);
    f.denominator = BigInteger(1).ShiftedLeft(-d.exponent);
  }
  return f;
}

BigInteger ExactPolynomial::ScaledDecimal(double value, int decimals) {
  const ExactFraction f = FractionOf(value);
  BigInteger quotient;
  BigInteger remainder;
  // Rounds |value| and then restores the sign, so halves go away from zero: 0.125 at 2 decimals is
  // 100 / 8 = 12 remainder 4, and 2 * 4 >= 8 gives 13.
  BigInteger::DivMod(f.numerator.Abs() * PowerOfTen(decimals), f.denominator, quotient, remainder);
  if (BigInteger::Compare(remainder.ShiftedLeft(1), f.denominator) >= 0) {
    quotient = quotient + BigInteger(1);
  }
  return f.numerator.IsNegative() ? -quotient : quotient;
}

ExactPolynomial::ExactPolynomial(const PointSet& points) {
  const int n = points.count;
  // The common scale: every coordinate times 2^s is an integer.
  int s = 0;
  for (int i = 0; i < n; ++i) {
    // s is the largest power of two any coordinate needs. It starts at 0, so all-integer nodes
    // keep s = 0, and zero coordinates, whose exponent is 0, never raise it.
    s = std::max({s, -DyadicOf(points.x[i]).exponent, -DyadicOf(points.y[i]).exponent});
  }
  const auto scaled = [s](double value) {
    const Dyadic d = DyadicOf(value);
    // By the choice of s, d.exponent + s is never negative.
    return d.mantissa == 0 ? BigInteger() : BigInteger(d.mantissa).ShiftedLeft(d.exponent + s);
  };
  std::vector<BigInteger> xs;
  std::vector<BigInteger> ys;
  for (int i = 0; i < n; ++i) {
    xs.push_back(scaled(points.x[i]));
    ys.push_back(scaled(points.y[i]));
  }

  std::vector<BigInteger> denominators(static_cast<std::size_t>(n), BigInteger(1));
  std::vector<std::vector<BigInteger>> products;
  for (int b = 0; b < n; ++b) {
    // The coefficients of the product of (u - X_k), lowest power first.
    std::vector<BigInteger> product{BigInteger(1)};
    for (int k = 0; k < n; ++k) {
      if (k == b) {
        continue;
      }
      denominators[static_cast<std::size_t>(b)] = denominators[static_cast<std::size_t>(b)] * (xs[b] - xs[k]);
      // Multiplying by (u - X_k) moves each coefficient up one power and subtracts X_k times it at
      // its own power: {1} times (u - 3) gives {-3, 1}.
      std::vector<BigInteger> next(product.size() + 1);
      for (std::size_t j = 0; j < product.size(); ++j) {
        next[j + 1] = next[j + 1] + product[j];
        next[j] = next[j] - product[j] * xs[k];
      }
      product = next;
    }
    products.push_back(product);
  }

  // Over the common denominator, the product of all D_b.
  BigInteger common(1);
  for (const BigInteger& d : denominators) {
    common = common * d;
  }
  for (int j = 0; j < n; ++j) {
    BigInteger sum;
    for (int b = 0; b < n; ++b) {
      // Writing Y_b * E_bj / D_b over the common denominator needs the product of every other D_c.
      BigInteger others(1);
      for (int c = 0; c < n; ++c) {
        others = c == b ? others : others * denominators[static_cast<std::size_t>(c)];
      }
      sum = sum + ys[b] * products[static_cast<std::size_t>(b)][static_cast<std::size_t>(j)] * others;
    }
    ExactFraction coefficient;
    // With u = x * 2^s and Y = y * 2^s, the x^j coefficient gains 2^(s*j) and loses 2^s; for j = 0
    // the net 2^-s goes into the denominator.
    coefficient.numerator = j >= 1 ? sum.ShiftedLeft(s * (j - 1)) : sum;
    coefficient.denominator = j >= 1 ? common : common.ShiftedLeft(s);
    // The product of the D_b may be negative; moving its sign to the numerator keeps the
    // denominator positive.
    if (coefficient.denominator.IsNegative()) {
      coefficient.numerator = -coefficient.numerator;
      coefficient.denominator = -coefficient.denominator;
    }
    m_coefficients.push_back(coefficient);
  }
}

const ExactFraction& ExactPolynomial::Coefficient(int power) const {
  return m_coefficients[static_cast<std::size_t>(power)];
}

int ExactPolynomial::Degree() const {
  // The loop stops before power 0, so the zero polynomial still reports 0.
  for (int j = Size() - 1; j > 0; --j) {
    if (!Coefficient(j).numerator.IsZero()) {
      return j;
    }
  }
  return 0;
}

RoundedDecimal RoundedDecimal::Of(const ExactFraction& value, int significantDigits) {
  const BigInteger a = value.numerator.Abs();
  const BigInteger& b = value.denominator;
  // 10^e <= a / b < 10^(e + 1), from an estimate by the numbers' lengths.
  int e = static_cast<int>(std::floor((a.BitLength() - b.BitLength()) * 0.30103));
  // 0.30103 only approximates log10(2), so the first guess can miss; this loop moves e down and
  // the next moves it up until it fits.
  while (CompareScaled(b, a, e) > 0) {
    --e;
  }
  while (CompareScaled(b, a, e + 1) <= 0) {
    ++e;
  }
  // The significant digits as an integer, rounded half away from zero.
  const int shift = significantDigits - 1 - e;
  // shift scales a/b so that the rounded quotient has significantDigits digits: for 1/8 with 2
  // digits, e = -1 and shift = 2, and 100 / 8 rounds to 13, read as 1.3 x 10^-1.
  const BigInteger numerator = shift >= 0 ? a * PowerOfTen(shift) : a;
  const BigInteger denominator = shift >= 0 ? b : b * PowerOfTen(-shift);
  BigInteger quotient;
  BigInteger remainder;
  BigInteger::DivMod(numerator, denominator, quotient, remainder);
  if (BigInteger::Compare(remainder.ShiftedLeft(1), denominator) >= 0) {
    quotient = quotient + BigInteger(1);
  }
  RoundedDecimal rounded;
  rounded.negative = value.numerator.IsNegative();
  rounded.digits = quotient.ToString();
  rounded.exponent = e;
  // Rounding up can add one digit, and the digit then dropped is a zero.
  if (static_cast<int>(rounded.digits.size()) > significantDigits) {
    // 9.999995 became 10.0000.
    rounded.digits.pop_back();
    ++rounded.exponent;
  }
  // Trailing zeros go, but at least one digit stays.
  while (rounded.digits.size() > 1 && rounded.digits.back() == '0') {
    rounded.digits.pop_back();
  }
  return rounded;
}
