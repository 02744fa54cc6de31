/*
 * Shows an exception's string in a message box, the caller's id before MessageId; a zero id shows
 * nothing and returns 0.
 */
#include "CException.h"

#include "AfxMessageBox.h"

int CException::ReportError(UINT type, UINT messageId) const {
  const UINT id = messageId != 0 ? messageId : MessageId();
  return id != 0 ? AfxMessageBox(id, type) : 0;
}
