#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace url_test {

// One case of the web-platform-tests URL data (urltestdata.json): an input, an optional base, and
// either failure or the URL API's getters of the result.
struct WptCase {
  std::string input;
  std::optional<std::string> base;
  bool failure = false;
  std::string href;
  std::optional<std::string> origin;
  std::string protocol;
  std::string username;
  std::string password;
  std::string host;
  std::string hostname;
  std::string port;
  std::string pathname;
  std::string search;
  std::string hash;
};

// Reads every case of the file, skipping its comment strings.
std::expected<std::vector<WptCase>, std::string> load_wpt_cases(const std::string& path);

// The data's strings are JavaScript strings, and some hold lone surrogates, which JSON parsers
// reject. The URL API sees them as U+FFFD (its USVString conversion), so they become "\uFFFD".
std::string replace_lone_surrogate_escapes(std::string_view json);

}  // namespace url_test
