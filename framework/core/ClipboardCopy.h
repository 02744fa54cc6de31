#pragma once

namespace fw {

// What a copy to the clipboard took.
enum class ClipboardCopy {
  PictureAndText,
  TextOnly,  // the window system took the text but not the picture
  Nothing,   // it took nothing: there is no clipboard to be had
};

}  // namespace fw
