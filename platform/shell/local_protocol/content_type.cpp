#include "shell/local_protocol/content_type.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace shell {

namespace {

constexpr std::string_view default_content_type = "application/octet-stream";

// Sorted by extension for the binary search below.
constexpr std::array<std::pair<std::string_view, std::string_view>, 28> content_types = {{
    {"avif", "image/avif"},       {"bmp", "image/bmp"},
    {"css", "text/css"},          {"csv", "text/csv"},
    {"gif", "image/gif"},         {"htm", "text/html"},
    {"html", "text/html"},        {"ico", "image/vnd.microsoft.icon"},
    {"jpeg", "image/jpeg"},       {"jpg", "image/jpeg"},
    {"js", "text/javascript"},    {"json", "application/json"},
    {"map", "application/json"},  {"mjs", "text/javascript"},
    {"mp3", "audio/mpeg"},        {"mp4", "video/mp4"},
    {"otf", "font/otf"},          {"pdf", "application/pdf"},
    {"png", "image/png"},         {"svg", "image/svg+xml"},
    {"ttf", "font/ttf"},          {"txt", "text/plain"},
    {"wasm", "application/wasm"}, {"webm", "video/webm"},
    {"webp", "image/webp"},       {"woff", "font/woff"},
    {"woff2", "font/woff2"},      {"xml", "application/xml"},
}};

static_assert(std::ranges::is_sorted(content_types, {},
                                     &std::pair<std::string_view, std::string_view>::first));

}  // namespace

std::string_view content_type_for(std::string_view path) {
  const auto name = path.substr(path.find_last_of("/\\") + 1);
  const auto dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return default_content_type;
  std::string extension(name.substr(dot + 1));
  std::ranges::transform(extension, extension.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  const auto found =
      std::ranges::lower_bound(content_types, std::string_view(extension), {},
                               &std::pair<std::string_view, std::string_view>::first);
  if (found == content_types.end() || found->first != extension) return default_content_type;
  return found->second;
}

}  // namespace shell
