#include "shell/core/external_scheme.hpp"

#include <array>

#include "shell/local_protocol/local_address.hpp"
#include "url/url.hpp"

namespace shell {
namespace {

constexpr std::array<std::string_view, 7> shown_schemes{"http", "https", "file",      "data",
                                                        "blob", "about", "javascript"};

// Long addresses are cut for the prompt: the scheme and its start say what opens.
constexpr std::size_t shown_address_length = 200;

}  // namespace

bool view_shows_scheme(std::string_view scheme) {
  if (scheme == local_scheme) return true;
  for (std::string_view shown : shown_schemes) {
    if (shown == scheme) return true;
  }
  return false;
}

std::optional<std::string> scheme_of(std::string_view address) {
  auto parsed = url::parse(address);
  if (!parsed) return std::nullopt;
  return std::string(parsed->scheme());
}

std::string external_scheme_prompt_text(std::string_view scheme, std::string_view address) {
  std::string shown(address.substr(0, shown_address_length));
  if (address.size() > shown_address_length) shown += "…";
  return "Open the application for " + std::string(scheme) + ": links?\n" + shown;
}

}  // namespace shell
