#include "child_process.hpp"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace tolvane::test {
namespace {

constexpr auto child_time_limit = std::chrono::seconds(60);

void close_quietly(int descriptor) {
  if (descriptor >= 0) ::close(descriptor);
}

}  // namespace

ChildOutcome run_in_child(const std::function<void()>& body) {
  int output_pipe[2];
  int error_pipe[2];
  if (::pipe(output_pipe) != 0) throw std::runtime_error("pipe failed");
  if (::pipe(error_pipe) != 0) throw std::runtime_error("pipe failed");
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    ::dup2(output_pipe[1], STDOUT_FILENO);
    ::dup2(error_pipe[1], STDERR_FILENO);
    for (int descriptor : {output_pipe[0], output_pipe[1], error_pipe[0], error_pipe[1]}) {
      ::close(descriptor);
    }
    body();
    std::fflush(nullptr);
    ::_exit(0);
  }
  close_quietly(output_pipe[1]);
  close_quietly(error_pipe[1]);

  ChildOutcome outcome;
  std::array<pollfd, 2> streams{{{output_pipe[0], POLLIN, 0}, {error_pipe[0], POLLIN, 0}}};
  std::array<std::string*, 2> sinks{&outcome.standard_output, &outcome.standard_error};
  const auto deadline = std::chrono::steady_clock::now() + child_time_limit;
  int open_streams = 2;
  while (open_streams > 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      ::kill(child, SIGKILL);
      break;
    }
    const int ready = ::poll(streams.data(), streams.size(), static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) continue;
    for (std::size_t i = 0; i < streams.size(); ++i) {
      if (streams[i].fd < 0 || streams[i].revents == 0) continue;
      std::array<char, 4096> buffer;
      const ssize_t got = ::read(streams[i].fd, buffer.data(), buffer.size());
      if (got > 0) {
        sinks[i]->append(buffer.data(), static_cast<std::size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        ::close(streams[i].fd);
        streams[i].fd = -1;
        --open_streams;
      }
    }
  }
  for (const pollfd& stream : streams) close_quietly(stream.fd);

  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  outcome.exited = WIFEXITED(status);
  outcome.exit_status = outcome.exited ? WEXITSTATUS(status) : 0;
  outcome.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  return outcome;
}

}  // namespace tolvane::test
