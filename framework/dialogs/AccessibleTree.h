#pragma once

// What a screen reader is told about the windows of a backend that draws its
// own dialogs, without an accessibility toolkit: the program as an
// application, its windows (the main dialog, the info box, message boxes),
// in each its push buttons, static texts and icon as the layout has them, and
// the client area that the program describes (DescribeClientArea) as an
// image.  A backend hands the tree to its platform's accessibility interface
// and reports the differences between two of them (Changes) as that
// interface's events.
//
// The focus rule lives here: in the window that takes input, the client area
// has the accessible focus while the program says that the keys edit it, and
// otherwise the dialog's focused control has it.  The other windows show no
// focus.
//
// Cost: one pass over the windows' controls; a tree has a few dozen nodes.

#include <functional>
#include <string>
#include <vector>

#include "AfxTypes.h"
#include "DialogLayout.h"

namespace fw {

class DrawnWindow;
class WindowStack;

enum class AccessibleRole {
  Application,
  Frame,       // a window without owner: the main window
  Dialog,      // a dialog owned by another window
  Alert,       // a message box
  PushButton,  // a push button
  Label,       // a static text
  Icon,        // a static icon
  Image,       // the client area the program describes
};

struct AccessibleNode {
  // A child's key for the client area; controls are keyed by their index
  // in the window's layout.
  static constexpr int kClientArea = -1;

  AccessibleRole role = AccessibleRole::Application;
  std::string name;         // UTF-8, without '&' markers
  std::string description;  // UTF-8
  // Logical pixels: a window's client area at (0, 0) and its size, a
  // child's place in its window's client area.
  PixelRect bounds;
  bool focusable = false;
  bool focused = false;    // at most one node of a tree
  bool isDefault = false;  // the default push button
  bool enabled = true;
  bool active = false;    // a window: the one that takes input
  bool modal = false;     // a window shown over its owner
  HWND window = nullptr;  // a window: its handle
  int key = kClientArea;  // a window's child: see kClientArea
  std::vector<AccessibleNode> children;

  bool operator==(const AccessibleNode&) const = default;
};

// One difference between two trees, by the node's identity: a window by its
// handle, a child by its window and key.
struct AccessibleChange {
  enum class Kind {
    WindowAdded,  // `index`: the window's place among the application's children
    WindowRemoved,
    ChildAdded,  // `index`: the child's place among its window's children
    ChildRemoved,
    NameChanged,
    DescriptionChanged,
    BoundsChanged,
    StatesChanged,  // anything but the focus
    FocusLost,
    FocusGained,
    Activated,  // a window now takes input
    Deactivated,
  };

  Kind kind = Kind::NameChanged;
  HWND window = nullptr;
  // The child, or kWindow for the window itself.
  static constexpr int kWindow = -2;
  int key = kWindow;
  int index = -1;

  bool operator==(const AccessibleChange&) const = default;
};

class AccessibleTree {
 public:
  // The client area of a window, in logical pixels, as it is now.
  using ClientSize = std::function<PixelRect(const DrawnWindow& window)>;

  // The application `name` (code page 1252) with `windows`, outermost first.
  static AccessibleNode Build(const std::string& name, const WindowStack& windows, const ClientSize& clientSize);
  // One window's node; `takesInput` says whether it is the window that
  // takes input, where the focus shows.
  static AccessibleNode WindowNode(const DrawnWindow& window, PixelRect client, bool takesInput);

  // The differences from `before` to `after`, in an order a screen reader
  // can follow: windows and children gone, windows and children new,
  // changed texts, places and states, then the activation and the focus
  // (first lost, then gained).
  static std::vector<AccessibleChange> Changes(const AccessibleNode& before, const AccessibleNode& after);

  // The node of a change in `tree`, or null.
  static const AccessibleNode* Find(const AccessibleNode& tree, HWND window, int key = AccessibleChange::kWindow);
  // The focused node of `tree`, or null.
  static const AccessibleNode* Focused(const AccessibleNode& tree);
};

}  // namespace fw
