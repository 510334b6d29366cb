#pragma once

#include <string>
#include <string_view>

namespace shell {

// The name under which pages reach the host: window.webkit.messageHandlers.<name>.
inline constexpr std::string_view bridge_message_handler_name = "paneway";

struct InitScriptValues {
  std::string_view window_label;
  std::string_view view_label;
  std::string_view bridge_key;
  bool prototype_freezing = false;
};

// The script every page receives at document start: the prototype-freezing script when asked
// for (else the empty text), then the bridge script with the values substituted as JSON strings.
std::string build_init_script(const InitScriptValues& values);

}  // namespace shell
