#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "OrcaScreenReader.h"
#include "PolykurvSession.h"
#include "SessionBus.h"

// A test of the program on the desktop's accessibility bus: a private D-Bus
// session whose bus launcher starts the accessibility bus, the program on
// its own screen in that session and, for the screen reader's tests, Orca
// started on that screen before the program.  A failed test keeps Orca's
// output beside the screenshot.
class AccessibilityFixture : public ::testing::Test {
 protected:
  PolykurvSession& Start(bool withOrca) {
    m_bus = std::make_unique<SessionBus>();
    m_session = std::make_unique<PolykurvSession>(
        VirtualScreen::Size{}, VirtualScreen::Options{}, m_bus->Environment(), [&](VirtualScreen& screen) {
          if (!withOrca) {
            return;
          }
          m_orcaLog = screen.WorkDir() / "orca.log";
          m_orca = std::make_unique<OrcaScreenReader>(*m_bus, screen.DisplayName(), m_orcaLog);
          if (!m_orca->WaitUntilReady(std::chrono::seconds(60))) {
            throw std::runtime_error("Orca did not start");
          }
        });
    return *m_session;
  }

  void TearDown() override {
    if (HasFailure() && m_orca) {
      std::filesystem::create_directories(POLYKURV_FAILURE_DIR);
      const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
      std::error_code ignored;
      std::filesystem::copy_file(m_orcaLog, std::string(POLYKURV_FAILURE_DIR) + "/orca-" + name + ".log",
                                 std::filesystem::copy_options::overwrite_existing, ignored);
    }
    m_session.reset();
    m_orca.reset();
    m_bus.reset();
  }

  std::unique_ptr<SessionBus> m_bus;
  std::unique_ptr<OrcaScreenReader> m_orca;
  std::filesystem::path m_orcaLog;
  std::unique_ptr<PolykurvSession> m_session;
};
