/*
 * Connects the test process through libatspi to the test session's accessibility bus and registers
 * one listener whose callback copies each followed event into m_events. Events arrive only while
 * the default GLib main context runs, so WaitUntil drains it before each check, and WaitForEvent
 * and WaitForApplication poll through it. The static readers walk the accessible tree directly,
 * clearing cached values first where a change must show. Object drops its reference with
 * g_object_unref.
 */
#include "AtspiClient.h"

#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "SessionBus.h"

namespace {

using Clock = std::chrono::steady_clock;

// The events a screen reader follows to speak what changes.
const char* const kEvents[] = {"object:state-changed:focused", "object:property-change:accessible-name",
                               "object:property-change:accessible-description", "window:activate"};

// Takes ownership of a string libatspi allocated, frees it and turns null into an empty string.
std::string Take(gchar* text) {
  std::string result = text != nullptr ? text : "";
  g_free(text);
  return result;
}

}  // namespace

AtspiClient::AtspiClient(const SessionBus& bus) {
  // The bus of the test's own session, never the desktop's it may run in.
  for (const auto& [name, value] : bus.Environment()) {
    // A variable the bus marks as absent is removed, so a value inherited from the surrounding
    // desktop cannot lead libatspi elsewhere.
    if (value) {
      setenv(name.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
  }
  // With no display, libatspi cannot take a bus address from an X root window and goes by the
  // variables set above.
  unsetenv("DISPLAY");
  if (atspi_init() < 0) {
    throw std::runtime_error("libatspi could not start");
  }
  // The listener carries this as its user data, which Received casts back; copying is deleted so
  // that pointer stays valid.
  m_listener = atspi_event_listener_new(&AtspiClient::Received, this, nullptr);
  for (const char* type : kEvents) {
    atspi_event_listener_register(m_listener, type, nullptr);
  }
}

AtspiClient::~AtspiClient() {
  for (const char* type : kEvents) {
    atspi_event_listener_deregister(m_listener, type, nullptr);
  }
  g_object_unref(m_listener);
}

void AtspiClient::Received(AtspiEvent* event, void* data) {
  Event received;
  // Everything is copied into owned strings because the event is freed at the end.
  received.type = event->type != nullptr ? event->type : "";
  if (event->source != nullptr) {
    received.role = Take(atspi_accessible_get_role_name(event->source, nullptr));
    received.name = Take(atspi_accessible_get_name(event->source, nullptr));
  }
  // Only string payloads are kept, such as the new text of a description change.
  if (G_VALUE_HOLDS_STRING(&event->any_data)) {
    const gchar* text = g_value_get_string(&event->any_data);
    received.text = text != nullptr ? text : "";
  }
  received.detail1 = event->detail1;
  static_cast<AtspiClient*>(data)->m_events.push_back(received);
  // The callback owns the event it is handed and must free it.
  g_boxed_free(ATSPI_TYPE_EVENT, event);
}

bool AtspiClient::WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (true) {
    // Handles all pending bus traffic without blocking; this is what runs Received.
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    if (condition()) {
      return true;
    }
    // The condition is tested before the deadline, so even a zero timeout gets one check.
    if (Clock::now() > deadline) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

bool AtspiClient::WaitForEvent(std::size_t from, const std::function<bool(const Event&)>& match,
                               std::chrono::milliseconds timeout) {
  return WaitUntil(
      [&] {
        // Callers pass Events().size() taken before a key press, so older events are ignored.
        for (std::size_t i = from; i < m_events.size(); ++i) {
          if (match(m_events[i])) {
            return true;
          }
        }
        return false;
      },
      timeout);
}

AtspiClient::Object AtspiClient::WaitForApplication(const std::string& name, std::chrono::milliseconds timeout) {
  Object found;
  WaitUntil(
      [&] {
        const Object desktop(atspi_get_desktop(0));
        const gint count = atspi_accessible_get_child_count(desktop.get(), nullptr);
        for (gint i = 0; i < count; ++i) {
          Object app(atspi_accessible_get_child_at_index(desktop.get(), i, nullptr));
          // An application only matches once it has children on the bus. On timeout, found stays
          // null.
          if (app && Take(atspi_accessible_get_name(app.get(), nullptr)) == name &&
              atspi_accessible_get_child_count(app.get(), nullptr) > 0) {
            found = std::move(app);
            return true;
          }
        }
        return false;
      },
      timeout);
  return found;
}

std::string AtspiClient::Outline(AtspiAccessible* node, int depth) {
  // Clearing the cache makes names and states reflect the tree as it is now.
  atspi_accessible_clear_cache(node);
  std::string line =
      std::string(static_cast<std::size_t>(depth) * 2, ' ') + Take(atspi_accessible_get_role_name(node, nullptr));
  const std::string name = Take(atspi_accessible_get_name(node, nullptr));
  if (!name.empty()) {
    line += " " + name;
  }
  AtspiStateSet* states = atspi_accessible_get_state_set(node);
  const std::pair<AtspiStateType, const char*> flags[] = {
      {ATSPI_STATE_FOCUSED, " [focused]"}, {ATSPI_STATE_ACTIVE, " [active]"}, {ATSPI_STATE_IS_DEFAULT, " [default]"}};
  // States are appended in this fixed order, e.g. "push button OK [focused] [default]".
  for (const auto& [state, text] : flags) {
    if (atspi_state_set_contains(states, state)) {
      line += text;
    }
  }
  g_object_unref(states);
  std::string outline = line + "\n";
  const gint count = atspi_accessible_get_child_count(node, nullptr);
  for (gint i = 0; i < count; ++i) {
    const Object child(atspi_accessible_get_child_at_index(node, i, nullptr));
    if (child) {
      outline += Outline(child.get(), depth + 1);
    }
  }
  return outline;
}

AtspiClient::Object AtspiClient::Find(AtspiAccessible* node, const std::string& role) {
  return FindMatching(node, role, std::nullopt);
}

AtspiClient::Object AtspiClient::Find(AtspiAccessible* node, const std::string& role, const std::string& name) {
  return FindMatching(node, role, name);
}

AtspiClient::Object AtspiClient::FindMatching(AtspiAccessible* node, const std::string& role,
                                              const std::optional<std::string>& name) {
  // Depth first in child order: the node itself is never tested, and each child's subtree is
  // searched before its next sibling. The name is compared only when one is given.
  const gint count = atspi_accessible_get_child_count(node, nullptr);
  for (gint i = 0; i < count; ++i) {
    Object child(atspi_accessible_get_child_at_index(node, i, nullptr));
    if (!child) {
      continue;
    }
    if (Take(atspi_accessible_get_role_name(child.get(), nullptr)) == role &&
        (!name || Take(atspi_accessible_get_name(child.get(), nullptr)) == *name)) {
      return child;
    }
    if (Object below = FindMatching(child.get(), role, name)) {
      return below;
    }
  }
  return nullptr;
}

std::string AtspiClient::Description(AtspiAccessible* node) {
  // A description changed since the last read is fetched anew.
  atspi_accessible_clear_cache(node);
  return Take(atspi_accessible_get_description(node, nullptr));
}
