/*
 * Holds the one ModuleState, built on the first call and shared by every caller afterwards.
 */
#include "ModuleState.h"

namespace fw {

ModuleState& GetModuleState() {
  static ModuleState state;
  return state;
}

}  // namespace fw
