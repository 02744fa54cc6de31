#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A signed integer of any size, for the polynomial's exact coefficients.
// Only what they need: sums, products, shifts, comparison and division with
// remainder.  Magnitudes are little-endian 32-bit limbs without leading
// zero limbs; zero has no limbs and is never negative.
class BigInteger {
 public:
  BigInteger() = default;
  BigInteger(std::int64_t value);  // NOLINT(google-explicit-constructor): numbers mix freely

  [[nodiscard]] bool IsZero() const { return m_limbs.empty(); }
  [[nodiscard]] bool IsNegative() const { return m_negative; }
  [[nodiscard]] BigInteger Abs() const;
  [[nodiscard]] BigInteger operator-() const;

  friend BigInteger operator+(const BigInteger& a, const BigInteger& b);
  friend BigInteger operator-(const BigInteger& a, const BigInteger& b);
  friend BigInteger operator*(const BigInteger& a, const BigInteger& b);
  // this * 2^bits, bits >= 0.
  [[nodiscard]] BigInteger ShiftedLeft(int bits) const;

  // Truncated toward zero, as C++'s integer division: a = q * b + r with r
  // of a's sign and |r| < |b|.  b must not be zero.
  static void DivMod(const BigInteger& a, const BigInteger& b, BigInteger& quotient, BigInteger& remainder);

  friend bool operator==(const BigInteger& a, const BigInteger& b) = default;
  // -1, 0 or 1 as a < b, a == b, a > b.
  static int Compare(const BigInteger& a, const BigInteger& b);
  friend bool operator<(const BigInteger& a, const BigInteger& b) { return Compare(a, b) < 0; }

  // The decimal digits, with "-" before a negative number.
  [[nodiscard]] std::string ToString() const;
  // The number of binary digits of the magnitude, 0 for zero.
  [[nodiscard]] int BitLength() const;

 private:
  using Limbs = std::vector<std::uint32_t>;

  static int CompareMagnitudes(const Limbs& a, const Limbs& b);
  static Limbs AddMagnitudes(const Limbs& a, const Limbs& b);
  // a - b, for |a| >= |b|.
  static Limbs SubtractMagnitudes(const Limbs& a, const Limbs& b);
  static void SubtractInPlace(Limbs& a, const Limbs& b);
  static void Trim(Limbs& limbs);
  [[nodiscard]] bool Bit(int i) const;

  Limbs m_limbs;
  bool m_negative = false;
};
