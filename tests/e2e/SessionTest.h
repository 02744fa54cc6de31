#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "PolykurvSession.h"

// A test with one session of the program, whose screenshot and output are
// kept when the test fails.
class SessionTest : public ::testing::Test {
 protected:
  using Environment = std::map<std::string, std::optional<std::string>>;

  PolykurvSession& Start(VirtualScreen::Size size, const VirtualScreen::Options& options,
                         const Environment& environment = {}) {
    m_session = std::make_unique<PolykurvSession>(size, options, environment);
    return *m_session;
  }
  PolykurvSession& Start(VirtualScreen::Size size = {}, bool withWindowManager = true,
                         const Environment& environment = {}) {
    m_session = std::make_unique<PolykurvSession>(size, withWindowManager, environment);
    return *m_session;
  }

  void TearDown() override {
    if (m_session && HasFailure() && !m_serverStopped) {
      const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
      std::string name = std::string("e2e-failure-") + info->test_suite_name() + "-" + info->name();
      std::replace(name.begin(), name.end(), '/', '_');
      m_session->SaveDiagnostics(name);
      std::cerr << "screenshot and program output saved in " << POLYKURV_FAILURE_DIR << " as " << name
                << ".ppm/.log (wine-... for Wine runs)\n";
    }
    m_session.reset();
  }

  std::unique_ptr<PolykurvSession> m_session;
  // Set once the test has ended the X server: nothing can be captured.
  bool m_serverStopped = false;
};
