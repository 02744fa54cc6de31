#pragma once

#include "CException.h"

// String shown when a resource (a device context, a resource of the
// program) cannot be obtained.
inline constexpr UINT AFX_IDS_RESOURCE_UNAVAILABLE = 61474;

class CResourceException : public CException {
 protected:
  [[nodiscard]] UINT MessageId() const override { return AFX_IDS_RESOURCE_UNAVAILABLE; }
};

[[noreturn]] void AfxThrowResourceException();
