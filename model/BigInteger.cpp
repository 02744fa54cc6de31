/*
 * Arithmetic on sign-and-magnitude integers. The sign lives in m_negative and the magnitude in
 * m_limbs. The limb helpers (Trim, CompareMagnitudes, AddMagnitudes, SubtractInPlace) work on bare
 * vectors, and the operators choose the sign around them. Every result is trimmed of top zero
 * limbs, and zero gets a false sign, because CompareMagnitudes reads length as order and Compare
 * reads the sign first. DivMod does bitwise long division, and ToString divides by 10^9 through
 * it.
 */
#include "BigInteger.h"

#include <algorithm>

BigInteger::BigInteger(std::int64_t value) {
  m_negative = value < 0;
  // The magnitude in unsigned arithmetic, where even the most negative value
  // has one.
  std::uint64_t magnitude = m_negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  // Taking the low 32 bits first gives little-endian limbs, and stopping at zero leaves no top
  // zero limb: 0 gets no limbs, and 2^32 + 5 gets {5, 1}.
  while (magnitude != 0) {
    m_limbs.push_back(static_cast<std::uint32_t>(magnitude));
    magnitude >>= 32;
  }
}

BigInteger BigInteger::Abs() const {
  BigInteger result = *this;
  result.m_negative = false;
  return result;
}

BigInteger BigInteger::operator-() const {
  BigInteger result = *this;
  // Negating zero keeps it non-negative, as Compare and operator== require.
  result.m_negative = !m_negative && !IsZero();
  return result;
}

void BigInteger::Trim(Limbs& limbs) {
  while (!limbs.empty() && limbs.back() == 0) {
    limbs.pop_back();
  }
}

int BigInteger::CompareMagnitudes(const Limbs& a, const Limbs& b) {
  // Deciding by length first is correct only because both sides are trimmed.
  if (a.size() != b.size()) {
    return a.size() < b.size() ? -1 : 1;
  }
  for (std::size_t i = a.size(); i-- > 0;) {
    if (a[i] != b[i]) {
      return a[i] < b[i] ? -1 : 1;
    }
  }
  return 0;
}

BigInteger::Limbs BigInteger::AddMagnitudes(const Limbs& a, const Limbs& b) {
  // One limb more than the longer operand holds the final carry, e.g. {0xFFFFFFFF} + {1} gives {0,
  // 1}; Trim drops that limb when it stays unused.
  Limbs sum(std::max(a.size(), b.size()) + 1, 0);
  std::uint64_t carry = 0;
  for (std::size_t i = 0; i < sum.size(); ++i) {
    // Two limbs plus a carry stay below 2^33, so the 64-bit accumulator cannot overflow.
    carry += (i < a.size() ? a[i] : 0U) + static_cast<std::uint64_t>(i < b.size() ? b[i] : 0U);
    sum[i] = static_cast<std::uint32_t>(carry);
    carry >>= 32;
  }
  Trim(sum);
  return sum;
}

void BigInteger::SubtractInPlace(Limbs& a, const Limbs& b) {
  std::int64_t borrow = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // A negative limb borrows 2^32 from the next, so 0 - 1 stores 0xFFFFFFFF with borrow 1. This
    // requires |a| >= |b|, so that no borrow is left after the top limb.
    const std::int64_t limb = static_cast<std::int64_t>(a[i]) - (i < b.size() ? b[i] : 0U) - borrow;
    borrow = limb < 0 ? 1 : 0;
    a[i] = static_cast<std::uint32_t>(limb + (borrow << 32));
  }
  Trim(a);
}

BigInteger::Limbs BigInteger::SubtractMagnitudes(const Limbs& a, const Limbs& b) {
  Limbs difference = a;
  SubtractInPlace(difference, b);
  return difference;
}

BigInteger operator+(const BigInteger& a, const BigInteger& b) {
  BigInteger result;
  if (a.m_negative == b.m_negative) {
    result.m_limbs = BigInteger::AddMagnitudes(a.m_limbs, b.m_limbs);
    result.m_negative = a.m_negative;
  } else if (BigInteger::CompareMagnitudes(a.m_limbs, b.m_limbs) >= 0) {
    result.m_limbs = BigInteger::SubtractMagnitudes(a.m_limbs, b.m_limbs);
    result.m_negative = a.m_negative;
  } else {
    result.m_limbs = BigInteger::SubtractMagnitudes(b.m_limbs, a.m_limbs);
    result.m_negative = b.m_negative;
  }
  // Equal magnitudes of opposite sign, as -5 + 5, leave no limbs but a's sign; this clears that
  // sign.
  result.m_negative = result.m_negative && !result.IsZero();
  return result;
}

BigInteger operator-(const BigInteger& a, const BigInteger& b) { return a + -b; }

BigInteger operator*(const BigInteger& a, const BigInteger& b) {
  BigInteger result;
  if (a.IsZero() || b.IsZero()) {
    return result;
  }
  // A product has at most as many limbs as both factors together.
  result.m_limbs.assign(a.m_limbs.size() + b.m_limbs.size(), 0);
  for (std::size_t i = 0; i < a.m_limbs.size(); ++i) {
    std::uint64_t carry = 0;
    for (std::size_t j = 0; j < b.m_limbs.size(); ++j) {
      // The largest possible sum, (2^32-1)^2 + 2(2^32-1), is exactly 2^64-1, so it fits the
      // accumulator.
      carry += static_cast<std::uint64_t>(a.m_limbs[i]) * b.m_limbs[j] + result.m_limbs[i + j];
      result.m_limbs[i + j] = static_cast<std::uint32_t>(carry);
      carry >>= 32;
    }
    // No earlier row has written slot i + b's size, so the final carry is stored rather than
    // added.
    result.m_limbs[i + b.m_limbs.size()] = static_cast<std::uint32_t>(carry);
  }
  BigInteger::Trim(result.m_limbs);
  result.m_negative = a.m_negative != b.m_negative;
  return result;
}

BigInteger BigInteger::ShiftedLeft(int bits) const {
  if (IsZero()) {
    return *this;
  }
  BigInteger result;
  result.m_negative = m_negative;
  const auto limbShift = static_cast<std::size_t>(bits / 32);
  const int bitShift = bits % 32;
  // One extra limb takes the bits pushed past the top: 0x80000000 shifted by 1 gives {0, 1}.
  result.m_limbs.assign(m_limbs.size() + limbShift + 1, 0);
  for (std::size_t i = 0; i < m_limbs.size(); ++i) {
    const std::uint64_t shifted = static_cast<std::uint64_t>(m_limbs[i]) << bitShift;
    result.m_limbs[i + limbShift] |= static_cast<std::uint32_t>(shifted);
    result.m_limbs[i + limbShift + 1] |= static_cast<std::uint32_t>(shifted >> 32);
  }
  Trim(result.m_limbs);
  return result;
}

int BigInteger::BitLength() const {
  if (IsZero()) {
    return 0;
  }
  // Each limb below the top counts 32 bits, and the top limb's bits are counted one by one, so {7,
  // 5} gives 32 + 3 = 35.
  int bits = static_cast<int>(m_limbs.size() - 1) * 32;
  for (std::uint32_t top = m_limbs.back(); top != 0; top >>= 1) {
    ++bits;
  }
  return bits;
}

bool BigInteger::Bit(int i) const {
  const auto limb = static_cast<std::size_t>(i / 32);
  // Bits above the top limb read as zero, and the sign is ignored.
  return limb < m_limbs.size() && ((m_limbs[limb] >> (i % 32)) & 1U) != 0;
}

void BigInteger::DivMod(const BigInteger& a, const BigInteger& b, BigInteger& quotient, BigInteger& remainder) {
  // Long division in base 2: the coefficients' numbers have a thousand bits
  // or so, where this is quick enough and plainly right.
  Limbs q(a.m_limbs.size(), 0);
  // r stays trimmed throughout, because doubling a trimmed value keeps its top limb non-zero or
  // pushes a new one; CompareMagnitudes depends on this.
  Limbs r;
  r.reserve(b.m_limbs.size() + 1);
  for (int i = a.BitLength() - 1; i >= 0; --i) {
    // r = 2 * r + the next bit of a, in place.
    std::uint32_t carry = a.Bit(i) ? 1U : 0U;
    for (std::uint32_t& limb : r) {
      const std::uint32_t top = limb >> 31;
      limb = (limb << 1) | carry;
      carry = top;
    }
    if (carry != 0) {
      r.push_back(carry);
    }
    // r < b held before the doubling, so r < 2b now, and one subtraction settles each quotient
    // bit.
    if (CompareMagnitudes(r, b.m_limbs) >= 0) {
      SubtractInPlace(r, b.m_limbs);
      q[static_cast<std::size_t>(i / 32)] |= 1U << (i % 32);
    }
  }
  Trim(q);
  quotient.m_limbs = q;
  // The magnitudes divide, and the signs follow truncation: -7 by 2 gives 3 remainder 1, so q = -3
  // and r = -1.
  quotient.m_negative = a.m_negative != b.m_negative && !q.empty();
  remainder.m_limbs = r;
  remainder.m_negative = a.m_negative && !r.empty();
}

int BigInteger::Compare(const BigInteger& a, const BigInteger& b) {
  if (a.m_negative != b.m_negative) {
    // Deciding by sign first relies on zero never being negative.
    return a.m_negative ? -1 : 1;
  }
  const int magnitude = CompareMagnitudes(a.m_limbs, b.m_limbs);
  return a.m_negative ? -magnitude : magnitude;
}

std::string BigInteger::ToString() const {
  if (IsZero()) {
    return "0";
  }
  std::string digits;
  BigInteger rest = Abs();
  const BigInteger billion(1000000000);
  while (!rest.IsZero()) {
    BigInteger quotient;
    BigInteger chunk;
    // 10^9 is below 2^32, so every chunk fits in its single limb.
    DivMod(rest, billion, quotient, chunk);
    std::string part = chunk.IsZero() ? "0" : std::to_string(chunk.m_limbs[0]);
    if (!quotient.IsZero()) {
      // Every chunk except the leading one is padded to nine digits: 1000000005 yields
      // "000000005", then "1".
      part.insert(0, 9 - part.size(), '0');
    }
    digits.insert(0, part);
    rest = quotient;
  }
  return (m_negative ? "-" : "") + digits;
}
