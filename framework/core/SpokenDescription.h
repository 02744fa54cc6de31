#pragma once

#include <string>

namespace fw {

// The words a described client area gives a screen reader that has no way of
// its own to speak a sentence once (AT-SPI 2.46, Active Accessibility), for a
// backend whose client area has an accessible object
// (Backend::DescribeClientArea).
//
// Such a reader speaks the focused object's description whenever it
// changes, all of it.  So while the client area keeps the focus, a change
// that was announced is the description, the short sentence alone; the whole
// description is given when the client area takes the focus, while it has
// none, and when the program describes it without announcing a change.  The
// same sentence twice in a row (a refusal repeated) ends in a space the
// second time, so that it changes and is spoken again.
class SpokenDescription {
 public:
  // The description to give.  `takesFocus` as the program said it;
  // `tookFocus`: the client area takes the focus with this description.
  std::string Next(const std::string& description, const std::string& announcement, bool takesFocus, bool tookFocus);

 private:
  std::string m_last;
};

}  // namespace fw
