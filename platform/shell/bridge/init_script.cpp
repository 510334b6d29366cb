#include "shell/bridge/init_script.hpp"

#include <algorithm>
#include <array>
#include <span>
#include <utility>

#include <nlohmann/json.hpp>

#include "shell/bridge/bridge_scripts.hpp"

namespace shell {

namespace {

constexpr std::string_view marker = "@@";

// A JSON string literal is a JavaScript string literal: the value cannot end the string early.
// Non-ASCII characters are escaped too, so that U+2028 and U+2029 never end a line.
std::string json_string(std::string_view value) {
  return nlohmann::json(std::string(value))
      .dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
}

// Replaces every @@NAME@@ of `text` in one pass, so substituted values are never read again.
std::string substitute(std::string_view text,
                       std::span<const std::pair<std::string_view, std::string>> values) {
  std::string result;
  result.reserve(text.size());
  while (!text.empty()) {
    const auto start = text.find(marker);
    const auto end = start == std::string_view::npos ? start : text.find(marker, start + 2);
    if (end == std::string_view::npos) break;
    const auto name = text.substr(start + 2, end - start - 2);
    result += text.substr(0, start);
    const auto value =
        std::ranges::find(values, name, &std::pair<std::string_view, std::string>::first);
    if (value == values.end()) {
      result += text.substr(start, end + 2 - start);
    } else {
      result += value->second;
    }
    text.remove_prefix(end + 2);
  }
  result += text;
  return result;
}

}  // namespace

std::string build_init_script(const InitScriptValues& values) {
  const std::array<std::pair<std::string_view, std::string>, 4> substitutions = {{
      {"WINDOW_LABEL", json_string(values.window_label)},
      {"VIEW_LABEL", json_string(values.view_label)},
      {"BRIDGE_KEY", json_string(values.bridge_key)},
      {"HANDLER_NAME", json_string(bridge_message_handler_name)},
  }};
  std::string script(values.prototype_freezing ? prototype_freezing_script : std::string_view{});
  script += substitute(bridge_script_template, substitutions);
  return script;
}

}  // namespace shell
