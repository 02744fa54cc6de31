// The exact arithmetic behind the box's numbers: big integers, the
// polynomial's coefficients as fractions, and their rounding to decimals.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "ExactPolynomial.h"

namespace {

BigInteger Power(const BigInteger& base, int exponent) {
  // Each pass multiplies once, so an exponent of 0 returns 1 unchanged.
  BigInteger result(1);
  for (int i = 0; i < exponent; ++i) {
    result = result * base;
  }
  return result;
}

TEST(BigIntegerTest, ArithmeticAsOnPaper) {
  // 2^100 is built by shifting, so the product case below is 2^200 - 1 without any multiplication
  // up front.
  const BigInteger two100 = BigInteger(1).ShiftedLeft(100);
  struct Case {
    const char* name;
    BigInteger value;
    std::string digits;
  } const cases[] = {
      {"the most negative 64-bit number", BigInteger(INT64_MIN), "-9223372036854775808"},
      {"a sum across limbs", BigInteger(0xFFFFFFFFLL) + BigInteger(1), "4294967296"},
      {"a sum of opposite signs", BigInteger(5) + BigInteger(-8), "-3"},
      {"to zero, which has no sign", BigInteger(-7) - BigInteger(-7), "0"},
      {"a product of two hundred-bit numbers", (two100 + BigInteger(1)) * (two100 - BigInteger(1)),
       "1606938044258990275541962092341162602522202993782792835301375"},
      {"a product's sign", BigInteger(-3) * BigInteger(4), "-12"},
      {"a shift", BigInteger(-3).ShiftedLeft(33), "-25769803776"},
      {"a power of ten", Power(BigInteger(10), 30), "1000000000000000000000000000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.value.ToString(), c.digits);
  }
}

TEST(BigIntegerTest, DivisionTruncatesTowardZero) {
  struct Case {
    BigInteger a;
    BigInteger b;
    std::string quotient;
    std::string remainder;
  } const cases[] = {
      {BigInteger(7), BigInteger(2), "3", "1"},
      {BigInteger(-7), BigInteger(2), "-3", "-1"},
      {BigInteger(7), BigInteger(-2), "-3", "1"},
      {BigInteger(1), BigInteger(5), "0", "1"},
      {-BigInteger(1).ShiftedLeft(64), BigInteger(3), "-6148914691236517205", "-1"},
      {Power(BigInteger(10), 40) + BigInteger(7), BigInteger(12345678901234567), "810000007290000124740001",
       "8084321211185440"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a.ToString() + " / " + c.b.ToString());
    BigInteger q;
    BigInteger r;
    // The quotient and the remainder come back through the two reference arguments.
    BigInteger::DivMod(c.a, c.b, q, r);
    EXPECT_EQ(q.ToString(), c.quotient);
    EXPECT_EQ(r.ToString(), c.remainder);
  }
}

// The sum of c_j * x^j, exactly.
ExactFraction ValueAt(const ExactPolynomial& p, const ExactFraction& x) {
  // Sum and power are kept as unreduced fractions, so their denominators only grow; Equal compares
  // them by cross-multiplying rather than by fields.
  ExactFraction sum{BigInteger(), BigInteger(1)};
  ExactFraction power{BigInteger(1), BigInteger(1)};
  for (int j = 0; j < p.Size(); ++j) {
    const ExactFraction& c = p.Coefficient(j);
    // This is sum + c * power over the common denominator of the three fractions.
    sum = {sum.numerator * c.denominator * power.denominator + c.numerator * power.numerator * sum.denominator,
           sum.denominator * c.denominator * power.denominator};
    // The power becomes x^(j+1), ready for the next coefficient.
    power = {power.numerator * x.numerator, power.denominator * x.denominator};
  }
  return sum;
}

bool Equal(const ExactFraction& a, const ExactFraction& b) {
  // Cross-multiplying gives equal values whatever common factors either fraction still carries.
  return a.numerator * b.denominator == b.numerator * a.denominator;
}

// The polynomial of degree below the number of nodes through every node is
// the one: the coefficients pass through each node without any rounding.
TEST(ExactPolynomialTest, PassesThroughEveryNodeExactly) {
  // A fixed seed keeps the 40 node sets, of 2 to 9 nodes each, the same on every run.
  std::mt19937_64 random(20261218);
  for (int set = 0; set < 40; ++set) {
    SCOPED_TRACE(set);
    PointSet points{};
    const int wanted = 2 + set % 8;
    while (points.count < wanted) {
      const double x = std::uniform_real_distribution<double>(X_MIN, X_MAX)(random);
      if (!points.CollidesInX(x, NO_POINT)) {
        points.AppendPoint(x, std::uniform_real_distribution<double>(Y_MIN, Y_MAX)(random));
      }
    }
    const ExactPolynomial p(points);
    // There is one coefficient for each node, from x^0 up to x^(count-1).
    ASSERT_EQ(p.Size(), points.count);
    for (int i = 0; i < points.count; ++i) {
      // FractionOf gives the exact value of each double, so the node's own x and y are checked
      // with no tolerance at all.
      EXPECT_TRUE(Equal(ValueAt(p, ExactPolynomial::FractionOf(points.x[i])), ExactPolynomial::FractionOf(points.y[i])))
          << i;
    }
  }
}

TEST(ExactPolynomialTest, ZeroCoefficientsAreExactlyZero) {
  PointSet points{};
  // On a straight line: no x^2 at all.
  points.AppendPoint(-5.0, -20.0);
  // As doubles, 0.4 is exactly four times 0.1, the same mantissa with the exponent two higher, so
  // the three nodes lie exactly on y = 4x.
  points.AppendPoint(0.1, 0.4);
  points.AppendPoint(5.0, 20.0);
  const ExactPolynomial line(points);
  EXPECT_TRUE(line.Coefficient(2).numerator.IsZero());
  EXPECT_TRUE(line.Coefficient(0).numerator.IsZero());
  EXPECT_TRUE(Equal(line.Coefficient(1), {BigInteger(4), BigInteger(1)}));
  // Degree ignores the zero coefficient of x^2, so the line has degree 1 even though it has three
  // coefficients.
  EXPECT_EQ(line.Degree(), 1);
  points.count = 0;
  points.AppendPoint(-1.0, 3.0);
  points.AppendPoint(2.0, 3.0);
  // Two nodes at the same height give a constant.
  EXPECT_EQ(ExactPolynomial(points).Degree(), 0);
}

// The exponent is that of the leading digit: 1/3 becomes digits 333333 with exponent -1, meaning
// 3.33333e-1, and 9.999995 rounds up to 10.00000, which drops its zeros to 1 with exponent 1.
TEST(ExactPolynomialTest, RoundingHalfAwayFromZero) {
  struct Case {
    const char* name;
    ExactFraction value;
    int digits;
    RoundedDecimal rounded;
  } const cases[] = {
      {"a third", {BigInteger(1), BigInteger(3)}, 6, {false, "333333", -1}},
      {"two thirds round up", {BigInteger(-2), BigInteger(3)}, 6, {true, "666667", -1}},
      {"a tie goes away from zero", {BigInteger(1234565), BigInteger(1000000)}, 6, {false, "123457", 0}},
      {"a negative tie too", {BigInteger(-1234565), BigInteger(1000000)}, 6, {true, "123457", 0}},
      {"just below a tie", {BigInteger(12345649), BigInteger(10000000)}, 6, {false, "123456", 0}},
      {"a carry into the next power", {BigInteger(9999995), BigInteger(1000000)}, 6, {false, "1", 1}},
      {"no trailing zeros", {BigInteger(-8), BigInteger(1)}, 6, {true, "8", 0}},
      {"an exact power of ten", {BigInteger(1), BigInteger(1000)}, 6, {false, "1", -3}},
      {"large", {Power(BigInteger(10), 20) * BigInteger(3), BigInteger(7)}, 6, {false, "428571", 19}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The sign is held apart from the digits, so a negative tie rounds in the same way as a
    // positive one.
    const RoundedDecimal r = RoundedDecimal::Of(c.value, c.digits);
    EXPECT_EQ(r.negative, c.rounded.negative);
    EXPECT_EQ(r.digits, c.rounded.digits);
    EXPECT_EQ(r.exponent, c.rounded.exponent);
  }
}

}  // namespace
