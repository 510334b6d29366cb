#include "url/special_schemes.hpp"

#include <array>
#include <utility>

namespace url {
namespace {

struct SpecialScheme {
  std::string_view name;
  std::optional<uint16_t> port;
};

constexpr std::array<SpecialScheme, 6> special_schemes{{
    {"ftp", 21},
    {"file", std::nullopt},
    {"http", 80},
    {"https", 443},
    {"ws", 80},
    {"wss", 443},
}};

const SpecialScheme* find(std::string_view scheme) {
  for (const SpecialScheme& special : special_schemes) {
    if (special.name == scheme) return &special;
  }
  return nullptr;
}

}  // namespace

bool is_special_scheme(std::string_view scheme) {
  return find(scheme) != nullptr;
}

std::optional<uint16_t> default_port(std::string_view scheme) {
  const SpecialScheme* special = find(scheme);
  return special ? special->port : std::nullopt;
}

}  // namespace url
