/*
 * Runs a private session bus for the tests and answers questions about the accessibility services
 * reached through it. The constructor makes a scratch directory, starts `dbus-daemon` on a socket
 * inside it and waits for that socket; `Environment()` then gives a child the variables that point
 * it at this bus and this directory. `Connection` is a short-lived, registered private connection
 * that makes blocking calls. The accessibility methods all begin with the launcher's `GetAddress`
 * and then ask either the session bus or the accessibility bus; `RestartAccessibility` kills the
 * launcher with its descendants and waits until the session bus has let its name go.
 */
#include "SessionBus.h"

#include <dbus/dbus.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

SessionBus::SessionBus() {
  std::string pattern = (std::filesystem::temp_directory_path() / "polykurv-bus-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot make a scratch directory for the session bus");
  }
  m_dir = pattern;
  std::filesystem::create_directories(m_dir / "run");
  // The XDG base-directory rules want the runtime directory to be accessible only by its owner.
  chmod((m_dir / "run").c_str(), 0700);
  const std::filesystem::path socket = m_dir / "bus";
  m_address = "unix:path=" + socket.string();
  ChildProcess::Options options;
  options.environment = Environment();
  // Its services show nothing on any X display.
  options.environment["DISPLAY"] = std::nullopt;
  options.outputFile = (m_dir / "dbus.log").string();
  m_daemon = std::make_unique<ChildProcess>(
      std::vector<std::string>{"dbus-daemon", "--session", "--nofork", "--address=" + m_address}, options);
  // Polls every 10 ms for up to 10 s; a daemon that exits before its socket appears throws at once
  // instead of waiting out the deadline.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!std::filesystem::exists(socket)) {
    if (!m_daemon->Running() || std::chrono::steady_clock::now() > deadline) {
      throw std::runtime_error("the session bus did not start");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

SessionBus::~SessionBus() {
  // The daemon goes first because its socket and its log lie in the directory removed next; the
  // error code keeps the destructor from throwing.
  m_daemon.reset();
  std::error_code ignored;
  std::filesystem::remove_all(m_dir, ignored);
}

std::map<std::string, std::optional<std::string>> SessionBus::Environment() const {
  // HOME and the XDG directories all lie inside the scratch directory, so a child finds no
  // settings or caches of the user running the tests. The two accessibility variables are given no
  // value, as DISPLAY is for the daemon below.
  return {{"DBUS_SESSION_BUS_ADDRESS", m_address},       {"HOME", m_dir.string()},
          {"XDG_RUNTIME_DIR", (m_dir / "run").string()}, {"XDG_CONFIG_HOME", (m_dir / "config").string()},
          {"XDG_DATA_HOME", (m_dir / "data").string()},  {"XDG_CACHE_HOME", (m_dir / "cache").string()},
          {"AT_SPI_BUS_ADDRESS", std::nullopt},          {"NO_AT_BRIDGE", std::nullopt}};
}

namespace {

// How long each blocking call waits for its reply before `Call` throws.
constexpr int kCallTimeoutMs = 10000;

// A private connection of the test's own to a live bus.
class Connection {
 public:
  explicit Connection(const std::string& address) {
    DBusError error;
    dbus_error_init(&error);
    // A connection must register with the bus before it can make calls; on failure the message is
    // copied out before the error is freed.
    m_connection = dbus_connection_open_private(address.c_str(), &error);
    if (m_connection == nullptr || !dbus_bus_register(m_connection, &error)) {
      const std::string message = error.message != nullptr ? error.message : "";
      dbus_error_free(&error);
      if (m_connection != nullptr) {
        Close();
      }
      throw std::runtime_error("cannot connect to " + address + ": " + message);
    }
  }
  ~Connection() { Close(); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // The reply to a method call with at most one string argument.
  DBusMessage* Call(const char* destination, const char* path, const char* interface, const char* member,
                    const char* argument = nullptr) {
    // The caller owns the returned reply and must unref it. A missing reply, from a timeout or an
    // error, throws with the member's name in front.
    DBusMessage* message = dbus_message_new_method_call(destination, path, interface, member);
    if (argument != nullptr) {
      dbus_message_append_args(message, DBUS_TYPE_STRING, &argument, DBUS_TYPE_INVALID);
    }
    DBusError error;
    dbus_error_init(&error);
    DBusMessage* reply = dbus_connection_send_with_reply_and_block(m_connection, message, kCallTimeoutMs, &error);
    dbus_message_unref(message);
    if (reply == nullptr) {
      const std::string text = std::string(member) + ": " + (error.message != nullptr ? error.message : "");
      dbus_error_free(&error);
      throw std::runtime_error(text);
    }
    return reply;
  }

  bool HasOwner(const char* name) {
    DBusMessage* reply = Call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS, "NameHasOwner", name);
    dbus_bool_t owned = FALSE;
    // An unparsable reply leaves `owned` FALSE, so the name counts as unowned.
    dbus_message_get_args(reply, nullptr, DBUS_TYPE_BOOLEAN, &owned, DBUS_TYPE_INVALID);
    dbus_message_unref(reply);
    return owned != FALSE;
  }

  pid_t OwnerPid(const char* name) {
    DBusMessage* reply =
        Call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS, "GetConnectionUnixProcessID", name);
    // An unparsable reply gives pid 0.
    dbus_uint32_t pid = 0;
    dbus_message_get_args(reply, nullptr, DBUS_TYPE_UINT32, &pid, DBUS_TYPE_INVALID);
    dbus_message_unref(reply);
    return static_cast<pid_t>(pid);
  }

 private:
  void Close() {
    // libdbus requires a private connection to be closed before its last reference is dropped.
    dbus_connection_close(m_connection);
    dbus_connection_unref(m_connection);
  }

  DBusConnection* m_connection = nullptr;
};

// The processes below `parent`, from /proc.
std::vector<pid_t> Descendants(pid_t parent) {
  // Maps each ppid to its children in one pass over /proc, then walks that map depth first from
  // `parent`; entries that vanish mid-scan are skipped.
  std::map<pid_t, std::vector<pid_t>> children;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) {
      continue;
    }
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) {
      continue;
    }
    // pid (comm) state ppid ...: the name may hold spaces and parentheses.
    std::istringstream rest(line.substr(line.rfind(')') + 1));
    char state = 0;
    pid_t ppid = 0;
    rest >> state >> ppid;
    children[ppid].push_back(static_cast<pid_t>(std::stoi(name)));
  }
  std::vector<pid_t> found;
  std::vector<pid_t> open{parent};
  while (!open.empty()) {
    const pid_t next = open.back();
    open.pop_back();
    for (const pid_t child : children[next]) {
      found.push_back(child);
      open.push_back(child);
    }
  }
  return found;
}

// Whether the process has ended (gone, or a zombie not yet reaped).
bool Ended(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) {
    return true;
  }
  // The state letter sits two characters after the last ')', past the space.
  return line.substr(line.rfind(')') + 2, 1) == "Z";
}

}  // namespace

std::string SessionBus::AccessibilityAddress() {
  Connection session(m_address);
  DBusMessage* reply = session.Call("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress");
  const char* address = nullptr;
  dbus_message_get_args(reply, nullptr, DBUS_TYPE_STRING, &address, DBUS_TYPE_INVALID);
  std::string result = address != nullptr ? address : "";
  dbus_message_unref(reply);
  return result;
}

pid_t SessionBus::LauncherPid() {
  // Calling the launcher first gives "org.a11y.Bus" an owner; `GetConnectionUnixProcessID` on an
  // unowned name returns an error and `Call` throws.
  AccessibilityAddress();
  return Connection(m_address).OwnerPid("org.a11y.Bus");
}

// The accessibility bus daemon owns the bus's own name, so its pid is that name's owner.
pid_t SessionBus::AccessibilityBusPid() { return Connection(AccessibilityAddress()).OwnerPid(DBUS_SERVICE_DBUS); }

int SessionBus::AccessibleApplications() {
  Connection bus(AccessibilityAddress());
  DBusMessage* reply = bus.Call("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root",
                                "org.a11y.atspi.Accessible", "GetChildren");
  DBusMessageIter iter;
  DBusMessageIter children;
  int count = 0;
  // Counts the elements of the array the registry root returns; a reply that is no array counts 0.
  if (dbus_message_iter_init(reply, &iter) && dbus_message_iter_get_arg_type(&iter) == DBUS_TYPE_ARRAY) {
    for (dbus_message_iter_recurse(&iter, &children); dbus_message_iter_get_arg_type(&children) != DBUS_TYPE_INVALID;
         dbus_message_iter_next(&children)) {
      ++count;
    }
  }
  dbus_message_unref(reply);
  return count;
}

void SessionBus::RestartAccessibility() {
  const pid_t launcher = LauncherPid();
  // The list is taken before any kill, so children left without a parent are still in it.
  std::vector<pid_t> services = Descendants(launcher);
  services.push_back(launcher);
  for (const pid_t pid : services) {
    kill(pid, SIGKILL);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // One 10 s deadline covers this wait and the wait for the name below.
  for (const pid_t pid : services) {
    while (!Ended(pid)) {
      if (std::chrono::steady_clock::now() > deadline) {
        throw std::runtime_error("the accessibility services did not end");
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  // The session bus lets the launcher's name go only once it has seen the
  // launcher's connection close; until then a call goes to the dead one and
  // fails.  Someone may have started the next launcher meanwhile.
  Connection session(m_address);
  // True only while the name is still held by the killed launcher's pid; an unowned name or a new
  // owner ends the wait.
  const auto deadOwner = [&] {
    if (!session.HasOwner("org.a11y.Bus")) {
      return false;
    }
    try {
      return session.OwnerPid("org.a11y.Bus") == launcher;
    } catch (const std::runtime_error&) {
      return false;  // let go between the two questions
    }
  };
  while (deadOwner()) {
    if (std::chrono::steady_clock::now() > deadline) {
      throw std::runtime_error("the session bus kept the dead launcher's name");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Ends with a call to the launcher, which throws if no launcher answers it.
  AccessibilityAddress();
}
