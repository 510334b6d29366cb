#include "context/product_info.hpp"

#include <string>
#include <utility>

namespace tolvane::context {

std::expected<shell::ProductInfo, semver::ParseError> build_product_info(
    std::string_view version_text) {
  std::string name(product_name);
  auto version = semver::parse(version_text);
  if (!version) return std::unexpected(version.error());
  return shell::ProductInfo{
      .name = std::move(name),
      .version = std::move(*version),
      .authors = product_authors,
      .description = product_description,
      .package_name = package_name,
  };
}

}  // namespace tolvane::context
