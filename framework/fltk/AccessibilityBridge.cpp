/*
 * Publishes the program's accessible tree to AT-SPI through the ATK bridge library, loaded at run
 * time. Start takes a first snapshot, installs the application's root object and starts a bus
 * watch that wakes the FLTK loop. Sync then runs on a loop turn: it joins or leaves the bus the
 * watch reports, then publishes. Publish compares a fresh snapshot with the last one and turns
 * each difference into ATK signals. The ATK objects are cached per window and key, made on demand
 * and forgotten when their node goes.
 */
#include "AccessibilityBridge.h"

#include <FL/Fl.H>
#include <dlfcn.h>

#include <cstdlib>
#include <optional>

#include "AtkRoot.h"

namespace fw {

namespace {

// The AT-SPI bridge's library, loaded when a bus is found; its entry points
// are the two of its header (atk-bridge.h).
constexpr const char* kBridgeLibrary = "libatk-bridge-2.0.so.0";

// The variable by which AT-SPI's library takes the bus's address, set
// while the bridge starts and as it was afterwards.
constexpr const char* kAddressVariable = "AT_SPI_BUS_ADDRESS";

// Sets the address variable for its scope, and on destruction restores the earlier value or
// removes the variable; copying is deleted so the restore happens once.
class AddressForBridge {
 public:
  explicit AddressForBridge(const std::string& address) {
    // The value is copied because a later setenv may overwrite the string that getenv returned.
    if (const char* was = std::getenv(kAddressVariable)) {
      m_was = was;
    }
    setenv(kAddressVariable, address.c_str(), 1);
  }
  ~AddressForBridge() {
    if (m_was) {
      setenv(kAddressVariable, m_was->c_str(), 1);
    } else {
      unsetenv(kAddressVariable);
    }
  }
  AddressForBridge(const AddressForBridge&) = delete;
  AddressForBridge& operator=(const AddressForBridge&) = delete;

 private:
  std::optional<std::string> m_was;
};

}  // namespace

AccessibilityBridge::AccessibilityBridge(Snapshot snapshot, ScreenArea screenArea)
    : m_snapshot(std::move(snapshot)), m_screenArea(std::move(screenArea)) {}

std::unique_ptr<AccessibilityBridge> AccessibilityBridge::Start(const std::string& displayName, Snapshot snapshot,
                                                                ScreenArea screenArea) {
  // Kept loaded for the process: the bridge's exit handlers live in it.
  void* library = dlopen(kBridgeLibrary, RTLD_NOW | RTLD_LOCAL);
  // Without the library there is no bridge, and the entry point returns null.
  if (library == nullptr) {
    return nullptr;
  }
  const auto init = reinterpret_cast<Init>(dlsym(library, "atk_bridge_adaptor_init"));
  const auto cleanup = reinterpret_cast<Cleanup>(dlsym(library, "atk_bridge_adaptor_cleanup"));
  if (init == nullptr || cleanup == nullptr) {
    return nullptr;
  }
  std::unique_ptr<AccessibilityBridge> bridge(new AccessibilityBridge(std::move(snapshot), std::move(screenArea)));
  // This first tree is the baseline that the first Publish compares against, so windows already
  // open are not signalled as added.
  bridge->m_tree = bridge->m_snapshot();
  bridge->m_root = GObjectRef<AtkObject>(AtkObjects::NewApplication(*bridge));
  AtkRoot::Install(bridge->m_root.Get());
  bridge->m_init = init;
  bridge->m_cleanup = cleanup;
  // The loop's next turn (Sync) takes what the watch found.
  bridge->m_watch = std::make_unique<AccessibilityBusWatch>(displayName, [] { Fl::awake(); });
  return bridge;
}

void AccessibilityBridge::Join(const std::string& address) {
  // Leaving first means a new address replaces any earlier connection rather than running init on
  // top of it.
  Leave();
  {
    // The bridge finds the bus that answered where AT-SPI's library looks
    // first, and asks neither the session bus nor the root window again.
    // It still connects and says Hello itself, which could block only if
    // the bus stopped answering since a moment ago.
    const AddressForBridge given(address);
    // No command-line arguments are handed to the bridge's init.
    int argc = 0;
    char** argv = nullptr;
    m_joined = m_init(&argc, &argv) == 0;
  }
  // The pump is made at the first successful join and kept across later leaves and joins; each
  // time it calls back, it publishes.
  if (m_joined && !m_pump) {
    m_pump = std::make_unique<GlibPump>([this] { Publish(); });
  }
}

void AccessibilityBridge::Leave() {
  // The bridge sends its farewell without waiting and closes the
  // connection without flushing it, so that a bus that stopped answering
  // cannot hold it.
  if (m_joined) {
    // Cleanup runs only while joined, so leaving twice, or before any join, does nothing.
    m_cleanup();
    m_joined = false;
  }
}

AccessibilityBridge::~AccessibilityBridge() {
  // Stops the watch first, leaves the bus, and drops the pump; then it forgets each cached object
  // and the root before uninstalling the root.
  m_watch.reset();
  Leave();
  m_pump.reset();
  for (auto& [id, object] : m_objects) {
    AtkObjects::Forget(object.Get());
  }
  AtkObjects::Forget(m_root.Get());
  AtkRoot::Install(nullptr);
}

// A null window stands for the application root; otherwise the node comes from the current tree,
// or null once it has gone.
const AccessibleNode* AccessibilityBridge::Node(HWND window, int key) const {
  if (window == nullptr) {
    return &m_tree;
  }
  return AccessibleTree::Find(m_tree, window, key);
}

// A child's parent is its window's object, which the recursive call creates first if needed. The
// window case does not recurse, so it stops there. No object is made for a node absent from the
// current tree.
AtkObject* AccessibilityBridge::ObjectOf(HWND window, int key) {
  if (window == nullptr) {
    return m_root.Get();
  }
  if (const auto found = m_objects.find({window, key}); found != m_objects.end()) {
    return found->second.Get();
  }
  if (Node(window, key) == nullptr) {
    return nullptr;
  }
  AtkObject* object = key == AccessibleChange::kWindow
                          ? AtkObjects::NewWindow(*this, window, m_root.Get())
                          : AtkObjects::NewChild(*this, window, key, ObjectOf(window, AccessibleChange::kWindow));
  // Cached under the window and key, where later calls and Drop find it.
  m_objects.emplace(std::make_pair(window, key), GObjectRef<AtkObject>(object));
  return object;
}

PixelRect AccessibilityBridge::OnScreen(HWND window, const PixelRect& bounds) const {
  return m_screenArea(window, bounds);
}

void AccessibilityBridge::Sync() {
  // Events are handled in order: an answered one joins that address, any other leaves the bus.
  for (const AccessibilityBusWatch::Event& event : m_watch->Take()) {
    if (event.answered) {
      Join(event.address);
    } else {
      Leave();
    }
  }
  // The program's changes go out before the pump turns, so whatever the turn handles sees the
  // current tree.
  Publish();
  if (m_pump) {
    m_pump->Turn();
  }
  // The turn may have brought a screen reader's first listeners.
  Publish();
}

void AccessibilityBridge::Publish() {
  // A signal's listener may ask the model, but never publishes again.
  if (m_publishing) {
    return;
  }
  m_publishing = true;
  // The old tree is kept to look up earlier states, while m_tree already holds the new one for
  // listeners that query during the signals.
  AccessibleNode before = std::exchange(m_tree, m_snapshot());
  for (const AccessibleChange& change : AccessibleTree::Changes(before, m_tree)) {
    Signal(change, before);
  }
  // A changed listener count means a screen reader has started listening, so it is told the
  // current activation and focus.
  if (AtkRoot::ListenersAdded() != m_listenersSeen) {
    m_listenersSeen = AtkRoot::ListenersAdded();
    Reintroduce();
  }
  m_publishing = false;
}

void AccessibilityBridge::Reintroduce() {
  for (const AccessibleNode& window : m_tree.children) {
    if (window.active) {
      Signal({AccessibleChange::Kind::Activated, window.window}, m_tree);
    }
  }
  if (const AccessibleNode* focused = AccessibleTree::Focused(m_tree)) {
    for (const AccessibleNode& window : m_tree.children) {
      // The focused node's key may exist in several windows; only the window whose lookup returns
      // that very node gets the focus signal.
      if (AccessibleTree::Find(m_tree, window.window, focused->key) == focused) {
        Signal({AccessibleChange::Kind::FocusGained, window.window, focused->key}, m_tree);
      }
    }
  }
}

void AccessibilityBridge::Drop(HWND window) {
  // Removes the window's own object and all its children from the cache, forgetting each.
  for (auto it = m_objects.begin(); it != m_objects.end();) {
    if (it->first.first == window) {
      AtkObjects::Forget(it->second.Get());
      it = m_objects.erase(it);
    } else {
      ++it;
    }
  }
}

void AccessibilityBridge::Signal(const AccessibleChange& change, const AccessibleNode& before) {
  using Kind = AccessibleChange::Kind;
  const bool isWindow = change.key == AccessibleChange::kWindow;
  switch (change.kind) {
    case Kind::WindowAdded: {
      AtkObject* window = ObjectOf(change.window, AccessibleChange::kWindow);
      g_signal_emit_by_name(m_root.Get(), "children-changed::add", static_cast<guint>(change.index), window);
      g_signal_emit_by_name(window, "create");
      return;
    }
    case Kind::WindowRemoved: {
      // A window that never had an object gets no removal signals.
      const auto found = m_objects.find({change.window, AccessibleChange::kWindow});
      if (found == m_objects.end()) {
        return;
      }
      // The reference is copied before Drop erases the cache entry, so the defunct, destroy and
      // remove signals still have the object.
      const GObjectRef<AtkObject> window = found->second;
      Drop(change.window);
      atk_object_notify_state_change(window.Get(), ATK_STATE_DEFUNCT, TRUE);
      g_signal_emit_by_name(window.Get(), "destroy");
      g_signal_emit_by_name(m_root.Get(), "children-changed::remove", static_cast<guint>(change.index), window.Get());
      return;
    }
    case Kind::ChildAdded:
      // Both the window's and the child's objects are created here if they do not exist yet.
      g_signal_emit_by_name(ObjectOf(change.window, AccessibleChange::kWindow), "children-changed::add",
                            static_cast<guint>(change.index), ObjectOf(change.window, change.key));
      return;
    case Kind::ChildRemoved: {
      const auto found = m_objects.find({change.window, change.key});
      if (found != m_objects.end()) {
        const GObjectRef<AtkObject> child = found->second;
        m_objects.erase(found);
        AtkObjects::Forget(child.Get());
        g_signal_emit_by_name(ObjectOf(change.window, AccessibleChange::kWindow), "children-changed::remove",
                              static_cast<guint>(change.index), child.Get());
      }
      return;
    }
    default:
      break;
  }
  // For the remaining kinds, nothing is signalled when the node has left the current tree.
  AtkObject* object = ObjectOf(change.window, change.key);
  const AccessibleNode* now = Node(change.window, change.key);
  if (object == nullptr || now == nullptr) {
    return;
  }
  switch (change.kind) {
    case Kind::NameChanged:
      g_object_notify(reinterpret_cast<GObject*>(object), "accessible-name");
      break;
    case Kind::DescriptionChanged:
      g_object_notify(reinterpret_cast<GObject*>(object), "accessible-description");
      break;
    case Kind::BoundsChanged: {
      // The node's bounds are converted to screen coordinates through the screen-area callback.
      const PixelRect area = OnScreen(change.window, now->bounds);
      AtkRectangle rect{area.x, area.y, area.width, area.height};
      g_signal_emit_by_name(object, "bounds-changed", &rect);
      break;
    }
    case Kind::StatesChanged:
      if (const AccessibleNode* was = AccessibleTree::Find(before, change.window, change.key)) {
        // ENABLED and SENSITIVE both follow the one enabled flag. The pairs line up with the state
        // types by index. A state is notified only when its value differs, and only if the node
        // also existed in the old tree.
        const std::pair<bool, bool> states[] = {{was->focusable, now->focusable},
                                                {was->isDefault, now->isDefault},
                                                {was->enabled, now->enabled},
                                                {was->enabled, now->enabled},
                                                {was->modal, now->modal}};
        const AtkStateType types[] = {ATK_STATE_FOCUSABLE, ATK_STATE_DEFAULT, ATK_STATE_ENABLED, ATK_STATE_SENSITIVE,
                                      ATK_STATE_MODAL};
        for (std::size_t i = 0; i < std::size(types); ++i) {
          if (states[i].first != states[i].second) {
            atk_object_notify_state_change(object, types[i], states[i].second ? TRUE : FALSE);
          }
        }
      }
      break;
    case Kind::Activated:
    case Kind::Deactivated:
      // Only a window's activation is signalled; for a child it is ignored.
      if (isWindow) {
        const bool active = change.kind == Kind::Activated;
        atk_object_notify_state_change(object, ATK_STATE_ACTIVE, active ? TRUE : FALSE);
        g_signal_emit_by_name(object, active ? "activate" : "deactivate");
      }
      break;
    case Kind::FocusLost:
      atk_object_notify_state_change(object, ATK_STATE_FOCUSED, FALSE);
      break;
    case Kind::FocusGained:
      atk_object_notify_state_change(object, ATK_STATE_FOCUSED, TRUE);
      // The focus tracker call is deprecated in ATK, so its warning is silenced around it.
      G_GNUC_BEGIN_IGNORE_DEPRECATIONS
      atk_focus_tracker_notify(object);
      G_GNUC_END_IGNORE_DEPRECATIONS
      break;
    default:
      break;
  }
}

}  // namespace fw

// The module's entry point (AccessibilityPublisher::kStartSymbol).
extern "C" __attribute__((visibility("default"))) fw::AccessibilityPublisher* polykurv_accessibility_start(
    Display* display, const fw::AccessibilityPublisher::Snapshot& snapshot,
    const fw::AccessibilityPublisher::ScreenArea& screenArea) {
  // The caller takes ownership of the bridge; null comes back when the library or its entry points
  // are missing.
  return fw::AccessibilityBridge::Start(DisplayString(display), snapshot, screenArea).release();
}
