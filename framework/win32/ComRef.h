#pragma once

#include <utility>

#include "AfxTypes.h"

namespace fw {

// One reference to a COM object, released when it goes.  `Adopt` takes over a
// reference the caller already holds (a new object's first, or one a COM call
// handed out through `Out`); `Share` adds one of its own.
template <class T>
class ComRef {
 public:
  ComRef() = default;
  ComRef(const ComRef& other) : m_object(other.m_object) { AddRef(); }
  ComRef(ComRef&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
  ComRef& operator=(ComRef other) noexcept {
    std::swap(m_object, other.m_object);
    return *this;
  }
  ~ComRef() { Reset(); }

  static ComRef Adopt(T* object) {
    ComRef ref;
    ref.m_object = object;
    return ref;
  }
  static ComRef Share(T* object) {
    ComRef ref = Adopt(object);
    ref.AddRef();
    return ref;
  }

  void Reset() {
    if (T* object = std::exchange(m_object, nullptr)) {
      object->Release();
    }
  }
  // For a COM call's out parameter: whatever was held goes first.
  T** Out() {
    Reset();
    return &m_object;
  }
  void** OutVoid() { return reinterpret_cast<void**>(Out()); }

  [[nodiscard]] T* Get() const { return m_object; }
  T* operator->() const { return m_object; }
  explicit operator bool() const { return m_object != nullptr; }

 private:
  void AddRef() {
    if (m_object != nullptr) {
      m_object->AddRef();
    }
  }

  T* m_object = nullptr;
};

}  // namespace fw
