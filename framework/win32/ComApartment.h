#pragma once

#include "AfxTypes.h"

namespace fw {

// The calling thread in a single-threaded COM apartment for as long as this
// lives: what a window needs to hand its accessible objects to other
// processes, whose calls then arrive as messages of the thread's loop.
class ComApartment {
 public:
  ComApartment() : m_entered(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;
  ~ComApartment() {
    if (m_entered) {
      ::CoUninitialize();
    }
  }

 private:
  bool m_entered;
};

}  // namespace fw
