#pragma once

#include <cstdint>
#include <cstring>

// The bit pattern of a double, for comparing results to the last bit.  Copied
// with memcpy because not every standard library of the project's toolchains
// has std::bit_cast yet.
inline std::uint64_t Bits(double v) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}
