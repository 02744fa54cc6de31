/*
 * Takes the toolkit's place behind ATK's AtkUtil class: Install points its class functions at the
 * file-local functions, which return the root object, the name FLTK and its version, and turn the
 * bridge's requests for event listeners into GLib emission hooks. Each listener added gets the
 * next number from a counter, which names it for removal and which ListenersAdded reports.
 */
#include "AtkRoot.h"

#include <FL/Enumerations.H>

#include <map>
#include <string>
#include <utility>

namespace fw {

namespace {

AtkObject* g_root = nullptr;
// Never goes down: ids are not reused, and removing a listener leaves the count as it is.
unsigned g_listenersAdded = 0;

struct Listener {
  guint signal = 0;
  gulong hook = 0;
};

std::map<guint, Listener>& Listeners() {
  static std::map<guint, Listener> listeners;
  return listeners;
}

AtkObject* Root() { return g_root; }

const gchar* ToolkitName() { return "FLTK"; }

const gchar* ToolkitVersion() {
  static const std::string version = std::to_string(FL_MAJOR_VERSION) + "." + std::to_string(FL_MINOR_VERSION) + "." +
                                     std::to_string(FL_PATCH_VERSION);
  return version.c_str();
}

// "Gtk:AtkObject:state-change" or "Atk:AtkWindow:activate": the toolkit's
// name before the type's is not checked, as ATK's own toolkits do not.
guint AddListener(GSignalEmissionHook hook, const gchar* eventType) {
  const std::string name = eventType != nullptr ? eventType : "";
  const std::size_t first = name.find(':');
  const std::size_t second = first == std::string::npos ? std::string::npos : name.find(':', first + 1);
  // A name with fewer than two colons names no type and signal; 0 tells the caller that no
  // listener was added.
  if (second == std::string::npos) {
    return 0;
  }
  const std::size_t third = name.find(':', second + 1);
  const std::string typeName = name.substr(first + 1, second - first - 1);
  const std::string signalName =
      name.substr(second + 1, third == std::string::npos ? std::string::npos : third - second - 1);
  const GType type = g_type_from_name(typeName.c_str());
  if (type == 0) {
    return 0;
  }
  // An interface's signals exist once its default vtable does.
  gpointer interface = G_TYPE_IS_INTERFACE(type) ? g_type_default_interface_ref(type) : nullptr;
  const guint signal = g_signal_lookup(signalName.c_str(), type);
  if (interface != nullptr) {
    g_type_default_interface_unref(interface);
  }
  if (signal == 0) {
    return 0;
  }
  // A fourth part is the signal's detail; without one, the hook hears every detail.
  const GQuark detail = third == std::string::npos ? 0 : g_quark_from_string(name.substr(third + 1).c_str());
  const gulong hookId = g_signal_add_emission_hook(signal, detail, hook, nullptr, nullptr);
  // Ids start at 1, so 0 stays free to mean failure.
  Listeners()[++g_listenersAdded] = Listener{signal, hookId};
  return g_listenersAdded;
}

void RemoveListener(guint id) {
  const auto found = Listeners().find(id);
  if (found != Listeners().end()) {
    g_signal_remove_emission_hook(found->second.signal, found->second.hook);
    Listeners().erase(found);
  }
}

}  // namespace

unsigned AtkRoot::ListenersAdded() { return g_listenersAdded; }

void AtkRoot::Install(AtkObject* root) {
  g_root = root;
  // Patched before the bridge starts, so every call that ATK makes through AtkUtil reaches the
  // functions above.
  auto* util = static_cast<AtkUtilClass*>(g_type_class_ref(ATK_TYPE_UTIL));
  util->get_root = &Root;
  util->get_toolkit_name = &ToolkitName;
  util->get_toolkit_version = &ToolkitVersion;
  util->add_global_event_listener = &AddListener;
  util->remove_global_event_listener = &RemoveListener;
  // The class stays referenced for the process: ATK reads it on every call.
}

}  // namespace fw
