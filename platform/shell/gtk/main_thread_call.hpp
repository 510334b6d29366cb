#pragma once

#include <glib.h>

#include <future>
#include <type_traits>
#include <utility>

namespace shell {

// Runs `work` on the thread that runs the event loop and returns its result. On that thread it runs
// at once; from any other thread it is queued to the loop and the caller waits for it, without a
// deadline, so it must not be called from a thread the loop itself waits for.
template <typename Work>
std::invoke_result_t<Work&> call_on_main_thread(Work work) {
  using Result = std::invoke_result_t<Work&>;
  GMainContext* loop = g_main_context_default();
  if (g_main_context_is_owner(loop)) return work();

  struct Call {
    Work& work;
    std::promise<Result> done;
  } call{work, {}};
  std::future<Result> result = call.done.get_future();
  GSource* source = g_idle_source_new();
  g_source_set_callback(
      source,
      [](gpointer data) -> gboolean {
        auto& queued = *static_cast<Call*>(data);
        if constexpr (std::is_void_v<Result>) {
          queued.work();
          queued.done.set_value();
        } else {
          queued.done.set_value(queued.work());
        }
        return G_SOURCE_REMOVE;
      },
      &call, nullptr);
  g_source_attach(source, loop);
  g_source_unref(source);
  return result.get();
}

}  // namespace shell
