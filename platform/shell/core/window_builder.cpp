#include "shell/core/window_settings.hpp"

namespace shell {

WindowBuilder::WindowBuilder(Application& app, std::string label, url::Url external_address)
    : app_(&app), settings_(std::make_unique<Settings>()) {
  settings_->label = std::move(label);
  settings_->address = std::move(external_address);
}

WindowBuilder::~WindowBuilder() = default;
WindowBuilder::WindowBuilder(WindowBuilder&&) noexcept = default;

WindowBuilder& WindowBuilder::title(std::string title) {
  settings_->title = std::move(title);
  return *this;
}

WindowBuilder& WindowBuilder::inner_size(double width, double height) {
  settings_->width = width;
  settings_->height = height;
  return *this;
}

WindowBuilder& WindowBuilder::on_permission_request(std::unique_ptr<PermissionRequestHook> hook) {
  settings_->permission_hook = std::move(hook);
  return *this;
}

WindowBuilder& WindowBuilder::on_page_load(std::unique_ptr<PageLoadHook> hook) {
  settings_->page_load_hook = std::move(hook);
  return *this;
}

}  // namespace shell
