#pragma once

#include <atspi/atspi.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class SessionBus;

// A screen reader's view of the desktop, through libatspi in the test's own
// process: the accessible tree as AT-SPI reads it, and the events the
// programs send.  While it waits, it serves its bus connection, as a screen
// reader's main loop does.  One client a process: libatspi keeps one bus.
class AtspiClient {
 public:
  struct Event {
    std::string type;  // "object:state-changed:focused"
    std::string role;  // of the source: "push button"
    std::string name;  // of the source
    std::string text;  // the event's text, if it carries one (a new description)
    int detail1 = 0;
  };
  struct Unref {
    void operator()(gpointer object) const { g_object_unref(object); }
  };
  using Object = std::unique_ptr<AtspiAccessible, Unref>;

  explicit AtspiClient(const SessionBus& bus);
  ~AtspiClient();
  AtspiClient(const AtspiClient&) = delete;
  AtspiClient& operator=(const AtspiClient&) = delete;

  // The application called `name` on the desktop, once it is there.
  Object WaitForApplication(const std::string& name, std::chrono::milliseconds timeout);
  // One line a node, children indented: role, name and the states
  // [focused], [active], [default].
  static std::string Outline(AtspiAccessible* node, int depth = 0);
  // The first node of `role` below `node` (depth first), or null.
  static Object Find(AtspiAccessible* node, const std::string& role);
  // The same for the first node of `role` called `name`.
  static Object Find(AtspiAccessible* node, const std::string& role, const std::string& name);
  static std::string Description(AtspiAccessible* node);

  // Waits until `condition` holds, serving the bus.
  bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout);
  // The events received so far.
  [[nodiscard]] const std::vector<Event>& Events() const { return m_events; }
  // Waits for an event from the `from`th on that `match`es.
  bool WaitForEvent(std::size_t from, const std::function<bool(const Event&)>& match,
                    std::chrono::milliseconds timeout);

 private:
  static void Received(AtspiEvent* event, void* data);
  static Object FindMatching(AtspiAccessible* node, const std::string& role, const std::optional<std::string>& name);

  AtspiEventListener* m_listener = nullptr;
  std::vector<Event> m_events;
};
