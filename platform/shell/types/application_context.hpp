#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/assets/assets.hpp"
#include "shell/types/access_authority.hpp"
#include "shell/types/icon_image.hpp"
#include "shell/types/product_info.hpp"
#include "shell/types/shell_configuration.hpp"

namespace shell {

// How pages talk to the host; "plain" hands page messages straight to the host.
enum class PagePattern { plain };

// Everything the shell needs, besides the setup hook and its own command families, to build the
// application. Built once; nothing in it changes afterwards.
struct ApplicationContext {
  ShellConfiguration configuration;
  std::unique_ptr<Assets> asset_table;
  std::optional<IconImage> default_window_icon;
  std::optional<std::vector<std::uint8_t>> application_icon;
  ProductInfo product_info;
  PagePattern page_pattern = PagePattern::plain;
  AccessAuthority access_authority;
  std::optional<std::vector<std::string>> plugin_scripts;
};

}  // namespace shell
