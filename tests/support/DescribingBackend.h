#pragma once

#include <string>
#include <vector>

#include "HeadlessBackend.h"

// The headless backend, keeping every word the program gives a screen reader
// about its client area (Backend::DescribeClientArea), in order.
class DescribingBackend : public fw::HeadlessBackend {
 public:
  struct Description {
    std::string name;
    std::string description;
    std::string announcement;
    bool takesFocus = false;
  };

  void DescribeClientArea(HWND /*window*/, const char* name, const char* description, const char* announcement,
                          bool takesFocus) override {
    descriptions.push_back({name, description, announcement, takesFocus});
    if (*announcement != '\0') {
      announcements.emplace_back(announcement);
    }
  }

  std::vector<Description> descriptions;
  // The announcements alone, the empty ones left out.
  std::vector<std::string> announcements;
};
