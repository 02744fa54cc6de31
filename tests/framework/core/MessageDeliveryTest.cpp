// The core's own dispatch, without the program: the message map first, the
// default processing for the rest, a handler's failure reported to the user,
// and a key offered to the window object before the dialog manager.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActiveBackend.h"
#include "Afx.h"
#include "HeadlessBackend.h"
#include "KeyOffer.h"
#include "MessageDelivery.h"
#include "WindowRegistry.h"

namespace {

constexpr UINT kRecordId = 101;
constexpr UINT kFailId = 102;
const HWND kHandle = reinterpret_cast<HWND>(0x4711);

class ProbeWnd : public CWnd {
 public:
  std::vector<std::string> seen;
  // The modifiers the window saw with the last key offered to it.
  bool ctrlHeld = false;

 protected:
  void OnRecord() { seen.emplace_back("record"); }
  void OnFail() { AfxThrowResourceException(); }
  void OnPaint() { seen.emplace_back("paint"); }
  BOOL PreTranslateMessage(MSG* msg) override {
    ctrlHeld = AfxIsKeyHeld(VK_CONTROL) != FALSE;
    return msg->message == WM_KEYDOWN && msg->wParam == VK_LEFT ? TRUE : FALSE;
  }

  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ProbeWnd, CWnd)
  ON_COMMAND(kRecordId, OnRecord)
  ON_COMMAND(kFailId, OnFail)
  ON_WM_PAINT()
END_MESSAGE_MAP()

class MessageDeliveryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fw::SetBackend(&m_backend);
    m_window.Attach(kHandle);
  }
  void TearDown() override {
    m_window.Detach();
    fw::SetBackend(nullptr);
  }

  fw::HeadlessBackend m_backend;
  ProbeWnd m_window;
};

TEST_F(MessageDeliveryTest, TheMessageMapFirstTheDefaultProcessingForTheRest) {
  fw::SendToWindow(kHandle, WM_COMMAND, kRecordId, 0);
  fw::SendToWindow(kHandle, WM_PAINT, 0, 0);
  EXPECT_EQ(m_window.seen, (std::vector<std::string>{"record", "paint"}));
  EXPECT_TRUE(m_backend.defaultCalls.empty());

  fw::SendToWindow(kHandle, WM_MOUSEMOVE, 0, 0);
  ASSERT_EQ(m_backend.defaultCalls.size(), 1U);
  EXPECT_EQ(m_backend.defaultCalls[0].message, static_cast<UINT>(WM_MOUSEMOVE));

  // A window without an object (a message box) has only the default
  // processing.
  const HWND other = reinterpret_cast<HWND>(0x4712);
  fw::SendToWindow(other, WM_PAINT, 0, 0);
  ASSERT_EQ(m_backend.defaultCalls.size(), 2U);
  EXPECT_EQ(m_backend.defaultCalls[1].window, other);
}

TEST_F(MessageDeliveryTest, AHandlersFailureIsReportedAndEndsOnlyThatHandler) {
  EXPECT_EQ(fw::SendToWindow(kHandle, WM_COMMAND, kFailId, 0), 0);
  ASSERT_EQ(m_backend.messageBoxes.size(), 1U);
  EXPECT_EQ(m_backend.messageBoxes[0].type & MB_ICONSTOP, static_cast<UINT>(MB_ICONSTOP));
  // The next message is handled as usual.
  fw::SendToWindow(kHandle, WM_COMMAND, kRecordId, 0);
  EXPECT_EQ(m_window.seen, (std::vector<std::string>{"record"}));
}

TEST_F(MessageDeliveryTest, AKeyIsOfferedToTheWindowObjectWithItsModifiers) {
  struct Case {
    const char* name;
    HWND window;
    WPARAM key;
    fw::HeldKeys held;
    bool taken;
    bool ctrlSeen;
  };
  const Case cases[] = {
      {"taken, with Ctrl", kHandle, VK_LEFT, {false, true, false}, true, true},
      {"left to the dialog manager", kHandle, VK_TAB, {}, false, false},
      {"no window object: nothing takes it", reinterpret_cast<HWND>(0x4712), VK_LEFT, {}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_window.ctrlHeld = false;
    EXPECT_EQ(fw::PreTranslateKey(c.window, WM_KEYDOWN, c.key, c.held), c.taken);
    EXPECT_EQ(m_window.ctrlHeld, c.ctrlSeen);
    // Outside an offer no modifier is held.
    EXPECT_FALSE(AfxIsKeyHeld(VK_CONTROL));
  }
}

TEST_F(MessageDeliveryTest, ADetachedWindowIsNoLongerFound) {
  EXPECT_EQ(fw::WindowFromHandle(kHandle), &m_window);
  m_window.Detach();
  EXPECT_EQ(fw::WindowFromHandle(kHandle), nullptr);
  EXPECT_EQ(m_window.GetSafeHwnd(), nullptr);
  m_window.Attach(kHandle);
}

}  // namespace
