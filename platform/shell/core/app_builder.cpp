#include "shell/core/app.hpp"

namespace shell {

AppBuilder::AppBuilder() = default;
AppBuilder::~AppBuilder() = default;
AppBuilder::AppBuilder(AppBuilder&&) noexcept = default;
AppBuilder& AppBuilder::operator=(AppBuilder&&) noexcept = default;

AppBuilder& AppBuilder::setup(std::unique_ptr<SetupHook> hook) {
  setup_ = std::move(hook);
  return *this;
}

AppBuilder& AppBuilder::on_page_load(decltype(AppHandlers::page_load) handler) {
  handlers_.page_load = std::move(handler);
  return *this;
}

AppBuilder& AppBuilder::on_permission_request(decltype(AppHandlers::permission_request) handler) {
  handlers_.permission_request = std::move(handler);
  return *this;
}

}  // namespace shell
