/*
 * Builds a screen reader's tree from the window stack and diffs two such trees. Build makes one
 * child per window through WindowNode, which adds a child per visible control and the described
 * client area, and decides which one child holds the focus. Changes matches windows by handle and
 * children by key, sorts the differences into six lists and joins them in a fixed order. Find and
 * Focused look nodes up in a built tree, for example to resolve a reported change.
 */
#include "AccessibleTree.h"

#include <algorithm>

#include "Codepage1252.h"
#include "DrawnWindow.h"
#include "WindowStack.h"

namespace fw {

namespace {

// Only push buttons and static texts have their own role; any other kind reaching here becomes an
// icon, since WindowNode drops ControlKind::Other first.
AccessibleRole RoleOf(ControlKind kind) {
  switch (kind) {
    case ControlKind::PushButton:
      return AccessibleRole::PushButton;
    case ControlKind::StaticText:
      return AccessibleRole::Label;
    default:
      return AccessibleRole::Icon;
  }
}

// A message box is an alert whatever its owner; otherwise an owned window is a dialog and the
// unowned main window a frame.
AccessibleRole RoleOf(const DrawnWindow& window) {
  if (window.Manager().IsMessageBox()) {
    return AccessibleRole::Alert;
  }
  return window.Owner() == nullptr ? AccessibleRole::Frame : AccessibleRole::Dialog;
}

// The states a screen reader follows apart from the focus.
bool SameStates(const AccessibleNode& a, const AccessibleNode& b) {
  return a.focusable == b.focusable && a.isDefault == b.isDefault && a.enabled == b.enabled && a.modal == b.modal;
}

// Compares one pair of nodes, never their children; text, bounds and state differences go to
// `texts`, a focus change to `focus`, so Changes can order them separately.
void Compare(const AccessibleNode& before, const AccessibleNode& after, HWND window, int key,
             std::vector<AccessibleChange>& texts, std::vector<AccessibleChange>& focus) {
  using Kind = AccessibleChange::Kind;
  if (before.name != after.name) {
    texts.push_back({Kind::NameChanged, window, key});
  }
  if (before.description != after.description) {
    texts.push_back({Kind::DescriptionChanged, window, key});
  }
  if (before.bounds != after.bounds) {
    texts.push_back({Kind::BoundsChanged, window, key});
  }
  if (!SameStates(before, after)) {
    texts.push_back({Kind::StatesChanged, window, key});
  }
  if (before.focused != after.focused) {
    focus.push_back({after.focused ? Kind::FocusGained : Kind::FocusLost, window, key});
  }
}

// A child is matched by key, not by position, so a control keeps its identity while others around
// it appear or disappear.
const AccessibleNode* ChildOf(const AccessibleNode& window, int key) {
  const auto found = std::find_if(window.children.begin(), window.children.end(),
                                  [key](const AccessibleNode& child) { return child.key == key; });
  return found != window.children.end() ? &*found : nullptr;
}

const AccessibleNode* WindowOf(const AccessibleNode& tree, HWND handle) {
  const auto found = std::find_if(tree.children.begin(), tree.children.end(),
                                  [handle](const AccessibleNode& window) { return window.window == handle; });
  return found != tree.children.end() ? &*found : nullptr;
}

// Position by pointer difference; `node` must be an element of that very vector, as every caller
// passes one taken from it.
int IndexIn(const std::vector<AccessibleNode>& nodes, const AccessibleNode& node) {
  return static_cast<int>(&node - nodes.data());
}

}  // namespace

AccessibleNode AccessibleTree::WindowNode(const DrawnWindow& window, PixelRect client, bool takesInput) {
  const DialogLayout& layout = window.Manager().Layout();
  const std::optional<DrawnWindow::ClientAreaText>& clientArea = window.ClientArea();
  // While this holds, no control is marked focused, so the tree has at most one focused node.
  const bool clientAreaFocused = takesInput && clientArea && clientArea->takesFocus;

  AccessibleNode node;
  node.role = RoleOf(window);
  node.name = Codepage1252::ToUtf8(layout.caption);
  // A window's bounds are its own client area, so they always start at the origin.
  node.bounds = PixelRect{0, 0, client.width, client.height};
  node.active = takesInput;
  node.modal = window.Owner() != nullptr;
  node.window = window.Handle();
  for (std::size_t i = 0; i < layout.controls.size(); ++i) {
    const DialogControl& control = layout.controls[i];
    // Skipped controls leave gaps in the keys: with only controls 0 and 2 visible the children sit
    // at positions 0 and 1 but keep keys 0 and 2.
    if (control.kind == ControlKind::Other || !control.visible) {
      continue;
    }
    AccessibleNode child;
    child.role = RoleOf(control.kind);
    child.name = Codepage1252::ToUtf8(control.label.label);
    child.bounds = control.rect;
    child.focusable = control.Focusable();
    // Focused() is compared with the layout index, the same number the key holds.
    child.focused = takesInput && !clientAreaFocused && window.Manager().Focused() == static_cast<int>(i);
    child.isDefault = control.isDefault;
    child.enabled = !control.disabled;
    child.key = static_cast<int>(i);
    node.children.push_back(std::move(child));
  }
  // The client area child comes after every control and covers the whole client area; its key -1
  // cannot clash with a layout index.
  if (clientArea) {
    AccessibleNode image;
    image.role = AccessibleRole::Image;
    image.name = Codepage1252::ToUtf8(clientArea->name);
    image.description = Codepage1252::ToUtf8(clientArea->description);
    image.bounds = node.bounds;
    image.focusable = true;
    image.focused = clientAreaFocused;
    image.key = AccessibleNode::kClientArea;
    node.children.push_back(std::move(image));
  }
  return node;
}

AccessibleNode AccessibleTree::Build(const std::string& name, const WindowStack& windows,
                                     const ClientSize& clientSize) {
  AccessibleNode root;
  root.name = Codepage1252::ToUtf8(name);
  // The client size is asked through the callback at build time, so the tree holds the size as it
  // is then.
  for (const DrawnWindow* window : windows.All()) {
    root.children.push_back(WindowNode(*window, clientSize(*window), windows.TakesInput(*window)));
  }
  return root;
}

std::vector<AccessibleChange> AccessibleTree::Changes(const AccessibleNode& before, const AccessibleNode& after) {
  using Kind = AccessibleChange::Kind;
  std::vector<AccessibleChange> removed;
  std::vector<AccessibleChange> added;
  std::vector<AccessibleChange> texts;
  std::vector<AccessibleChange> activation;
  std::vector<AccessibleChange> lost;
  std::vector<AccessibleChange> gained;
  // First pass: what `before` has and `after` lacks, indexed by its place in `before`.
  for (const AccessibleNode& old : before.children) {
    const AccessibleNode* now = WindowOf(after, old.window);
    if (now == nullptr) {
      removed.push_back({Kind::WindowRemoved, old.window, AccessibleChange::kWindow, IndexIn(before.children, old)});
      // A window that is gone is reported once; its children are not listed one by one.
      continue;
    }
    for (const AccessibleNode& child : old.children) {
      if (ChildOf(*now, child.key) == nullptr) {
        removed.push_back({Kind::ChildRemoved, old.window, child.key, IndexIn(old.children, child)});
      }
    }
  }
  for (const AccessibleNode& now : after.children) {
    const AccessibleNode* old = WindowOf(before, now.window);
    // A new window is reported whole: its addition, its activation if it takes input and any
    // focused child, but no ChildAdded or text changes for its children.
    if (old == nullptr) {
      added.push_back({Kind::WindowAdded, now.window, AccessibleChange::kWindow, IndexIn(after.children, now)});
      if (now.active) {
        activation.push_back({Kind::Activated, now.window});
      }
      for (const AccessibleNode& child : now.children) {
        if (child.focused) {
          gained.push_back({Kind::FocusGained, now.window, child.key});
        }
      }
      continue;
    }
    // Focus changes of this window are gathered here first and then split into lost and gained.
    std::vector<AccessibleChange> focus;
    Compare(*old, now, now.window, AccessibleChange::kWindow, texts, focus);
    if (old->active != now.active) {
      activation.push_back({now.active ? Kind::Activated : Kind::Deactivated, now.window});
    }
    for (const AccessibleNode& child : now.children) {
      const AccessibleNode* was = ChildOf(*old, child.key);
      if (was == nullptr) {
        added.push_back({Kind::ChildAdded, now.window, child.key, IndexIn(now.children, child)});
        if (child.focused) {
          focus.push_back({Kind::FocusGained, now.window, child.key});
        }
        continue;
      }
      Compare(*was, child, now.window, child.key, texts, focus);
    }
    // Everything not FocusLost here is FocusGained, since Compare and the new-child case push only
    // those two kinds into `focus`.
    for (const AccessibleChange& change : focus) {
      (change.kind == Kind::FocusLost ? lost : gained).push_back(change);
    }
  }
  // Deactivations before activations, so that the window that takes input
  // is the last one named.
  std::stable_partition(activation.begin(), activation.end(),
                        [](const AccessibleChange& change) { return change.kind == Kind::Deactivated; });
  std::vector<AccessibleChange> changes;
  // E.g. the focus moving from button 0 to button 1 gives FocusLost for key 0 before FocusGained
  // for key 1, whatever their layout order.
  for (const auto* part : {&removed, &added, &texts, &activation, &lost, &gained}) {
    changes.insert(changes.end(), part->begin(), part->end());
  }
  return changes;
}

// With kWindow this is the window node itself; a child key is looked for in that window only, and
// a missing window gives null either way.
const AccessibleNode* AccessibleTree::Find(const AccessibleNode& tree, HWND window, int key) {
  const AccessibleNode* node = WindowOf(tree, window);
  if (node == nullptr || key == AccessibleChange::kWindow) {
    return node;
  }
  return ChildOf(*node, key);
}

// Searches one level below the windows only; WindowNode never marks a window node or the root
// focused.
const AccessibleNode* AccessibleTree::Focused(const AccessibleNode& tree) {
  for (const AccessibleNode& window : tree.children) {
    for (const AccessibleNode& child : window.children) {
      if (child.focused) {
        return &child;
      }
    }
  }
  return nullptr;
}

}  // namespace fw
