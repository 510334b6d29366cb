#pragma once

#include <functional>
#include <string>

namespace tolvane::test {

// How a child process ended and what it wrote.
struct ChildOutcome {
  bool exited = false;  // ended through exit; otherwise killed by `signal`
  int exit_status = 0;
  int signal = 0;
  std::string standard_output;
  std::string standard_error;
};

// Runs `body` in a child process whose standard output and error are captured; a body that
// returns ends the child with status 0. A child that outlives a generous bound is killed, so a
// hung child fails its test instead of hanging the suite.
ChildOutcome run_in_child(const std::function<void()>& body);

}  // namespace tolvane::test
