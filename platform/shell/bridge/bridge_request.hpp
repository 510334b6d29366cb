#pragma once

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
// posts. Absent when the text is not such a message: malformed messages get no answer.
std::optional<BridgeRequest> parse_bridge_message(std::string_view message,
                                                  const RequestSource& source);

// The text the bridge script receives as its reply: {"ok": bool, "value": value}.
std::string serialize_answer(const Answer& answer);

}  // namespace shell
