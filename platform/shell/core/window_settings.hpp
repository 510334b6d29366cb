#pragma once

#include <memory>
#include <string>

#include "shell/core/app.hpp"
#include "url/url.hpp"

namespace shell {

// What a window builder collects before it builds.
struct WindowBuilder::Settings {
  std::string label;
  url::Url address;
  std::string title;
  double width = 800.0;
  double height = 600.0;
  std::unique_ptr<PermissionRequestHook> permission_hook;
  std::unique_ptr<PageLoadHook> page_load_hook;
};

}  // namespace shell
