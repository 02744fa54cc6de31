#include "E2eTest.h"

Image E2eTest::Rechne() {
  const Image before = m_session->Capture();
  m_session->Key("r");
  // The largest screens take a loaded machine several seconds to redraw.
  Image plot = m_session->WaitForChange(before, m_session->Patience(20000));
  EXPECT_FALSE(plot.Empty()) << "\"&rechne\" drew nothing";
  return plot;
}
