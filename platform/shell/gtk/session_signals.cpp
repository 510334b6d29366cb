// The end of the session, heard from the first moment the program runs: a session that ends while
// the application starts (the context is built, the display opened, the engine looked for) must
// not look to the system like a program killed by the signal.
#include "shell/gtk/session_signals.hpp"

#include <glib-unix.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace shell {
namespace {

constexpr int session_end_signals[] = {SIGTERM, SIGHUP};

// Nothing of the program has been shown yet, so nothing is left to write: leaving is all there is
// to do, and _exit is safe in a signal handler.
void end_session_while_starting(int) {
  _exit(0);
}

// Runs as the program is loaded, before main and so before any thread of the program exists.
[[gnu::constructor]] void hear_session_end_from_the_start() {
  struct sigaction action {};
  action.sa_handler = end_session_while_starting;
  sigemptyset(&action.sa_mask);
  for (int signal_number : session_end_signals) {
    sigaddset(&action.sa_mask, signal_number);
  }
  for (int signal_number : session_end_signals) {
    sigaction(signal_number, &action, nullptr);
  }
}

// The session is ending: leave at once, as the system expects of a client it is shutting down.
gboolean on_session_end(gpointer) {
  std::fflush(nullptr);
  std::_Exit(0);
}

}  // namespace

void hand_session_end_to_loop() {
  // GLib's own handler replaces the early one in one step, so no signal finds none.
  for (int signal_number : session_end_signals) {
    g_unix_signal_add(signal_number, on_session_end, nullptr);
  }
}

}  // namespace shell
