#include "shell/gtk/browser_handles.hpp"

#include "shell/gtk/application_state.hpp"
#include "shell/gtk/main_thread_call.hpp"

namespace shell {
namespace {

Error view_gone(std::string_view label) {
  return Error{"browser view \"" + std::string(label) + "\" is no longer open"};
}

}  // namespace

std::expected<void, Error> GtkBrowserView::evaluate_script(std::string script) {
  return call_on_main_thread([&]() -> std::expected<void, Error> {
    const WindowRegistry::View* view = state_.registry.find_view(label_);
    if (view == nullptr) return std::unexpected(view_gone(label_));
    // Without a callback the engine runs the script and drops whatever it returns.
    webkit_web_view_evaluate_javascript(view->native, script.data(),
                                        static_cast<gssize>(script.size()), nullptr, nullptr,
                                        nullptr, nullptr, nullptr);
    return {};
  });
}

std::expected<std::string, Error> GtkBrowserView::current_top_level_url() {
  return call_on_main_thread([&]() -> std::expected<std::string, Error> {
    const WindowRegistry::View* view = state_.registry.find_view(label_);
    if (view == nullptr) return std::unexpected(view_gone(label_));
    const char* address = webkit_web_view_get_uri(view->native);
    if (address == nullptr) {
      return std::unexpected(Error{"browser view \"" + label_ + "\" has no address yet"});
    }
    return std::string(address);
  });
}

std::unique_ptr<BrowserView> GtkHandleMaker::view(std::string_view label) {
  return std::make_unique<GtkBrowserView>(state_, std::string(label));
}

std::unique_ptr<Window> GtkHandleMaker::window(std::string_view label) {
  return std::make_unique<GtkWindowHandle>(std::string(label));
}

}  // namespace shell
