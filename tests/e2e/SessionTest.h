#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>

#include "PolykurvSession.h"

// A test with one session of the program, whose screenshot and output are
// kept when the test fails.
class SessionTest : public ::testing::Test {
 protected:
  PolykurvSession& Start(VirtualScreen::Size size = {}, const VirtualScreen::Options& options = {}) {
    m_session = std::make_unique<PolykurvSession>(size, options);
    return *m_session;
  }

  void TearDown() override {
    if (m_session && HasFailure()) {
      const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
      std::string name = std::string("e2e-failure-") + info->test_suite_name() + "-" + info->name();
      std::replace(name.begin(), name.end(), '/', '_');
      m_session->SaveDiagnostics(name);
      std::cerr << "screenshot and program output saved as " << name << ".ppm/.log (wine-... for Wine runs)\n";
    }
    m_session.reset();
  }

  std::unique_ptr<PolykurvSession> m_session;
};
