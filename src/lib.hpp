#pragma once

#include <expected>

#include "shell/core/app.hpp"
#include "shell/types/error.hpp"
#include "url/url.hpp"

namespace tolvane {

// What the setup hook holds until the shell calls it.
struct SetupCapture {
  url::Url target_url;
  url::WebOrigin app_origin;
};

// Validates the compiled-in address, builds the application context on its own thread, and runs
// the shell's event loop on the calling thread. The process ends inside it.
[[noreturn]] void run_shell();

// The setup hook: opens the window and browser view "main" on `target_url`.
std::expected<void, shell::Error> open_main_window(SetupCapture capture, shell::Application& app);

// Releases a capture whose hook is discarded without being called.
void release_setup_capture(SetupCapture capture);

}  // namespace tolvane
