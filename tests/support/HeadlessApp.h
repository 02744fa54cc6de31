#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "ActiveBackend.h"
#include "CurveSamples.h"
#include "HeadlessBackend.h"
#include "PlotGeometry.h"
#include "PointSet.h"
#include "ResFile.h"

namespace fw {
std::span<const std::byte> EmbeddedResources();
}

// Runs the program's windows on the headless backend with the program's
// real resources, and starts every test from the state of a fresh process.
class HeadlessApp : public ::testing::Test {
 public:
  void SetUp() override {
    m_resources = fw::ResFile::Parse(fw::EmbeddedResources());
    ASSERT_TRUE(m_resources.has_value());
    Install(m_backend);
    g_pointSet = PointSet{};
    g_curveSamples = CurveSamples{};
    g_plotGeometry = PlotGeometry{};
  }

  void TearDown() override { fw::SetBackend(nullptr); }

  // Makes `backend` (m_backend, or a test's own) the backend in use, with
  // the program's resources.
  void Install(fw::HeadlessBackend& backend) {
    backend.SetResources([this](WORD type, WORD id) { return m_resources->Find(type, id); });
    fw::SetBackend(&backend);
  }

  fw::HeadlessBackend m_backend;
  std::optional<fw::ResFile> m_resources;
};
