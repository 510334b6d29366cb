#include "shell/gtk/application_state.hpp"

#include <cstdlib>

#include "shell/core/engine_setup.hpp"

namespace shell {
namespace {

bool automation_word_set(std::string_view word) {
  const char* value = std::getenv(std::string(automation_variable).c_str());
  return value != nullptr && automation_has(value, word);
}

}  // namespace

ApplicationState::ApplicationState(ApplicationContext context_, AppHandlers handlers_,
                                   bool engine_found_, std::string bridge_key)
    : context(std::move(context_)),
      handlers(std::move(handlers_)),
      engine_found(engine_found_),
      engine_options(engine_options_from(default_browser_arguments)),
      mock_capture(automation_word_set(mock_capture_word)),
      requests(std::move(bridge_key), commands, context.access_authority, authority_lock) {}

}  // namespace shell
