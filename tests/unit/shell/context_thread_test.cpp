#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "child_process.hpp"
#include "lib.hpp"
#include "shell/types/thread.hpp"

namespace {

// Ends the child at the first thread the program starts, telling what it asked for.
void report_and_end(std::string_view name, std::size_t stack_size) {
  std::printf("%.*s %zu\n", static_cast<int>(name.size()), name.data(), stack_size);
  std::fflush(stdout);
  std::_Exit(0);
}

TEST(ContextThread, IsTheProgramsFirstThreadAndAsksForAnEightMebibyteStack) {
  const auto outcome = tolvane::test::run_in_child([] {
    shell::observe_thread_spawns(report_and_end);
    tolvane::run_shell();
  });
  EXPECT_TRUE(outcome.exited);
  EXPECT_EQ(outcome.exit_status, 0);
  EXPECT_EQ(outcome.standard_output, "generated-context-builder 8388608\n");
  EXPECT_EQ(outcome.standard_error, "");
}

}  // namespace
