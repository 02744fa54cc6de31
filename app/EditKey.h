#pragma once

#include <optional>

#include "Afx.h"

// The keys that edit the nodes, the same on every platform: what a key
// message of the main dialog means for the plot.
//
//   1 ... 9 (main keys and keypad)   select the n-th node from the left
//   0                                select none
//   Ctrl+Left, Ctrl+Right            move the selected node by 0.1 in x
//   Ctrl+Up, Ctrl+Down               move it by 0.5 in y
//   Ctrl+Shift+arrow                 move it by 1, one grid line
//   Insert, +                        add a node on the curve, in the widest gap
//   Delete, -                        delete the selected node
//   Ctrl+Z                           undo the last edit
//   Ctrl+Y, Ctrl+Shift+Z             redo it
//   Ctrl+C                           copy the plot's picture and numbers
//   I                                say everything the plot shows
//
// Every other key is the dialog's, and plain arrows move the focus as ever.
struct EditKey {
  enum class Kind {
    Select,  // `node`: 1 for the leftmost node, 0 for none
    Move,    // by (dx, dy) in plot units
    Insert,
    Delete,
    Undo,
    Redo,
    Copy,
    Describe,
  };

  Kind kind = Kind::Select;
  int node = 0;
  double dx = 0.0;
  double dy = 0.0;

  // The meaning of a WM_KEYDOWN (virtual key) or WM_CHAR (character) with
  // the given modifiers held, or nothing for a key that is not an edit.
  static std::optional<EditKey> Of(UINT message, WPARAM wParam, bool shift, bool ctrl, bool alt);

  // The steps of a move.
  static constexpr double kStepX = 0.1;
  static constexpr double kStepY = 0.5;
  static constexpr double kGridStep = 1.0;
};
