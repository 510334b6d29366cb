#pragma once

#include <string>
#include <string_view>

#include "semver/semver.hpp"

namespace shell {

struct ProductInfo {
  std::string name;
  semver::Version version;
  std::string_view authors;       // constant text, not copied
  std::string_view description;   // constant text, not copied
  std::string_view package_name;  // constant text, not copied
};

}  // namespace shell
