#include "E2eTest.h"

Image E2eTest::Rechne() {
  const Image before = m_session->Capture();
  m_session->Key("r");
  Image plot = m_session->WaitForChange(before);
  EXPECT_FALSE(plot.Empty()) << "\"&rechne\" drew nothing";
  return plot;
}
