#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <source_location>
#include <string>
#include <thread>

#include "child_process.hpp"
#include "shell/types/fatal.hpp"
#include "shell/types/thread.hpp"

namespace {

using tolvane::test::run_in_child;

std::string expected_report(std::string_view thread, const std::source_location& where,
                            std::string_view text) {
  return "\nthread '" + std::string(thread) + "' failed at " + where.file_name() + ":" +
         std::to_string(where.line()) + ":" + std::to_string(where.column()) + ":\n" +
         std::string(text) + "\n";
}

struct ReportCase {
  const char* situation;
  std::string_view text;
  std::string_view thread_in_report;
  // Runs `fail` in the thread situation the case describes.
  std::function<void(const std::function<void()>& fail)> run_on_thread;
};

void on_this_thread(const std::function<void()>& fail) {
  fail();
}

void on_named_thread(const std::function<void()>& fail) {
  auto thread =
      shell::spawn_named_thread("context builder with a long name", 1 << 20, [&fail] { fail(); });
  if (thread) (void)thread->join();
}

void on_plain_thread(const std::function<void()>& fail) {
  std::thread(fail).join();
}

void after_renaming(const std::function<void()>& fail) {
  shell::set_current_thread_name("renamed");
  fail();
}

TEST(FatalReport, NamesTheThreadAndThePlaceAndEndsTheProcess) {
  const ReportCase cases[] = {
      {"main thread", "TOLVANE_APP_URL must be a valid absolute URL: EmptyHost", "main",
       on_this_thread},
      {"named thread, full name kept", "called `Result::unwrap()` on an `Err` value: x",
       "context builder with a long name", on_named_thread},
      {"thread started without a name", "boom", "<unnamed>", on_plain_thread},
      {"thread renamed", "boom", "renamed", after_renaming},
      {"multi-line text", "first line\nsecond line", "main", on_this_thread},
      {"empty text", "", "main", on_this_thread},
  };
  for (const ReportCase& report_case : cases) {
    SCOPED_TRACE(report_case.situation);
    const auto where = std::source_location::current();
    const auto outcome = run_in_child(
        [&] { report_case.run_on_thread([&] { shell::fatal_error(report_case.text, where); }); });
    EXPECT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.exit_status, shell::fatal_exit_status);
    EXPECT_NE(outcome.exit_status, 0);
    EXPECT_EQ(outcome.standard_error,
              expected_report(report_case.thread_in_report, where, report_case.text));
    EXPECT_EQ(outcome.standard_output, "");
  }
}

TEST(FatalReport, PlaceDefaultsToTheCallerWithARepositoryRelativePath) {
  const auto outcome = run_in_child([] { shell::fatal_error("boom"); });
  const int call_line = __LINE__ - 1;
  const std::string expected_start =
      "\nthread 'main' failed at tests/unit/shell_types/fatal_report_test.cpp:" +
      std::to_string(call_line) + ":";
  ASSERT_EQ(outcome.standard_error.substr(0, expected_start.size()), expected_start);
  EXPECT_TRUE(outcome.standard_error.ends_with(":\nboom\n")) << outcome.standard_error;
}

// Writes what ran on the way out; a process ended without clean-up writes nothing.
struct MarksItsDestruction {
  ~MarksItsDestruction() {
    std::fputs("static destructor ran\n", stdout);
    std::fflush(stdout);
  }
};

void end_with_markers(const std::function<void()>& end) {
  std::atexit([] {
    std::fputs("exit handler ran\n", stdout);
    std::fflush(stdout);
  });
  static MarksItsDestruction marker;
  end();
}

TEST(FatalReport, EndsWithoutExitHandlersOrStaticDestructors) {
  const auto fatal = run_in_child([] { end_with_markers([] { shell::fatal_error("boom"); }); });
  EXPECT_TRUE(fatal.exited);
  EXPECT_EQ(fatal.exit_status, shell::fatal_exit_status);
  EXPECT_EQ(fatal.standard_output, "");

  // The markers do show on the ordinary way out, so their absence above means something.
  const auto ordinary = run_in_child([] { end_with_markers([] { std::exit(3); }); });
  EXPECT_EQ(ordinary.exit_status, 3);
  EXPECT_EQ(ordinary.standard_output, "static destructor ran\nexit handler ran\n");
}

}  // namespace
