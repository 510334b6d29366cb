#include "shell/bridge/bridge_request.hpp"

#include <algorithm>

namespace shell {

namespace {

char ascii_lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::optional<RequestHeaders> read_headers(const nlohmann::json& headers) {
  if (!headers.is_object()) return std::nullopt;
  RequestHeaders result;
  for (const auto& [name, value] : headers.items()) {
    if (!value.is_string()) return std::nullopt;
    result.insert_or_assign(name, value.get<std::string>());
  }
  return result;
}

}  // namespace

bool HeaderNameLess::operator()(std::string_view a, std::string_view b) const noexcept {
  return std::ranges::lexicographical_compare(a, b, {}, ascii_lower, ascii_lower);
}

std::optional<BridgeRequest> parse_bridge_message(std::string_view message,
                                                  const RequestSource& source) {
  const auto json = nlohmann::json::parse(message, nullptr, false);
  if (!json.is_object()) return std::nullopt;
  const auto key = json.find("key");
  const auto command = json.find("command");
  if (key == json.end() || !key->is_string() || command == json.end() || !command->is_string()) {
    return std::nullopt;
  }
  BridgeRequest request{.key = key->get<std::string>(),
                        .command = command->get<std::string>(),
                        .args = nlohmann::json::object(),
                        .headers = {},
                        .page_url = source.page_url,
                        .is_local_page = source.is_local_page,
                        .window_label = source.window_label,
                        .view_label = source.view_label};
  if (const auto args = json.find("args"); args != json.end()) request.args = *args;
  if (const auto headers = json.find("headers"); headers != json.end()) {
    auto read = read_headers(*headers);
    if (!read) return std::nullopt;
    request.headers = std::move(*read);
  }
  return request;
}

std::string serialize_answer(const Answer& answer) {
  const nlohmann::json reply = {{"ok", answer.ok}, {"value", answer.value}};
  // A text that is not UTF-8 cannot reach the page as it is; it goes with replacement characters.
  return reply.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace shell
