#include "generator_kit.hpp"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>

namespace generator_kit {

namespace fs = std::filesystem;

std::unexpected<Error> failure(std::string message) {
  return std::unexpected(Error{std::move(message)});
}

std::unexpected<Error> usage_failure(std::string message) {
  return std::unexpected(Error{std::move(message), true});
}

std::expected<std::string, Error> read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return failure("cannot read \"" + path.string() + "\"");
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return failure("error while reading \"" + path.string() + "\"");
  return bytes;
}

std::span<const std::uint8_t> as_bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::expected<void, Error> write_file(const fs::path& path, std::string_view text) {
  std::error_code ec;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  fs::path partial = path;
  partial += ".partial";
  const auto abandon = [&](const std::string& why) {
    std::error_code ignored;
    fs::remove(partial, ignored);
    return failure("cannot write \"" + path.string() + "\"" + (why.empty() ? "" : ": " + why));
  };
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    if (!out) return abandon("");
  }
  fs::rename(partial, path, ec);
  if (ec) return abandon(ec.message());
  return {};
}

bool is_identifier(std::string_view text, bool qualified) {
  const auto starts = [](char c) {
    return c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  };
  const auto continues = [&](char c) { return starts(c) || (c >= '0' && c <= '9'); };
  std::size_t i = 0;
  while (true) {
    if (i == text.size() || !starts(text[i])) return false;
    while (i < text.size() && continues(text[i])) ++i;
    if (i == text.size()) return true;
    if (!qualified || text.substr(i, 2) != "::") return false;
    i += 2;
  }
}

void Outputs::remove_all() const {
  for (const fs::path& path : paths_) {
    std::error_code ignored;
    fs::remove(path, ignored);
  }
}

int generator_main(std::string_view name, int argc, char** argv, const Generator& generate) {
  Outputs outputs;
  const auto result = generate(std::span<char*>(argv, static_cast<std::size_t>(argc)), outputs);
  if (result) return exit_written;
  outputs.remove_all();
  std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(name.size()), name.data(),
               result.error().message.c_str());
  return result.error().usage ? exit_usage : exit_failed;
}

}  // namespace generator_kit
