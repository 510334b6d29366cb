#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace shell {

// Header names compare without regard to ASCII case, as in HTTP.
struct HeaderNameLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const noexcept;
};
using RequestHeaders = std::map<std::string, std::string, HeaderNameLess>;

// Where a page message came from; the bridge glue fills it in from the browser view.
struct RequestSource {
  std::string page_url;  // the top-level document's address
  bool is_local_page = false;
  std::string window_label;
  std::string view_label;
};

// The largest message the bridge reads; a real request is a few kilobytes.
inline constexpr std::size_t max_message_bytes = 4 * 1024 * 1024;
// The deepest nesting of a message, counting its own object, that the bridge reads; deeper data
// could exhaust the stack of whatever walks the arguments.
inline constexpr std::size_t max_message_depth = 512;

// One host-command request of a page.
struct BridgeRequest {
  std::string key;
  std::string command;  // as sent
  nlohmann::json args = nlohmann::json::object();
  RequestHeaders headers;
  std::string page_url;
  bool is_local_page = false;
  std::string window_label;
  std::string view_label;
  // Set when the message could not be read whole (too large, too deep, a lone surrogate): the
  // request is then refused with this text once its key has been checked, and `command`, `args`
  // and `headers` may be empty.
  std::optional<std::string> refusal;
};

// The answer to a request: a resolved value, or a rejection carrying the error text.
struct Answer {
  bool ok = false;
  nlohmann::json value;

  static Answer resolved(nlohmann::json value) { return {true, std::move(value)}; }
  static Answer rejected(std::string message) { return {false, std::move(message)}; }
  friend bool operator==(const Answer&, const Answer&) = default;
};

// Reads a page message, the JSON text {"key", "command", "args", "headers"} the bridge script
// posts. Absent when the text is not such a message: malformed messages get no answer. A message
// over max_message_bytes (of which only the first 64 KiB are read), nested deeper than
// max_message_depth or holding a lone surrogate whose key could still be read gives a request that
// carries its refusal. Neither the size nor the depth of `message` can exhaust memory or the stack.
std::optional<BridgeRequest> parse_bridge_message(std::string_view message,
                                                  const RequestSource& source);

// The text the bridge script receives as its reply: {"ok": bool, "value": value}.
std::string serialize_answer(const Answer& answer);

}  // namespace shell
