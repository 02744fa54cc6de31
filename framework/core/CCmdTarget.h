#pragma once

#include "AfxTypes.h"
#include "CPoint.h"

class CCmdTarget;

// A message map is a table from (message, notification code, control id
// range) to a handler, chained to the table of the base class.  Each entry
// carries a small thunk that unpacks WPARAM/LPARAM and calls the handler
// with its own signature, so the table is type-checked where it is written.
using MessageThunk = LRESULT (*)(CCmdTarget& target, WPARAM wParam, LPARAM lParam);

struct MessageMapEntry {
  UINT message;
  UINT code;
  UINT firstId;
  UINT lastId;
  MessageThunk thunk;
};

struct MessageMap {
  const MessageMap* (*base)();
  const MessageMapEntry* entries;  // ends with an entry whose thunk is null
};

class CCmdTarget {
 public:
  CCmdTarget() = default;
  CCmdTarget(const CCmdTarget&) = delete;
  CCmdTarget& operator=(const CCmdTarget&) = delete;
  virtual ~CCmdTarget() = default;

  [[nodiscard]] virtual const MessageMap* GetMessageMap() const;

  // The first entry of this object's map chain that matches, or null.
  [[nodiscard]] const MessageMapEntry* FindMessageEntry(UINT message, UINT code, UINT id) const;

  // Runs the handler of command `id` with notification `code`, if the map
  // has one.  Returns whether it did.
  BOOL OnCmdMsg(UINT id, UINT code);

 protected:
  static const MessageMap* GetThisMessageMap();
};

#define DECLARE_MESSAGE_MAP()                                     \
 protected:                                                       \
  static const MessageMap* GetThisMessageMap();                   \
                                                                  \
 public:                                                          \
  [[nodiscard]] const MessageMap* GetMessageMap() const override; \
                                                                  \
 private:

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                      \
  const MessageMap* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const MessageMap* theClass::GetThisMessageMap() {                                 \
    using ThisClass [[maybe_unused]] = theClass;                                    \
    using TheBaseClass = baseClass;                                                 \
    static const MessageMapEntry entries[] = {
#define END_MESSAGE_MAP()                                                    \
  { 0, 0, 0, 0, nullptr }                                                    \
  }                                                                          \
  ;                                                                          \
  static const MessageMap map = {&TheBaseClass::GetThisMessageMap, entries}; \
  return &map;                                                               \
  }

// Handler entries.  Each names the message and calls the handler of the
// class being mapped with the arguments unpacked the usual way.
#define ON_COMMAND(id, handler)                                                                                     \
  {WM_COMMAND, 0, static_cast<UINT>(id), static_cast<UINT>(id), [](CCmdTarget& target, WPARAM, LPARAM) -> LRESULT { \
     static_cast<ThisClass&>(target).handler();                                                                     \
     return 0;                                                                                                      \
   }},

#define ON_BN_CLICKED(id, handler)                                       \
  {WM_COMMAND, BN_CLICKED, static_cast<UINT>(id), static_cast<UINT>(id), \
   [](CCmdTarget& target, WPARAM, LPARAM) -> LRESULT {                   \
     static_cast<ThisClass&>(target).handler();                          \
     return 0;                                                           \
   }},

#define ON_WM_PAINT()                                                     \
  {WM_PAINT, 0, 0, 0, [](CCmdTarget& target, WPARAM, LPARAM) -> LRESULT { \
     static_cast<ThisClass&>(target).OnPaint();                           \
     return 0;                                                            \
   }},

#define ON_WM_SYSCOMMAND()                                                         \
  {WM_SYSCOMMAND, 0, 0, 0, [](CCmdTarget& target, WPARAM w, LPARAM l) -> LRESULT { \
     static_cast<ThisClass&>(target).OnSysCommand(static_cast<UINT>(w), l);        \
     return 0;                                                                     \
   }},

#define ON_WM_QUERYDRAGICON()                                                             \
  {WM_QUERYDRAGICON, 0, 0, 0, [](CCmdTarget& target, WPARAM, LPARAM) -> LRESULT {         \
     return reinterpret_cast<LRESULT>(static_cast<ThisClass&>(target).OnQueryDragIcon()); \
   }},

#define FW_ON_MOUSE_MESSAGE(message, handler)                                              \
  {message, 0, 0, 0, [](CCmdTarget& target, WPARAM w, LPARAM l) -> LRESULT {               \
     static_cast<ThisClass&>(target).handler(static_cast<UINT>(w), CPoint::FromLParam(l)); \
     return 0;                                                                             \
   }},

#define ON_WM_MOUSEMOVE() FW_ON_MOUSE_MESSAGE(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_LBUTTONDBLCLK() FW_ON_MOUSE_MESSAGE(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_LBUTTONUP() FW_ON_MOUSE_MESSAGE(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_RBUTTONDOWN() FW_ON_MOUSE_MESSAGE(WM_RBUTTONDOWN, OnRButtonDown)
