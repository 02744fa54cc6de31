#pragma once

#include <cstddef>
#include <span>

namespace fw {

// The program's compiled resources: the bytes of the 32-bit .res file that the
// resource compiler made from the program's resource script, built into the
// executable. The framework declares it; the program's resource library
// (polykurv_res) defines it. Read it with ResFile::Parse.
std::span<const std::byte> EmbeddedResources();

}  // namespace fw
