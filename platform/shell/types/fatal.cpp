#include "shell/types/fatal.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace shell {
namespace {

// The whole report goes out in one write so that reports of two threads cannot interleave;
// only a short write (a full pipe) or an interrupted call makes it take more.
void write_all_to_stderr(std::string_view bytes) {
  constexpr int max_interruptions = 64;
  int interruptions = 0;
  while (!bytes.empty()) {
    const ssize_t written = ::write(STDERR_FILENO, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
    } else if (written < 0 && errno == EINTR && ++interruptions < max_interruptions) {
      continue;
    } else {
      return;
    }
  }
}

}  // namespace

void fatal_error(std::string_view text, std::source_location where) {
  std::string report;
  report += "\nthread '";
  report += current_thread_name();
  report += "' failed at ";
  report += where.file_name();
  report += ':';
  report += std::to_string(where.line());
  report += ':';
  report += std::to_string(where.column());
  report += ":\n";
  report += text;
  report += '\n';
  write_all_to_stderr(report);
  std::_Exit(fatal_exit_status);
}

}  // namespace shell
