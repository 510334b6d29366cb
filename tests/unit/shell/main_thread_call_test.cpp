#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "shell/gtk/main_thread_call.hpp"

namespace shell {
namespace {

// Runs the default main loop on this thread until `body`, started on another thread once the loop
// runs, has finished; a generous bound keeps a broken call from hanging the test.
template <typename Body>
bool run_loop_while(Body body) {
  struct Run {
    Body* body = nullptr;
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    std::thread worker;
    std::atomic<bool> finished = false;
    bool timed_out = false;
  } run;
  run.body = &body;
  g_idle_add(
      [](gpointer data) -> gboolean {
        auto& r = *static_cast<Run*>(data);
        r.worker = std::thread([&r] {
          (*r.body)();
          r.finished = true;
          g_main_loop_quit(r.loop);
        });
        return G_SOURCE_REMOVE;
      },
      &run);
  guint bound = g_timeout_add_seconds(
      30,
      [](gpointer data) -> gboolean {
        auto& r = *static_cast<Run*>(data);
        r.timed_out = true;
        g_main_loop_quit(r.loop);
        return G_SOURCE_REMOVE;
      },
      &run);
  g_main_loop_run(run.loop);
  if (!run.timed_out) g_source_remove(bound);
  if (!run.finished) {
    run.worker.detach();  // stuck in the call under test; the failure ends the test process
    return false;
  }
  run.worker.join();
  g_main_loop_unref(run.loop);
  return true;
}

TEST(MainThreadCall, WorkFromAnotherThreadRunsOnTheLoopsThread) {
  std::thread::id loop_thread = std::this_thread::get_id();
  std::thread::id ran_on;
  int result = 0;
  ASSERT_TRUE(run_loop_while([&] {
    result = call_on_main_thread([&] {
      ran_on = std::this_thread::get_id();
      return 42;
    });
  }));
  EXPECT_EQ(ran_on, loop_thread);
  EXPECT_EQ(result, 42);
}

TEST(MainThreadCall, OnTheLoopsThreadWorkRunsAtOnce) {
  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  struct Seen {
    GMainLoop* loop = nullptr;
    bool ran_inside = false;
  } seen;
  seen.loop = loop;
  g_idle_add(
      [](gpointer data) -> gboolean {
        auto& s = *static_cast<Seen*>(data);
        bool ran = false;
        call_on_main_thread([&] { ran = true; });
        s.ran_inside = ran;
        g_main_loop_quit(s.loop);
        return G_SOURCE_REMOVE;
      },
      &seen);
  g_main_loop_run(loop);
  g_main_loop_unref(loop);
  EXPECT_TRUE(seen.ran_inside);
}

}  // namespace
}  // namespace shell
