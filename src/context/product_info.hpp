#pragma once

#include <expected>
#include <string_view>

#include "semver/semver.hpp"
#include "shell/types/product_info.hpp"

namespace tolvane::context {

inline constexpr std::string_view product_name = "tolvane-app";
inline constexpr std::string_view product_version = "0.1.3";
inline constexpr std::string_view product_authors = "you";
inline constexpr std::string_view product_description = "A Paneway App";
inline constexpr std::string_view package_name = "tolvane-app";

// The product information with `version_text` parsed as the version. The name is a copy of its
// own; authors, description and package name refer to the constants above.
std::expected<shell::ProductInfo, semver::ParseError> build_product_info(
    std::string_view version_text);

}  // namespace tolvane::context
