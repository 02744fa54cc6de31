/*
 * Chooses between the announcement and the full description, remembering the last text given.
 */
#include "SpokenDescription.h"

namespace fw {

std::string SpokenDescription::Next(const std::string& description, const std::string& announcement, bool takesFocus,
                                    bool tookFocus) {
  const bool sentence = takesFocus && !tookFocus && !announcement.empty();
  std::string spoken = sentence ? announcement : description;
  // A third repeat differs from the spaced text, so the texts alternate and each is spoken.
  if (sentence && spoken == m_last) {
    spoken += ' ';
  }
  m_last = spoken;
  return spoken;
}

}  // namespace fw
