#pragma once

#include <expected>
#include <memory>
#include <string>

#include "shell/core/hook_delivery.hpp"
#include "shell/types/application_context.hpp"
#include "shell/types/error.hpp"
#include "shell/types/hooks.hpp"
#include "url/url.hpp"

namespace shell {

class ApplicationState;

// The running application, handed to the setup hook.
class Application {
 public:
  explicit Application(ApplicationState& state) : state_(state) {}
  ApplicationState& state() { return state_; }

 private:
  ApplicationState& state_;
};

// Builds the application with the shell's defaults.
class AppBuilder {
 public:
  AppBuilder();
  ~AppBuilder();
  AppBuilder(AppBuilder&&) noexcept;
  AppBuilder& operator=(AppBuilder&&) noexcept;

  AppBuilder& setup(std::unique_ptr<SetupHook> hook);
  // Application-wide handlers: they see every browser view's reports and requests, the page-load
  // handler before the view's hook, the permission handler after a view's hook answered default.
  AppBuilder& on_page_load(decltype(AppHandlers::page_load) handler);
  AppBuilder& on_permission_request(decltype(AppHandlers::permission_request) handler);

  // Builds the application from `context`, registers the core command families, runs the event
  // loop on the calling thread and ends the process with the loop's exit code. Returns only when
  // building the application failed. Defined by the backend, in gtk/app_builder.cpp.
  Error build_and_run(ApplicationContext context) &&;

 private:
  std::unique_ptr<SetupHook> setup_;
  AppHandlers handlers_;
};

// What a successful window build returns; dropping it leaves the window with the shell.
class WindowHandle {
 public:
  explicit WindowHandle(std::string label) : label_(std::move(label)) {}
  const std::string& label() const { return label_; }

 private:
  std::string label_;
};

// One window holding one browser view, both under one label, on an external address.
class WindowBuilder {
 public:
  WindowBuilder(Application& app, std::string label, url::Url external_address);
  ~WindowBuilder();
  WindowBuilder(WindowBuilder&&) noexcept;

  WindowBuilder& title(std::string title);
  WindowBuilder& inner_size(double width, double height);  // logical pixels
  WindowBuilder& on_permission_request(std::unique_ptr<PermissionRequestHook> hook);
  WindowBuilder& on_page_load(std::unique_ptr<PageLoadHook> hook);

  // Creates the window and the browser view; on failure everything the builder held is released.
  // Defined by the backend, in gtk/window_builder.cpp.
  std::expected<WindowHandle, Error> build() &&;

 private:
  struct Settings;
  Application* app_;
  std::unique_ptr<Settings> settings_;
};

}  // namespace shell
