#include "wpt_cases.hpp"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace url_test {
namespace {

// The value of a "\uXXXX" escape that starts at `at`, or -1 when there is none.
int escaped_unit_at(std::string_view json, size_t at) {
  if (at + 6 > json.size() || json[at] != '\\' || json[at + 1] != 'u') return -1;
  int value = 0;
  for (size_t i = at + 2; i < at + 6; ++i) {
    const char c = json[i];
    const int digit = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                             : -1;
    if (digit < 0) return -1;
    value = value * 16 + digit;
  }
  return value;
}

bool is_high_surrogate(int unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
bool is_low_surrogate(int unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

std::string replace_lone_surrogate_escapes(std::string_view json) {
  std::string out;
  out.reserve(json.size());
  for (size_t i = 0; i < json.size();) {
    if (json[i] != '\\') {
      out.push_back(json[i++]);
      continue;
    }
    const int unit = escaped_unit_at(json, i);
    if (unit < 0) {
      // Some other escape: copy it whole so that "\\u..." is not read as "\u...".
      out.append(json.substr(i, 2));
      i += 2;
      continue;
    }
    if (is_high_surrogate(unit) && is_low_surrogate(escaped_unit_at(json, i + 6))) {
      out.append(json.substr(i, 12));
      i += 12;
      continue;
    }
    out.append(is_high_surrogate(unit) || is_low_surrogate(unit) ? "\\uFFFD" : json.substr(i, 6));
    i += 6;
  }
  return out;
}

std::expected<std::vector<WptCase>, std::string> load_wpt_cases(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::unexpected("cannot open " + path);
  std::stringstream text;
  text << file.rdbuf();
  const nlohmann::json data =
      nlohmann::json::parse(replace_lone_surrogate_escapes(text.str()), nullptr, false);
  if (data.is_discarded() || !data.is_array()) {
    return std::unexpected(path + " is not a JSON array");
  }
  std::vector<WptCase> cases;
  for (const nlohmann::json& entry : data) {
    if (entry.is_string()) continue;
    WptCase c;
    c.input = entry.at("input").get<std::string>();
    if (!entry.at("base").is_null()) c.base = entry.at("base").get<std::string>();
    c.failure = entry.value("failure", false);
    if (!c.failure) {
      c.href = entry.at("href").get<std::string>();
      if (entry.contains("origin")) c.origin = entry.at("origin").get<std::string>();
      c.protocol = entry.at("protocol").get<std::string>();
      c.username = entry.at("username").get<std::string>();
      c.password = entry.at("password").get<std::string>();
      c.host = entry.at("host").get<std::string>();
      c.hostname = entry.at("hostname").get<std::string>();
      c.port = entry.at("port").get<std::string>();
      c.pathname = entry.at("pathname").get<std::string>();
      c.search = entry.at("search").get<std::string>();
      c.hash = entry.at("hash").get<std::string>();
    }
    cases.push_back(std::move(c));
  }
  return cases;
}

}  // namespace url_test
