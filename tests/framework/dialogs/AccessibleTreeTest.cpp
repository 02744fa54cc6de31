// The differences between two accessible trees, in the order a screen
// reader must hear them: what is gone and new first, then changed texts,
// then the activation, then the focus, lost before gained.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AccessibleTree.h"

namespace {

using fw::AccessibleChange;
using fw::AccessibleNode;
using fw::AccessibleRole;
using fw::AccessibleTree;
using Kind = AccessibleChange::Kind;

const HWND kMain = reinterpret_cast<HWND>(0x10);
const HWND kBox = reinterpret_cast<HWND>(0x20);
// Controls are told apart by key: the button's key is 0, and the image uses the client area's key,
// as a described client area does.
constexpr int kButton = 0;
constexpr int kImage = AccessibleNode::kClientArea;

// A control inside a window: its role, its key, whether it has the focus, and the description
// whose change DescriptionChanged reports.
AccessibleNode Child(AccessibleRole role, int key, bool focused, const std::string& description = "") {
  AccessibleNode node;
  node.role = role;
  node.key = key;
  node.focused = focused;
  node.description = description;
  return node;
}

// A top-level window as a Frame node, identified by its handle; active marks the window that
// Activated and Deactivated follow.
AccessibleNode Window(HWND handle, bool active, std::vector<AccessibleNode> children) {
  AccessibleNode node;
  node.role = AccessibleRole::Frame;
  node.window = handle;
  node.active = active;
  node.children = std::move(children);
  return node;
}

// The application root, with no role of its own, holding the windows in the order given.
AccessibleNode App(std::vector<AccessibleNode> windows) {
  AccessibleNode node;
  node.children = std::move(windows);
  return node;
}

TEST(AccessibleTreeTest, ChangesComeInTheOrderAScreenReaderFollows) {
  const AccessibleNode main = Window(kMain, true, {Child(AccessibleRole::PushButton, kButton, true)});
  // The main window behind a box: inactive, with its button no longer focused.
  const AccessibleNode mainBehind = Window(kMain, false, {Child(AccessibleRole::PushButton, kButton, false)});
  const AccessibleNode box = Window(kBox, true, {Child(AccessibleRole::PushButton, kButton, true)});
  const AccessibleNode described =
      Window(kMain, true,
             {Child(AccessibleRole::PushButton, kButton, true), Child(AccessibleRole::Image, kImage, false, "a")});
  const AccessibleNode plotFocused =
      Window(kMain, true,
             {Child(AccessibleRole::PushButton, kButton, false), Child(AccessibleRole::Image, kImage, true, "b")});
  struct Case {
    const char* name;
    AccessibleNode before;
    AccessibleNode after;
    // Changes must come in exactly this order; the last number of an added or removed entry
    // matches its position among its siblings in these cases, since the image and the box are both
    // second.
    std::vector<AccessibleChange> changes;
  } const cases[] = {
      {"nothing changed", App({main}), App({main}), {}},
      {"the client area described for the first time",
       App({main}),
       App({described}),
       {{Kind::ChildAdded, kMain, kImage, 1}}},
      {"the plot takes the focus as its description changes",
       App({described}),
       App({plotFocused}),
       {{Kind::DescriptionChanged, kMain, kImage},
        {Kind::FocusLost, kMain, kButton},
        {Kind::FocusGained, kMain, kImage}}},
      {"a box opens over the main window",
       App({main}),
       App({mainBehind, box}),
       {{Kind::WindowAdded, kBox, AccessibleChange::kWindow, 1},
        {Kind::Deactivated, kMain},
        {Kind::Activated, kBox},
        {Kind::FocusLost, kMain, kButton},
        {Kind::FocusGained, kBox, kButton}}},
      {"the box closes",
       App({mainBehind, box}),
       App({main}),
       {{Kind::WindowRemoved, kBox, AccessibleChange::kWindow, 1},
        {Kind::Activated, kMain},
        {Kind::FocusGained, kMain, kButton}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A closed box reports neither a deactivation nor a lost focus, only its removal, followed by
    // the main window's activation and focus.
    EXPECT_EQ(AccessibleTree::Changes(c.before, c.after), c.changes);
  }
}

}  // namespace
