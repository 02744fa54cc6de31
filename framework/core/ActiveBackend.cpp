/*
 * Holds the one active backend. GetBackend writes a message to stderr and aborts when none was
 * set.
 */
#include "ActiveBackend.h"

#include <cstdio>
#include <cstdlib>

namespace fw {

namespace {

Backend* g_backend = nullptr;

}  // namespace

Backend& GetBackend() {
  if (g_backend == nullptr) {
    std::fputs("no window system backend is active\n", stderr);
    std::abort();
  }
  return *g_backend;
}

void SetBackend(Backend* backend) { g_backend = backend; }

}  // namespace fw
