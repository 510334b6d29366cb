// Reads one JSON object per line, {"input": hex, "base": hex or null}, where hex spells the UTF-8
// bytes of the text (so that ill-formed UTF-8 can be sent too), and writes one JSON object per
// line: {"href": ..., "origin": ..., and the URL API's other getters} for a URL, {"failure": error name} when the input or the
// base does not parse.

#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "url/url.hpp"

namespace {

std::optional<std::string> from_hex(const std::string& hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  std::string bytes;
  bytes.reserve(hex.size() / 2);
  for (size_t i = 0; i < hex.size(); i += 2) {
    try {
      bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }
  return bytes;
}

nlohmann::json probe(const nlohmann::json& request) {
  const auto input = from_hex(request.at("input").get<std::string>());
  if (!input) return {{"error", "input is not hex"}};
  std::optional<url::Url> base;
  if (!request.at("base").is_null()) {
    const auto base_text = from_hex(request.at("base").get<std::string>());
    if (!base_text) return {{"error", "base is not hex"}};
    auto parsed_base = url::parse(*base_text);
    if (!parsed_base) return {{"failure", std::string(url::error_name(parsed_base.error()))}};
    base = std::move(*parsed_base);
  }
  const auto parsed = url::parse(*input, base ? &*base : nullptr);
  if (!parsed) return {{"failure", std::string(url::error_name(parsed.error()))}};
  return {{"href", std::string(parsed->href())},
          {"origin", url::serialize(url::origin_of(*parsed))},
          {"protocol", std::string(parsed->protocol())},
          {"username", std::string(parsed->username())},
          {"password", std::string(parsed->password())},
          {"host", std::string(parsed->host_string())},
          {"port", std::string(parsed->port_string())},
          {"pathname", std::string(parsed->pathname())},
          {"search", std::string(parsed->search())},
          {"hash", std::string(parsed->hash())}};
}

}  // namespace

int main() {
  std::string line;
  while (std::getline(std::cin, line)) {
    const nlohmann::json request = nlohmann::json::parse(line, nullptr, false);
    const nlohmann::json response =
        request.is_discarded() ? nlohmann::json{{"error", "not JSON"}} : probe(request);
    std::cout << response.dump() << '\n';
  }
  return 0;
}
