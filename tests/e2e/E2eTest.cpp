#include "E2eTest.h"

#include <algorithm>
#include <iostream>

PolykurvSession& E2eTest::Start(VirtualScreen::Size size, bool withWindowManager,
                                const std::map<std::string, std::optional<std::string>>& environment) {
  m_session = std::make_unique<PolykurvSession>(size, withWindowManager, environment);
  return *m_session;
}

void E2eTest::TearDown() {
  if (m_session && HasFailure() && !m_serverStopped) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("e2e-failure-") + info->test_suite_name() + "-" + info->name();
    std::replace(name.begin(), name.end(), '/', '_');
    m_session->SaveDiagnostics(name);
    std::cerr << "screenshot and program output saved as " << name << ".ppm/.log (wine-... for Wine runs)\n";
  }
  m_session.reset();
}

Image E2eTest::Rechne() {
  const Image before = m_session->Capture();
  m_session->Key("r");
  Image plot = m_session->WaitForChange(before);
  EXPECT_FALSE(plot.Empty()) << "\"&rechne\" drew nothing";
  return plot;
}
