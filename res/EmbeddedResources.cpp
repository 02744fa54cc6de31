#include "EmbeddedResources.h"

#include <cstdint>

// Defined in the generated assembly file, which embeds the .res file.
extern "C" {
extern const unsigned char polykurv_res_begin[];
extern const std::uint32_t polykurv_res_size;
}

namespace fw {

std::span<const std::byte> EmbeddedResources() {
  return {reinterpret_cast<const std::byte*>(polykurv_res_begin), polykurv_res_size};
}

}  // namespace fw
