#pragma once

#include <optional>
#include <string>

#include "AfxTypes.h"

namespace fw {

// String `id` of the program's string table, in code page 1252.
std::optional<std::string> LoadResourceString(UINT id);

}  // namespace fw
