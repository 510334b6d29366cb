// The lock is an flock on a file in the profile folder, which the system releases however the
// process ends, so no stale lock outlives a crash. The hand-over is a Unix socket beside it: a
// later start connects, the first instance brings its windows to the front and answers one byte.
#include "shell/gtk/single_instance.hpp"

#include <fcntl.h>
#include <glib-unix.h>
#include <gtk/gtk.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "shell/types/system_error.hpp"

namespace shell {
namespace {

constexpr const char* lock_file_name = "instance.lock";
constexpr const char* socket_file_name = "instance.socket";
// How long a later start waits for the running instance to answer.
constexpr int hand_over_timeout_ms = 5000;
constexpr char hand_over_done = '1';

// A descriptor closed when it goes out of scope unless released.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

// The socket's address, reached through an open descriptor of the folder: a socket path must fit
// in about a hundred bytes, and a profile folder's path need not.
std::optional<sockaddr_un> socket_address(int folder_fd) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::string path = "/proc/self/fd/" + std::to_string(folder_fd) + "/" + socket_file_name;
  if (path.size() >= sizeof(address.sun_path)) return std::nullopt;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return address;
}

void bring_windows_to_front() {
  GList* windows = gtk_window_list_toplevels();
  for (GList* item = windows; item != nullptr; item = item->next) {
    auto* window = GTK_WINDOW(item->data);
    if (gtk_window_get_window_type(window) == GTK_WINDOW_TOPLEVEL &&
        gtk_widget_get_visible(GTK_WIDGET(window))) {
      gtk_window_present(window);
    }
  }
  g_list_free(windows);
}

gboolean on_later_start(gint listener, GIOCondition, gpointer) {
  Descriptor connection(accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
  if (connection.get() < 0) return G_SOURCE_CONTINUE;
  bring_windows_to_front();
  // The later start only waits for this byte; a peer that went away loses nothing.
  [[maybe_unused]] ssize_t written = send(connection.get(), &hand_over_done, 1, MSG_NOSIGNAL);
  return G_SOURCE_CONTINUE;
}

// Listening is best effort: without it later starts stop with their message instead of handing
// over, and this instance runs on unchanged.
void listen_for_later_starts(int folder_fd) {
  auto address = socket_address(folder_fd);
  if (!address) return;
  // This process holds the lock, so a socket left here belongs to an instance that has ended.
  unlink(address->sun_path);
  Descriptor listener(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (listener.get() < 0) return;
  if (bind(listener.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) != 0) {
    return;
  }
  chmod(address->sun_path, S_IRUSR | S_IWUSR);
  if (listen(listener.get(), 4) != 0) return;
  g_unix_fd_add(listener.release(), G_IO_IN, on_later_start, nullptr);
}

bool hand_over(int folder_fd) {
  auto address = socket_address(folder_fd);
  if (!address) return false;
  Descriptor connection(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (connection.get() < 0) return false;
  if (connect(connection.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) !=
      0) {
    return false;
  }
  pollfd answer{.fd = connection.get(), .events = POLLIN, .revents = 0};
  int ready;
  do {
    ready = poll(&answer, 1, hand_over_timeout_ms);
  } while (ready < 0 && errno == EINTR);
  char byte = 0;
  return ready == 1 && recv(connection.get(), &byte, 1, 0) == 1 && byte == hand_over_done;
}

Error in_use_error(const std::filesystem::path& folder) {
  return Error{"the profile folder " + folder.string() +
               " is in use by another running instance, which could not be reached; "
               "close that instance and start again"};
}

}  // namespace

std::expected<void, Error> ProfileInstance::claim(const std::filesystem::path& folder) {
  if (claimed_) return {};
  Descriptor folder_fd(open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (folder_fd.get() < 0) {
    return std::unexpected(Error{"cannot open the profile folder " + folder.string() + ": " +
                                 SystemError{errno}.message()});
  }
  Descriptor lock(
      openat(folder_fd.get(), lock_file_name, O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR));
  if (lock.get() < 0) {
    return std::unexpected(Error{"cannot open the lock file in the profile folder " +
                                 folder.string() + ": " + SystemError{errno}.message()});
  }
  int locked;
  do {
    locked = flock(lock.get(), LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    if (errno != EWOULDBLOCK) {
      return std::unexpected(Error{"cannot lock the profile folder " + folder.string() + ": " +
                                   SystemError{errno}.message()});
    }
    if (!hand_over(folder_fd.get())) return std::unexpected(in_use_error(folder));
    // The running instance has the user's attention now; this start has nothing left to do.
    std::fflush(nullptr);
    std::_Exit(0);
  }
  // Both stay open until the process ends: the lock with its descriptor, the folder for the
  // socket's address.
  lock.release();
  listen_for_later_starts(folder_fd.release());
  claimed_ = folder;
  return {};
}

}  // namespace shell
