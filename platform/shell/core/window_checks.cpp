#include "shell/core/window_checks.hpp"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>

#include "shell/local_protocol/local_address.hpp"

namespace shell {
namespace {

bool is_label_character(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '/' || c == ':' || c == '_';
}

bool fits(double edge) {
  return std::isfinite(edge) && edge >= 0.5 && edge < max_window_edge + 0.5;
}

std::string shortest_text(double value) {
  char text[32];
  auto [end, error] = std::to_chars(text, text + sizeof text, value);
  return std::string(text, end);
}

}  // namespace

std::expected<void, Error> check_label(std::string_view label) {
  if (label.empty()) return std::unexpected(Error{"invalid label: a label must not be empty"});
  if (!std::ranges::all_of(label, is_label_character)) {
    return std::unexpected(Error{"invalid label \"" + std::string(label) +
                                 "\": labels may only contain a-z, A-Z, 0-9, -, /, : and _"});
  }
  return {};
}

Error label_in_use_error(std::string_view label) {
  return Error{"a window or browser view labelled \"" + std::string(label) + "\" already exists"};
}

std::expected<void, Error> check_window_address(const url::Url& address,
                                                bool data_addresses_allowed) {
  if (address.scheme() == "data" && !data_addresses_allowed) {
    return std::unexpected(
        Error{"invalid window url: data addresses are not supported without the shell's optional "
              "PANEWAY_DATA_URLS build feature."});
  }
  return {};
}

std::expected<url::Url, Error> config_window_address(std::string_view configured) {
  auto local_root = url::parse(std::string(local_scheme) + "://" + std::string(local_host) + "/");
  if (!local_root) return std::unexpected(Error{"the local protocol's address does not parse"});
  auto local = url::parse(configured, &*local_root);
  if (!local) {
    return std::unexpected(Error{"invalid window url \"" + std::string(configured) +
                                 "\": " + std::string(url::error_name(local.error()))});
  }
  return std::move(*local);
}

std::expected<LogicalSize, Error> logical_size(double width, double height) {
  if (!fits(width) || !fits(height)) {
    return std::unexpected(Error{"invalid inner size " + shortest_text(width) + " x " +
                                 shortest_text(height) + ": each edge must be 1 to " +
                                 std::to_string(max_window_edge) + " logical pixels"});
  }
  return LogicalSize{static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height))};
}

bool icon_is_usable(const IconImage& icon) {
  if (icon.width == 0 || icon.height == 0) return false;
  if (icon.width > INT_MAX / 4 || icon.height > INT_MAX) return false;
  std::uint64_t bytes = std::uint64_t{icon.width} * icon.height * 4;
  return bytes == icon.rgba.size();
}

}  // namespace shell
