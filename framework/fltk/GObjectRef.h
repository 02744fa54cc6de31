#pragma once

#include <utility>

#include "AtkHeaders.h"

namespace fw {

// One reference to a GObject, given back when the holder goes.
template <typename T>
class GObjectRef {
 public:
  GObjectRef() = default;
  // Takes over a reference the caller owns (a new object's).
  explicit GObjectRef(T* owned) : m_object(owned) {}
  ~GObjectRef() { Reset(); }
  GObjectRef(const GObjectRef& other) : m_object(other.m_object) {
    if (m_object != nullptr) {
      g_object_ref(m_object);
    }
  }
  GObjectRef& operator=(GObjectRef other) {
    std::swap(m_object, other.m_object);
    return *this;
  }
  GObjectRef(GObjectRef&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}

  [[nodiscard]] T* Get() const { return m_object; }
  explicit operator bool() const { return m_object != nullptr; }
  void Reset() {
    if (m_object != nullptr) {
      g_object_unref(std::exchange(m_object, nullptr));
    }
  }

 private:
  T* m_object = nullptr;
};

}  // namespace fw
