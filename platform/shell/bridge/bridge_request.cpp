#include "shell/bridge/bridge_request.hpp"

#include <algorithm>
#include <utility>

#include "shell/bridge/bounded_json.hpp"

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

// The string member `name` of a top-level object.
std::optional<std::string> string_member(nlohmann::json& document, std::string_view name) {
  if (!document.is_object()) return std::nullopt;
  const auto found = document.find(name);
  if (found == document.end() || !found->is_string()) return std::nullopt;
  return std::move(found->get_ref<std::string&>());
}

BridgeRequest request_from(std::string key, const RequestSource& source) {
  return BridgeRequest{.key = std::move(key),
                       .command = {},
                       .args = nlohmann::json::object(),
                       .headers = {},
                       .page_url = source.page_url,
                       .is_local_page = source.is_local_page,
                       .window_label = source.window_label,
                       .view_label = source.view_label,
                       .refusal = std::nullopt};
}

// Where the escape of a lone surrogate starts, given where reading stopped: right after it, after
// the character that follows it, or after the escape that should have completed the pair.
std::optional<std::size_t> surrogate_escape_at(std::string_view message, std::size_t stopped) {
  constexpr std::size_t escape_length = 6;  // \uXXXX
  const auto is_surrogate_escape = [&](std::size_t at) {
    return message.substr(at, 2) == "\\u" && ascii_lower(message[at + 2]) == 'd' &&
           ascii_lower(message[at + 3]) >= '8';
  };
  for (std::size_t back = escape_length; back <= 2 * escape_length && back <= stopped; ++back) {
    if (stopped - back + escape_length <= message.size() && is_surrogate_escape(stopped - back)) {
      return stopped - back;
    }
  }
  return std::nullopt;
}

std::string lone_surrogate_reason(std::string_view message, std::size_t stopped) {
  const auto at = surrogate_escape_at(message, stopped);
  const std::string where =
      at ? ", " + std::string(message.substr(*at, 6)) + " at byte " + std::to_string(*at) : "";
  return "the message holds a lone surrogate" + where + "; its strings must be well-formed Unicode";
}

// A refusal needs the key, to be checked like any request's: without it there is no answer.
std::optional<BridgeRequest> refused(nlohmann::json& partial, const RequestSource& source,
                                     std::string reason) {
  auto key = string_member(partial, "key");
  if (!key) return std::nullopt;
  auto request = request_from(std::move(*key), source);
  if (auto command = string_member(partial, "command")) request.command = std::move(*command);
  request.refusal = "request refused: " + std::move(reason);
  return request;
}

}  // namespace

bool HeaderNameLess::operator()(std::string_view a, std::string_view b) const noexcept {
  return std::ranges::lexicographical_compare(a, b, {}, ascii_lower, ascii_lower);
}

std::optional<BridgeRequest> parse_bridge_message(std::string_view message,
                                                  const RequestSource& source) {
  if (message.size() > max_message_bytes) {
    // Only the beginning is read, for the key that the bridge script writes first.
    constexpr std::size_t key_search_bytes = 64 * 1024;
    auto beginning = read_bounded_json(message.substr(0, key_search_bytes), max_message_depth);
    return refused(
        beginning.document, source,
        "the message is longer than the limit of " + std::to_string(max_message_bytes) + " bytes");
  }
  auto read = read_bounded_json(message, max_message_depth);
  switch (read.fault) {
    case JsonFault::none:
      break;
    case JsonFault::too_deep:
      return refused(
          read.document, source,
          "the message nests deeper than " + std::to_string(max_message_depth) + " levels");
    case JsonFault::lone_surrogate:
      return refused(read.document, source, lone_surrogate_reason(message, read.fault_offset));
    case JsonFault::malformed:
      return std::nullopt;
  }
  auto& json = read.document;
  auto key = string_member(json, "key");
  auto command = string_member(json, "command");
  if (!key || !command) return std::nullopt;
  auto request = request_from(std::move(*key), source);
  request.command = std::move(*command);
  if (const auto args = json.find("args"); args != json.end()) request.args = std::move(*args);
  if (const auto headers = json.find("headers"); headers != json.end()) {
    auto headers_read = read_headers(*headers);
    if (!headers_read) return std::nullopt;
    request.headers = std::move(*headers_read);
  }
  return request;
}

std::string serialize_answer(const Answer& answer) {
  const nlohmann::json reply = {{"ok", answer.ok}, {"value", answer.value}};
  // A text that is not UTF-8 cannot reach the page as it is; it goes with replacement characters.
  return reply.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace shell
