#pragma once

#include "ResFile.h"

namespace fw {

// The program's compiled resources (EmbeddedResources()), read once on first
// use; null when they cannot be read.  For backends whose program carries
// its resources as embedded bytes.
const ResFile* ProgramResources();

}  // namespace fw
