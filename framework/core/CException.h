#pragma once

#include "AfxTypes.h"

// Base of the framework's exceptions.  A handler that throws one ends at
// that point; the message dispatch catches it and reports it to the user.
class CException {
 public:
  virtual ~CException() = default;
  // Shows the exception's message; a stop icon unless told otherwise.
  virtual int ReportError(UINT type = MB_ICONSTOP, UINT messageId = 0) const;

 protected:
  // The string shown when the exception is reported.
  [[nodiscard]] virtual UINT MessageId() const { return 0; }
};
