#include "app_identifier.hpp"

#include <algorithm>
#include <ranges>
#include <variant>
#include <vector>

#include "url/url.hpp"

namespace tolvane::tools {
namespace {

bool is_label_character(char c) {
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
}

bool is_usable_label(std::string_view label) {
  return !label.empty() && std::ranges::all_of(label, is_label_character);
}

}  // namespace

std::string app_identifier_for(std::string_view address) {
  const auto parsed = url::parse(address);
  if (!parsed) return std::string(fallback_app_identifier);
  const auto host = parsed->host();
  const auto* domain = host ? std::get_if<url::Domain>(&*host) : nullptr;
  if (domain == nullptr) return std::string(fallback_app_identifier);

  std::string_view name = domain->name;
  // "example.com." names the same host as "example.com".
  if (name.ends_with('.')) name.remove_suffix(1);
  std::vector<std::string_view> labels;
  for (const auto label : std::views::split(name, '.')) labels.emplace_back(label);
  if (labels.empty() || !std::ranges::all_of(labels, is_usable_label)) {
    return std::string(fallback_app_identifier);
  }

  std::string identifier;
  for (const std::string_view label : labels | std::views::reverse) {
    if (!identifier.empty()) identifier += '.';
    identifier += label;
  }
  return identifier;
}

}  // namespace tolvane::tools
