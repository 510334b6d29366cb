#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace generator_kit {

// Why a generator could not write its output, in words for the person running the build.
struct Error {
  std::string message;
  bool usage = false;  // the command line is wrong; the message is the usage line
};

std::unexpected<Error> failure(std::string message);
// The command line is malformed; `message` says how and shows the usage line.
std::unexpected<Error> usage_failure(std::string message);

// The exit codes of every generator.
inline constexpr int exit_written = 0;
inline constexpr int exit_failed = 1;
inline constexpr int exit_usage = 2;

// The whole file, byte for byte.
std::expected<std::string, Error> read_file(const std::filesystem::path& path);

std::span<const std::uint8_t> as_bytes(std::string_view text);

// Writes `text` to a file beside `path`, then renames it over `path`, so `path` holds either its
// old content or all of the new, never part of it. Creates the folder. On failure nothing of the
// new content is left behind.
std::expected<void, Error> write_file(const std::filesystem::path& path, std::string_view text);

// True for a C++ identifier, and for "::"-separated identifiers when `qualified`.
bool is_identifier(std::string_view text, bool qualified);

// The files a run writes. A failed run removes them, so that the build, which tells a stale file
// from a current one by its time alone, runs the generator again.
class Outputs {
 public:
  void add(std::filesystem::path path) { paths_.push_back(std::move(path)); }
  void remove_all() const;

 private:
  std::vector<std::filesystem::path> paths_;
};

using Generator =
    std::function<std::expected<void, Error>(std::span<char*> arguments, Outputs& outputs)>;

// The main function of generator `name`: runs `generate` on the command line, and on failure
// removes the outputs it named, writes "name: message" to standard error and returns exit_usage
// or exit_failed.
int generator_main(std::string_view name, int argc, char** argv, const Generator& generate);

}  // namespace generator_kit
