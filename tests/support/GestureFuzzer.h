#pragma once

#include <cstdint>
#include <optional>
#include <string>

// A deterministic, seeded driver that plays a clumsy and fast user against
// the real main dialog on the headless backend: random messages through the
// dialog's message map (clicks, double clicks, drags, "&rechne", client
// sizes from nothing to 8000 x 6000, painting while normal and minimised,
// the info box, F1, device contexts that cannot be had, positions far
// outside the window).  After every message it checks the rules the
// program must never break:
//
// - no node before the first "&rechne", and 2 to 9 after it;
// - every two nodes at least 0.025 apart in x;
// - every sample finite, within [-20, 20], and equal bit for bit to the
//   reference plot's (ReferencePlot.h), which is independent of the
//   program's sampler (or unchanged when nothing was redrawn);
// - nothing drawn outside the client area: lines, the frame and the curve
//   inside it, node markers no farther outside the plot box than the band
//   the next frame restores;
// - every pen, brush, font and device context of a message released by its
//   end;
// - at most one message box for a message, the paints it leads to included.
//
// The cost is one redraw (1001 x count^2 basis updates, some 2100 recorded
// drawing calls) for each accepted edit, paint and "&rechne".
class GestureFuzzer {
 public:
  struct Failure {
    std::uint64_t seed;
    long message;  // 0-based index of the message after which a rule broke
    std::string what;
    std::string recent;  // the last messages sent, oldest first
  };

  // Runs `messages` messages from `seed` in a fresh main dialog; nothing
  // when every rule held after every one of them.
  static std::optional<Failure> Run(std::uint64_t seed, long messages);

  // The seed and message count to use: POLYKURV_FUZZ_SEED and
  // POLYKURV_FUZZ_MESSAGES when set, else the defaults given.
  static std::uint64_t SeedFromEnvironment(std::uint64_t fallback);
  static long MessagesFromEnvironment(long fallback);

  // One paragraph for a failed run, with the way to replay it.
  static std::string Describe(const Failure& failure);
};
