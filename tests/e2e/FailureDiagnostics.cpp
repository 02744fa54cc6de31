#include "FailureDiagnostics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <iostream>
#include <string>

#include "PolykurvSession.h"

namespace {

class FailureListener : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo& /*info*/) override { m_saved = false; }

  void OnTestPartResult(const ::testing::TestPartResult& result) override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    PolykurvSession* session = PolykurvSession::Current();
    if (!result.failed() || m_saved || session == nullptr || info == nullptr) {
      return;
    }
    m_saved = true;
    std::string name = std::string("e2e-failure-") + info->test_suite_name() + "-" + info->name();
    std::replace(name.begin(), name.end(), '/', '_');
    try {
      session->SaveDiagnostics(name);
      std::cerr << "screenshot and program output at the first failure saved in " << POLYKURV_FAILURE_DIR << " as "
                << name << ".ppm/.log (wine-... for Wine runs)\n";
    } catch (const std::exception& error) {
      std::cerr << "the diagnostics of the failure could not be saved: " << error.what() << "\n";
    }
  }

  bool m_saved = false;
};

}  // namespace

void SaveDiagnosticsOfFailures() {
  static const bool listening = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FailureListener);
    return true;
  }();
  static_cast<void>(listening);
}
