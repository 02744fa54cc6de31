// The gesture fuzzer as a soak: 10^7 random messages (or the count given)
// against the real main dialog on the headless backend, with every rule
// checked after every message.  Prints the rate and the peak resident
// memory, which must not depend on the number of messages.
//
//   fuzz_soak [MESSAGES [SEED]]
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "GestureFuzzer.h"

int main(int argc, char** argv) {
  const long messages = argc > 1 ? std::strtol(argv[1], nullptr, 0) : 10000000L;
  const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 0) : 20261215u;
  const auto start = std::chrono::steady_clock::now();
  const auto failure = GestureFuzzer::Run(seed, messages);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("fuzz_soak: %ld messages from seed %llu in %.1f s (%.0f messages/s), peak RSS %ld KiB\n", messages,
              static_cast<unsigned long long>(seed), seconds, static_cast<double>(messages) / seconds, usage.ru_maxrss);
  if (failure) {
    std::printf("%s", GestureFuzzer::Describe(*failure).c_str());
    return 1;
  }
  std::printf("fuzz_soak: every rule held after every message\n");
  return 0;
}
