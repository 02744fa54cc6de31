/*
 * Checks for a bus first, so that without one no library is loaded at all; then opens the module
 * from the program's own folder or the installed modules folder, looks up its entry point by name
 * and hands back the publisher it makes, owned by the caller.
 */
#include "AccessibilityModule.h"

#include <dlfcn.h>

#include <filesystem>
#include <string>

#include "AccessibilityBus.h"

namespace fw {

std::unique_ptr<AccessibilityPublisher> AccessibilityModule::Start(
    Display* display, const std::string& programPath, const AccessibilityPublisher::Snapshot& snapshot,
    const AccessibilityPublisher::ScreenArea& screenArea) {
  if (!AccessibilityBus::Present(display)) {
    return nullptr;
  }
  const std::filesystem::path folder = std::filesystem::path(programPath).parent_path();
  // Kept loaded for the process: the types it registers with GLib stay.
  void* module = nullptr;
  for (const std::filesystem::path& candidate :
       {folder / kFileName, folder / ".." / "lib" / "polykurv" / "modules" / kFileName}) {
    if ((module = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL)) != nullptr) {
      break;
    }
  }
  if (module == nullptr) {
    return nullptr;
  }
  const auto start =
      reinterpret_cast<AccessibilityPublisher::Start>(dlsym(module, AccessibilityPublisher::kStartSymbol));
  // A module that lacks the entry point gives null, just as a missing module does.
  return std::unique_ptr<AccessibilityPublisher>(start != nullptr ? start(display, snapshot, screenArea) : nullptr);
}

}  // namespace fw
