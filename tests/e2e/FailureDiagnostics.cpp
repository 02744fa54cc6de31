#include "FailureDiagnostics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <iostream>
#include <string>

#include "PolykurvSession.h"

namespace {

// GoogleTest reports a test part's result while it holds its own lock, so
// the listener asks it nothing then: the test's name comes from its start.
class FailureListener : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo& info) override {
    m_saved = false;
    m_name = std::string("e2e-failure-") + info.test_suite_name() + "-" + info.name();
    std::replace(m_name.begin(), m_name.end(), '/', '_');
  }

  void OnTestPartResult(const ::testing::TestPartResult& result) override {
    PolykurvSession* session = PolykurvSession::Current();
    if (!result.failed() || m_saved || session == nullptr) {
      return;
    }
    m_saved = true;
    try {
      session->SaveDiagnostics(m_name, std::string(result.file_name() != nullptr ? result.file_name() : "") + ":" +
                                           std::to_string(result.line_number()) + ": " + result.message());
      std::cerr << "screenshot and program output at the first failure saved in " << POLYKURV_FAILURE_DIR << " as "
                << m_name << ".ppm/.log (wine-... for Wine runs)\n";
    } catch (const std::exception& error) {
      std::cerr << "the diagnostics of the failure could not be saved: " << error.what() << "\n";
    }
  }

  bool m_saved = false;
  std::string m_name;
};

// Listening from the start, so that every test's start is heard.
const bool g_listening = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new FailureListener);
  return true;
}();

}  // namespace

void SaveDiagnosticsOfFailures() { static_cast<void>(g_listening); }
