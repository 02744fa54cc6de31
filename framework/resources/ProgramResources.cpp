/*
 * Parses the embedded .res bytes once, on the first call, and returns that same result on every
 * later call.
 */
#include "ProgramResources.h"

#include <optional>

#include "EmbeddedResources.h"

namespace fw {

const ResFile* ProgramResources() {
  static const std::optional<ResFile> resources = ResFile::Parse(EmbeddedResources());
  return resources ? &*resources : nullptr;
}

}  // namespace fw
