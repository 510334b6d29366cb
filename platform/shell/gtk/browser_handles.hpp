#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "shell/core/hook_delivery.hpp"
#include "shell/types/hooks.hpp"

namespace shell {

class ApplicationState;

// A browser view's handle. It finds its view by label on every call, so calls made after the view
// has closed fail instead of touching a destroyed object; calls from other threads are carried out
// on the event loop's thread.
class GtkBrowserView final : public BrowserView {
 public:
  GtkBrowserView(ApplicationState& state, std::string label)
      : state_(state), label_(std::move(label)) {}

  std::string_view label() const override { return label_; }
  std::expected<void, Error> evaluate_script(std::string script) override;
  std::expected<std::string, Error> current_top_level_url() override;

 private:
  ApplicationState& state_;
  std::string label_;
};

class GtkWindowHandle final : public Window {
 public:
  explicit GtkWindowHandle(std::string label) : label_(std::move(label)) {}
  std::string_view label() const override { return label_; }

 private:
  std::string label_;
};

class GtkHandleMaker final : public HandleMaker {
 public:
  explicit GtkHandleMaker(ApplicationState& state) : state_(state) {}
  std::unique_ptr<BrowserView> view(std::string_view label) override;
  std::unique_ptr<Window> window(std::string_view label) override;

 private:
  ApplicationState& state_;
};

}  // namespace shell
