// Building and running the application on GTK: the event loop is GTK's main loop on the calling
// thread, and the process ends from inside this file in every case but a failed build.
#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "shell/bridge/bridge_key.hpp"
#include "shell/bridge/core_families.hpp"
#include "shell/core/app.hpp"
#include "shell/core/engine_probe.hpp"
#include "shell/core/window_checks.hpp"
#include "shell/gtk/application_state.hpp"
#include "shell/gtk/session_signals.hpp"
#include "shell/types/fatal.hpp"

namespace shell {
namespace {

[[noreturn]] void end_process(int status) {
  std::fflush(nullptr);
  std::_Exit(status);
}

struct ReadyTask {
  ApplicationState* state;
  std::unique_ptr<SetupHook> setup;
};

void create_configured_windows(ApplicationState& state) {
  for (const WindowConfig& config : state.context.configuration.windows) {
    if (!config.create) continue;
    auto address = config_window_address(config.url);
    if (!address) fatal_error("Failed to setup app: " + address.error().message);
    WindowBuilder builder(state.application, config.label, std::move(*address));
    builder.title(config.title).inner_size(config.width, config.height);
    auto built = std::move(builder).build();
    if (!built) fatal_error("Failed to setup app: " + built.error().message);
  }
}

// The first idle moment of the loop: the application is ready for windows.
gboolean on_ready(gpointer data) {
  std::unique_ptr<ReadyTask> task(static_cast<ReadyTask*>(data));
  ApplicationState& state = *task->state;
  create_configured_windows(state);
  state.context.asset_table->prepare(state.application);
  if (task->setup) {
    auto done = std::move(*task->setup).call(state.application);
    if (!done) {
      fatal_error("Failed to setup app: error encountered during setup hook: " +
                  done.error().message);
    }
  }
  return G_SOURCE_REMOVE;
}

}  // namespace

Error AppBuilder::build_and_run(ApplicationContext context) && {
  if (context.asset_table == nullptr) {
    return Error{"the application context holds no asset table"};
  }
  if (!gtk_init_check(nullptr, nullptr)) {
    return Error{"cannot start the event loop: no display could be opened"};
  }
  // Looked for once, as the loop comes up; windows built later report a missing engine.
  bool engine_found = engine_available(engine_folder(
      std::getenv(std::string(engine_folder_variable).c_str()), PANEWAY_ENGINE_FOLDER));
  auto bridge_key = generate_bridge_key();
  if (!bridge_key) return bridge_key.error();

  auto state = std::make_unique<ApplicationState>(std::move(context), std::move(handlers_),
                                                  engine_found, std::move(*bridge_key));
  if (auto registered = register_core_families(state->commands, state->context, state->channels);
      !registered) {
    return registered.error();
  }

  hand_session_end_to_loop();
  g_idle_add(on_ready, new ReadyTask{state.get(), std::move(setup_)});

  gtk_main();
  // The application is never taken down: nothing of it runs once the loop has ended.
  end_process(state.release()->exit_code);
}

}  // namespace shell
