// The program as an AT-SPI client sees it: the real program in a D-Bus
// session with the accessibility bus, read through libatspi as screen
// readers read it, driven with real keys.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "AccessibilityFixture.h"
#include "AtspiClient.h"
#include "PolynomBoxTexts.h"

namespace {

using std::chrono::milliseconds;

constexpr milliseconds kPatience(10000);

// Waits for `condition` without a client of the bus; a question the bus
// cannot answer yet counts as no.
bool WaitFor(const std::function<bool()>& condition, milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    try {
      if (condition()) {
        return true;
      }
    } catch (const std::runtime_error&) {
    }
    if (std::chrono::steady_clock::now() > deadline) {
      return false;
    }
    std::this_thread::sleep_for(milliseconds(50));
  }
}

class AtspiTest : public AccessibilityFixture {
 protected:
  // Starts the program and finds it on the bus.
  AtspiClient::Object StartAndFind() {
    Start(false);
    m_client = std::make_unique<AtspiClient>(*m_bus);
    AtspiClient::Object app = m_client->WaitForApplication(PolykurvSession::kTitle, kPatience);
    EXPECT_TRUE(app) << "no application \"Polykurv\" on the accessibility bus";
    return app;
  }

  // Waits until the tree below `app` reads `expected`.
  void ExpectOutline(AtspiAccessible* app, const std::string& expected) {
    std::string outline;
    m_client->WaitUntil(
        [&] {
          outline = AtspiClient::Outline(app);
          return outline == expected;
        },
        kPatience);
    EXPECT_EQ(outline, expected);
  }

  // Whether an event of `type` came from the `from`th on, from a node of
  // `role`, with `text` in its name or its text (empty: any).
  bool WaitForEvent(std::size_t from, const std::string& type, const std::string& role, const std::string& text,
                    int detail1 = -1) {
    return m_client->WaitForEvent(
        from,
        [&](const AtspiClient::Event& event) {
          return event.type == type && event.role == role &&
                 (text.empty() || event.name.find(text) != std::string::npos ||
                  event.text.find(text) != std::string::npos) &&
                 (detail1 < 0 || event.detail1 == detail1);
        },
        kPatience);
  }

  std::unique_ptr<AtspiClient> m_client;
};

const char* const kMainWindow =
    "application Polykurv\n"
    "  frame Polykurv [active]\n"
    "    push button rechne%s\n"
    "    push button beenden%s\n"
    "    image Leeres Diagramm\n";

std::string MainWindow(bool rechneFocused) {
  std::string text(kMainWindow);
  const std::string focused = " [focused]";
  const std::size_t first = text.find("%s");
  text.replace(first, 2, rechneFocused ? focused : "");
  text.replace(text.find("%s"), 2, rechneFocused ? "" : focused);
  return text;
}

TEST_F(AtspiTest, WindowsButtonsTextsAndTheFocus) {
  const AtspiClient::Object app = StartAndFind();
  ASSERT_TRUE(app);
  ExpectOutline(app.get(), MainWindow(true));

  const std::size_t beforeTab = m_client->Events().size();
  m_session->Key("Tab");
  EXPECT_TRUE(WaitForEvent(beforeTab, "object:state-changed:focused", "push button", "beenden", 1));
  ExpectOutline(app.get(), MainWindow(false));

  // The info box over the main window, with its icon, texts and focused
  // default button; the main window shows no focus meanwhile.
  const std::vector<Window> popups = m_session->X().OverrideRedirectWindows();
  m_session->Key("alt+space");
  ASSERT_TRUE(m_session->WaitForPopup(popups, kPatience));
  m_session->Key("o");
  ExpectOutline(app.get(),
                "application Polykurv\n"
                "  frame Polykurv\n"
                "    push button rechne\n"
                "    push button beenden\n"
                "    image Leeres Diagramm\n"
                "  dialog Info \xC3\xBC"
                "ber Polykurv [active]\n"
                "    icon\n"
                "    label Polykurv Version 1.0\n"
                "    label Interpolation nach Lagrange\n"
                "    push button OK [focused] [default]\n");
  // The keys reach the box once it is on the screen.
  const std::optional<Window> box = m_session->WaitForWindow(PolykurvSession::kInfoTitle, kPatience);
  ASSERT_TRUE(box.has_value());
  m_session->Key("Return");
  EXPECT_TRUE(m_session->WaitForWindowGone(*box, kPatience));
  ExpectOutline(app.get(), MainWindow(false));
}

TEST_F(AtspiTest, EachKeyboardEditChangesWhatThePlotSays) {
  const AtspiClient::Object app = StartAndFind();
  ASSERT_TRUE(app);
  ExpectOutline(app.get(), MainWindow(true));
  const AtspiClient::Object plot = AtspiClient::Find(app.get(), "image");
  ASSERT_TRUE(plot);

  struct Step {
    const char* key;
    const char* type;         // the event that tells of the change
    const char* role;         // its source's
    const char* said;         // in the source's name or the event's text
    const char* description;  // in the plot's description afterwards
  } const steps[] = {
      {"r", "object:property-change:accessible-description", "image", "5 Knoten von links nach rechts: x -3,0, y 4,0;",
       "x 0,0, y -8,0;"},
      {"3", "object:state-changed:focused", "image", "Interpolationskurve durch 5 Knoten",
       "Ausgew\xC3\xA4hlt ist Knoten 3."},
      // While the plot keeps the focus, each step is its own short sentence.
      {"ctrl+Right", "object:property-change:accessible-description", "image",
       "Knoten 3 nach x 0,1, y -8,0 verschoben.", "Knoten 3 nach x 0,1, y -8,0 verschoben."},
      {"ctrl+shift+Up", "object:property-change:accessible-description", "image",
       "Knoten 3 nach x 0,1, y -7,0 verschoben.", "Knoten 3 nach x 0,1, y -7,0 verschoben."},
      {"plus", "object:property-change:accessible-name", "image", "Interpolationskurve durch 6 Knoten",
       "hinzugef\xC3\xBCgt und ausgew\xC3\xA4hlt, jetzt 6 Knoten."},
      {"i", "object:property-change:accessible-description", "image", "Sichtbar ist x von -5 bis 5",
       "6 Knoten von links nach rechts"},
      {"Delete", "object:property-change:accessible-name", "image", "Interpolationskurve durch 5 Knoten",
       "gel\xC3\xB6scht, jetzt 5 Knoten."},
      {"9", "object:property-change:accessible-description", "image", "Kein Knoten 9: es gibt nur 5 Knoten.",
       "Kein Knoten 9"},
      {"0", "object:state-changed:focused", "push button", "rechne", "5 Knoten von links nach rechts"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.key);
    const std::size_t from = m_client->Events().size();
    m_session->Key(step.key);
    EXPECT_TRUE(WaitForEvent(from, step.type, step.role, step.said,
                             std::string(step.type).find("state-changed") != std::string::npos ? 1 : -1));
    std::string description;
    EXPECT_TRUE(m_client->WaitUntil(
        [&] {
          description = AtspiClient::Description(plot.get());
          return description.find(step.description) != std::string::npos;
        },
        kPatience))
        << description;
  }
}

// The box "Knoten und Polynom" as a screen reader reads it: a dialog with its
// texts as labels and its buttons; "Kopieren" changes the status line's name,
// which the screen reader hears (the text depends on whether the desktop
// has a clipboard).
TEST_F(AtspiTest, ThePolynomBoxReadsItsTextsAndTellsWhatKopierenDid) {
  const AtspiClient::Object app = StartAndFind();
  ASSERT_TRUE(app);
  ExpectOutline(app.get(), MainWindow(true));
  m_session->Key("r");
  m_session->Key("p");
  std::string expected = "dialog Knoten und Polynom [active]\n";
  for (const PolynomBoxText& text : DefaultPolynomBox("\n")) {
    expected += "  label" + (text.text.empty() ? "" : " " + text.text) + "\n";
  }
  expected += "  push button OK [focused] [default]\n  push button Kopieren\n";
  std::string outline;
  m_client->WaitUntil(
      [&] {
        const AtspiClient::Object box = AtspiClient::Find(app.get(), "dialog", PolykurvSession::kPolynomTitle);
        outline = box ? AtspiClient::Outline(box.get()) : "";
        return outline == expected;
      },
      kPatience);
  EXPECT_EQ(outline, expected);

  const std::optional<Window> box = m_session->WaitForWindow(PolykurvSession::kPolynomTitle, kPatience);
  ASSERT_TRUE(box.has_value());
  const std::size_t from = m_client->Events().size();
  m_session->Key("k");
  EXPECT_TRUE(WaitForEvent(from, "object:property-change:accessible-name", "label", "kopiert"));
  m_session->Key("Escape");
  EXPECT_TRUE(m_session->WaitForWindowGone(*box, kPatience));
}

// The desktop restarts its accessibility services (the bus's launcher, the
// bus and its registry killed and started again): a screen reader started
// afterwards finds the program on the new bus, and hears its edits.
TEST_F(AtspiTest, ARestartedAccessibilityBusFindsTheProgramAgain) {
  Start(false);
  ASSERT_TRUE(WaitFor([&] { return m_bus->AccessibleApplications() > 0; }, kPatience))
      << "the program never joined the first accessibility bus";
  m_bus->RestartAccessibility();

  m_client = std::make_unique<AtspiClient>(*m_bus);
  const AtspiClient::Object app = m_client->WaitForApplication(PolykurvSession::kTitle, kPatience);
  ASSERT_TRUE(app) << "no application \"Polykurv\" on the restarted accessibility bus";
  ExpectOutline(app.get(), MainWindow(true));
  const std::size_t from = m_client->Events().size();
  m_session->Key("r");
  EXPECT_TRUE(WaitForEvent(from, "object:property-change:accessible-description", "image", "5 Knoten"));
}

}  // namespace
