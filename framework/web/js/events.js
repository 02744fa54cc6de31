// The kinds of the input events the page queues for the program, by name:
// the one list the page's scripts share, matching PageEvent::Type.
var PolykurvEvent = {
  Mouse: 1,        // a window message of the mouse at a client position
  Key: 2,          // a key press, as a dialog key stroke
  Click: 3,        // a push button was clicked
  Focus: 4,        // a control took the focus from the pointer
  Expose: 5,       // the client area needs painting
  MenuRequest: 6,  // the window-menu button
  Command: 7,      // a window-menu entry was chosen
  Close: 8,        // the title bar's close button
};
