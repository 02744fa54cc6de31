#pragma once

#include "HeadlessBackend.h"

// The number of complete redraws of the plot in a backend's client-area
// drawing: each frames the plot box, white, once.
inline int Redraws(const fw::HeadlessBackend& backend) {
  int frames = 0;
  for (const fw::RecordedCall& call : backend.clientDrawing) {
    frames += call.kind == fw::RecordedCall::Kind::Rectangle && call.brush.color == 0xFFFFFF ? 1 : 0;
  }
  return frames;
}
