// libFuzzer target for the reading of bridge messages, the text any page or frame can post.
// Besides crashes and sanitizer reports (a stack overflow among them) it checks that a message
// read as a request is JSON within the size and depth limits, that a refusal names its reason,
// and that what was read can be written out again.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "shell/bridge/bridge_request.hpp"

namespace {

[[noreturn]] void fail(const char* what, std::string_view input) {
  std::fprintf(stderr, "%s\ninput: %.*s\n", what, static_cast<int>(input.size()), input.data());
  std::abort();
}

std::size_t depth_of(const nlohmann::json& value) {
  std::size_t deepest = 0;
  std::vector<std::pair<const nlohmann::json*, std::size_t>> pending{{&value, 1}};
  while (!pending.empty()) {
    const auto [current, depth] = pending.back();
    pending.pop_back();
    if (!current->is_structured()) continue;
    deepest = std::max(deepest, depth);
    for (const auto& item : *current) pending.emplace_back(&item, depth + 1);
  }
  return deepest;
}

const shell::RequestSource source{.page_url = "https://app.example/",
                                  .is_local_page = false,
                                  .window_label = "main",
                                  .view_label = "main"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view message(reinterpret_cast<const char*>(data), size);
  const auto request = shell::parse_bridge_message(message, source);
  if (!request) return 0;
  if (request->refusal) {
    if (!request->refusal->starts_with("request refused: "))
      fail("refusal without reason", message);
    return 0;
  }
  if (size > shell::max_message_bytes) fail("an over-long message was read", message);
  if (!nlohmann::json::accept(message))
    fail("a request was read from text that is not JSON", message);
  // The arguments sit one level below the message's own object.
  if (depth_of(request->args) + 1 > shell::max_message_depth) fail("too deep a request", message);
  const auto answer = shell::serialize_answer(shell::Answer::resolved(request->args));
  if (!nlohmann::json::accept(answer)) fail("an answer that is not JSON", message);
  return 0;
}
