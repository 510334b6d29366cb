#include "context/application_context.hpp"

#include <string>
#include <utility>

#include "context/access_catalogue.hpp"
#include "context/configuration.hpp"
#include "context/default_window_icon.hpp"
#include "context/product_info.hpp"
#include "shell/assets/embedded_assets.hpp"
#include "shell/types/fatal.hpp"

namespace tolvane::context {

void build_application_context(std::optional<shell::ApplicationContext>& slot,
                               const shell::EmbeddedAssetTable& table,
                               std::string_view version_text) {
  shell::ShellConfiguration configuration = build_shell_configuration();
  std::unique_ptr<shell::Assets> asset_table = shell::box_asset_table(table);
  std::optional<shell::IconImage> default_window_icon = load_default_window_icon();

  const std::string version(version_text);
  auto product_info = build_product_info(version);
  if (!product_info) {
    shell::fatal_error("called `Result::unwrap()` on an `Err` value: " +
                       product_info.error().message());
  }

  shell::AccessAuthority access_authority = build_access_authority();

  slot.emplace(shell::ApplicationContext{
      .configuration = std::move(configuration),
      .asset_table = std::move(asset_table),
      .default_window_icon = std::move(default_window_icon),
      .application_icon = std::nullopt,
      .product_info = std::move(*product_info),
      .page_pattern = shell::PagePattern::plain,
      .access_authority = std::move(access_authority),
      .plugin_scripts = std::nullopt,
  });
}

void build_application_context(std::optional<shell::ApplicationContext>& slot,
                               const shell::EmbeddedAssetTable& table) {
  build_application_context(slot, table, product_version);
}

void run_context_builder(std::optional<shell::ApplicationContext>& slot,
                         const shell::EmbeddedAssetTable& table) {
  build_application_context(slot, table);
}

}  // namespace tolvane::context
