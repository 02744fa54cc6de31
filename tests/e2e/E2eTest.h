#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "Image.h"
#include "PolykurvSession.h"
#include "VirtualScreen.h"

// A test with one run of the program on its own screen.  A failed test
// leaves a screenshot and the program's output behind.
class E2eTest : public ::testing::Test {
 protected:
  PolykurvSession& Start(VirtualScreen::Size size = {}, bool withWindowManager = true,
                         const std::map<std::string, std::optional<std::string>>& environment = {});
  void TearDown() override;

  // Presses "&rechne" (by its key; the ways of pressing it have their own
  // test) and returns the settled plot.
  Image Rechne();

  std::unique_ptr<PolykurvSession> m_session;
  // Set once the test has ended the X server: nothing can be captured.
  bool m_serverStopped = false;
};
