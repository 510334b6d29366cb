// Turns a Windows icon file into the program's resource table: a C++ source holding the icon
// group (a GRPICONDIR whose entries name RT_ICON resources 1 to N) and each image's bytes, which
// adds them to the program's module before main runs. The icon file's own directory, with file
// offsets in place of resource ids, is what a resource compiler turns into the same group.

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "generator_kit.hpp"

namespace {

using generator_kit::Error;
using generator_kit::failure;

struct Request {
  std::filesystem::path input;
  std::filesystem::path output;
  std::uint16_t group_id;
  std::uint16_t language;
};

struct IconImage {
  std::vector<std::uint8_t> entry;  // the 12 directory bytes before the file offset
  std::span<const std::uint8_t> bytes;
};

constexpr std::string_view usage =
    "usage: embed_resources <icon file> <output .cpp> <icon group id> <language id>";

std::expected<std::uint16_t, Error> parse_word(std::string_view text, std::string_view what) {
  std::uint16_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value == 0) {
    return failure(std::string(what) + " is not a number from 1 to 65535: \"" + std::string(text) +
                   "\"");
  }
  return value;
}

std::expected<Request, Error> parse_arguments(std::span<char*> arguments) {
  if (arguments.size() != 5) return generator_kit::usage_failure(std::string(usage));
  auto group_id = parse_word(arguments[3], "icon group id");
  if (!group_id) return std::unexpected(group_id.error());
  auto language = parse_word(arguments[4], "language id");
  if (!language) return std::unexpected(language.error());
  return Request{arguments[1], arguments[2], *group_id, *language};
}

std::uint32_t read_le(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t size) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < size; ++i) value |= std::uint32_t{bytes[offset + i]} << (8 * i);
  return value;
}

// The images of an icon file, each checked to lie inside the file and to be a PNG or a bitmap.
std::expected<std::vector<IconImage>, Error> parse_icon_file(std::span<const std::uint8_t> file,
                                                             const std::string& name) {
  constexpr std::size_t header_size = 6;
  constexpr std::size_t entry_size = 16;
  if (file.size() < header_size || read_le(file, 0, 2) != 0 || read_le(file, 2, 2) != 1) {
    return failure("\"" + name + "\" is not an icon file");
  }
  const std::size_t count = read_le(file, 4, 2);
  if (count == 0) return failure("\"" + name + "\" holds no images");
  if (file.size() < header_size + count * entry_size) {
    return failure("\"" + name + "\" ends inside its directory of " + std::to_string(count) +
                   " images");
  }
  std::vector<IconImage> images;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = header_size + i * entry_size;
    const std::size_t size = read_le(file, at + 8, 4);
    const std::size_t offset = read_le(file, at + 12, 4);
    if (size == 0 || offset > file.size() || size > file.size() - offset) {
      return failure("image " + std::to_string(i + 1) + " of \"" + name +
                     "\" lies outside the file");
    }
    const auto bytes = file.subspan(offset, size);
    constexpr std::uint8_t png_signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const bool png =
        bytes.size() >= 8 && std::equal(bytes.begin(), bytes.begin() + 8, png_signature);
    // BITMAPINFOHEADER, BITMAPV4HEADER and BITMAPV5HEADER, told apart by their size.
    const std::uint32_t header_size = bytes.size() >= 4 ? read_le(bytes, 0, 4) : 0;
    const bool bitmap = (header_size == 40 || header_size == 108 || header_size == 124) &&
                        bytes.size() >= header_size;
    if (!png && !bitmap) {
      return failure("image " + std::to_string(i + 1) + " of \"" + name +
                     "\" is neither a PNG nor a bitmap");
    }
    images.push_back(IconImage{{file.begin() + at, file.begin() + at + 12}, bytes});
  }
  return images;
}

// The icon group: the file's directory with resource ids 1..N in place of file offsets.
std::vector<std::uint8_t> icon_group(const std::vector<IconImage>& images) {
  const auto count = static_cast<std::uint16_t>(images.size());
  std::vector<std::uint8_t> group = {
      0, 0, 1, 0, static_cast<std::uint8_t>(count & 0xFF), static_cast<std::uint8_t>(count >> 8)};
  for (std::size_t i = 0; i < images.size(); ++i) {
    group.insert(group.end(), images[i].entry.begin(), images[i].entry.end());
    const auto id = static_cast<std::uint16_t>(i + 1);
    group.push_back(static_cast<std::uint8_t>(id & 0xFF));
    group.push_back(static_cast<std::uint8_t>(id >> 8));
  }
  return group;
}

void append_array(std::string& source, std::string_view name, std::span<const std::uint8_t> bytes) {
  static constexpr std::string_view hex = "0123456789abcdef";
  source += "constexpr win32::BYTE " + std::string(name) + "[] = {";
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    source += i % 16 == 0 ? "\n    0x" : " 0x";
    source += hex[bytes[i] >> 4];
    source += hex[bytes[i] & 0xf];
    source += ',';
  }
  source += "\n};\n\n";
}

std::string render_source(const Request& request, const std::vector<IconImage>& images) {
  const std::string language = std::to_string(request.language);
  std::string source = "// Generated by embed_resources from " + request.input.filename().string() +
                       "; edit that file, not this one.\n"
                       "#include \"win32/resources.hpp\"\n\nnamespace {\n\n";
  append_array(source, "icon_group", icon_group(images));
  for (std::size_t i = 0; i < images.size(); ++i) {
    append_array(source, "icon_" + std::to_string(i + 1), images[i].bytes);
  }
  source += "constexpr win32::ResourceView resources[] = {\n";
  source += "    {win32::RT_GROUP_ICON, " + std::to_string(request.group_id) + ", " + language +
            ", icon_group},\n";
  for (std::size_t i = 0; i < images.size(); ++i) {
    const std::string id = std::to_string(i + 1);
    source += "    {win32::RT_ICON, " + id + ", " + language + ", icon_" + id + "},\n";
  }
  source +=
      "};\n\n"
      "[[maybe_unused]] const bool added = (win32::add_program_resources(resources), true);\n\n"
      "}  // namespace\n";
  return source;
}

std::expected<void, Error> generate(std::span<char*> arguments, generator_kit::Outputs& outputs) {
  if (arguments.size() == 5) outputs.add(arguments[2]);
  auto request = parse_arguments(arguments);
  if (!request) return std::unexpected(request.error());
  auto file = generator_kit::read_file(request->input);
  if (!file) return std::unexpected(file.error());
  auto images = parse_icon_file(generator_kit::as_bytes(*file), request->input.string());
  if (!images) return std::unexpected(images.error());
  return generator_kit::write_file(request->output, render_source(*request, *images));
}

}  // namespace

int main(int argc, char** argv) {
  return generator_kit::generator_main("embed_resources", argc, argv, generate);
}
