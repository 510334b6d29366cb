#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <mutex>
#include <string>

#include "shell/bridge/channel_data_store.hpp"
#include "shell/bridge/command_registry.hpp"
#include "shell/bridge/request_handler.hpp"
#include "shell/core/app.hpp"
#include "shell/core/engine_setup.hpp"
#include "shell/core/hook_delivery.hpp"
#include "shell/core/registry.hpp"
#include "shell/gtk/single_instance.hpp"
#include "shell/types/application_context.hpp"

namespace shell {

using WindowRegistry = Registry<GtkWindow*, WebKitWebView*>;

// Everything the running application holds. Created once by build_and_run and kept until the
// process ends; only the main thread touches it.
class ApplicationState {
 public:
  ApplicationState(ApplicationContext context, AppHandlers handlers, bool engine_found,
                   std::string bridge_key);
  ApplicationState(const ApplicationState&) = delete;
  ApplicationState& operator=(const ApplicationState&) = delete;

  ApplicationContext context;
  AppHandlers handlers;
  // Whether the engine's helper programs were found when the event loop was created.
  bool engine_found;
  EngineOptions engine_options;
  bool mock_capture;
  WindowRegistry registry;
  ProfileInstance instance;

  ChannelDataStore channels;
  CommandRegistry commands;
  std::mutex authority_lock;
  RequestHandler requests;

  Application application{*this};
  // The status the process ends with once the event loop has ended.
  int exit_code = 0;
};

}  // namespace shell
