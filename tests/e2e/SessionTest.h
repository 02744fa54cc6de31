#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "PolykurvSession.h"
#include "ProgramCommand.h"

// A test with one session of the program.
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

  // Whether the program under test is a Windows build under Wine.  A test
  // that does not apply there skips before it starts anything.
  static bool UnderWine() { return ProgramCommand::FromEnvironment().underWine; }

  // The session's screenshot and output are saved at the test's first
  // failed assertion (see PolykurvSession.cpp).
  void TearDown() override { m_session.reset(); }

  std::unique_ptr<PolykurvSession> m_session;
};
