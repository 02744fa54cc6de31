// The kinds of the input events the page queues for the program, by name:
// the one list the page's scripts share, matching PageEvent::Type.
var PolykurvEvent = {
  Mouse: 1,        // a window message of the mouse at a client position
  Key: 2,          // a key press, as a dialog key stroke
  Click: 3,        // a push button was clicked
  ButtonDown: 4,   // a mouse button was pressed on a push button
  Expose: 5,       // the client area needs painting
  MenuRequest: 6,  // the window-menu button
  Command: 7,      // a window-menu entry was chosen
  Close: 8,        // the title bar's close button
  LeftPress: 9,    // the left button pressed on the client canvas, with the browser's click count
  Tap: 10,         // a tap on the client canvas
};

// What the pointer did, for a Mouse event, matching PointerEvent::Action.
// Mouse buttons are numbered as the DOM numbers them (0 left, 1 middle,
// 2 right), as MouseButton is.
var PolykurvPointer = {
  Move: 0,
  Press: 1,
  DoubleClick: 2,
  Release: 3,
};
