#include "shell/core/download_name.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

namespace shell {
namespace {

// File systems hold 255 bytes a name; the rest is room for " (999)".
constexpr std::size_t longest_name = 240;
// Longer "extensions" are parts of the name and may be shortened with it.
constexpr std::size_t longest_kept_extension = 32;

constexpr char replacement = '_';

struct Decoded {
  char32_t code_point;
  std::size_t length;
};

// The UTF-8 sequence at the start of `text`, or none when it is not a valid one (overlong forms,
// surrogates and values above U+10FFFF included).
std::optional<Decoded> decode_utf8(std::string_view text) {
  auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  std::uint8_t lead = byte(0);
  if (lead < 0x80) return Decoded{lead, 1};
  std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (length == 0 || lead > 0xF4 || text.size() < length) return std::nullopt;
  char32_t value = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return std::nullopt;
    value = (value << 6) | (byte(i) & 0x3F);
  }
  constexpr std::array<char32_t, 5> smallest{0, 0, 0x80, 0x800, 0x10000};
  if (value < smallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    return std::nullopt;
  }
  return Decoded{value, length};
}

bool is_control(char32_t code_point) {
  return code_point < 0x20 || (code_point >= 0x7F && code_point <= 0x9F);
}

// Valid UTF-8 in which every control character and every byte that starts no valid sequence
// reads as the replacement character.
std::string printable_utf8(std::string_view text) {
  std::string printable;
  while (!text.empty()) {
    std::optional<Decoded> decoded = decode_utf8(text);
    if (!decoded || is_control(decoded->code_point)) {
      printable += replacement;
      text.remove_prefix(decoded ? decoded->length : 1);
    } else {
      printable += text.substr(0, decoded->length);
      text.remove_prefix(decoded->length);
    }
  }
  return printable;
}

// The first `bytes` bytes of `text`, shortened further so no UTF-8 sequence is cut.
std::string_view utf8_prefix(std::string_view text, std::size_t bytes) {
  if (bytes >= text.size()) return text;
  while (bytes > 0 && (static_cast<std::uint8_t>(text[bytes]) & 0xC0) == 0x80) --bytes;
  return text.substr(0, bytes);
}

std::string_view trimmed(std::string_view name) {
  std::size_t first = name.find_first_not_of(" .");
  if (first == std::string_view::npos) return {};
  name.remove_prefix(first);
  return name.substr(0, name.find_last_not_of(' ') + 1);
}

std::string shortened(std::string_view name) {
  if (name.size() <= longest_name) return std::string(name);
  NameParts parts = split_extension(name);
  if (parts.extension.size() > longest_kept_extension) {
    return std::string(utf8_prefix(name, longest_name));
  }
  std::string_view stem = utf8_prefix(parts.stem, longest_name - parts.extension.size());
  return std::string(stem) + std::string(parts.extension);
}

// Compressed archives whose inner extension belongs with theirs ("x.tar.gz").
bool is_compression_extension(std::string_view extension) {
  std::string lower(extension);
  std::ranges::transform(lower, lower.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  return lower == "gz" || lower == "bz" || lower == "bz2" || lower == "xz" || lower == "z" ||
         lower == "zst";
}

}  // namespace

std::string safe_download_name(std::string_view suggested) {
  if (std::size_t separator = suggested.find_last_of("/\\"); separator != std::string_view::npos) {
    suggested.remove_prefix(separator + 1);
  }
  std::string printable = printable_utf8(suggested);
  std::string name = shortened(trimmed(printable));
  name = std::string(trimmed(name));
  if (name.empty()) return std::string(fallback_download_name);
  return name;
}

NameParts split_extension(std::string_view name) {
  std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return {name, {}};
  if (is_compression_extension(name.substr(dot + 1))) {
    std::size_t inner = name.rfind('.', dot - 1);
    if (inner != std::string_view::npos && inner > 0 && dot - inner - 1 >= 1 &&
        dot - inner - 1 <= 4) {
      dot = inner;
    }
  }
  return {name.substr(0, dot), name.substr(dot)};
}

std::string numbered_download_name(std::string_view name, unsigned number) {
  if (number == 0) return std::string(name);
  NameParts parts = split_extension(name);
  return std::string(parts.stem) + " (" + std::to_string(number) + ")" +
         std::string(parts.extension);
}

}  // namespace shell
