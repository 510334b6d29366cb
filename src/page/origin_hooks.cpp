#include "page/origin_hooks.hpp"

#include <optional>
#include <string>
#include <utility>

#include "page/upload_enhancement_script.hpp"

namespace tolvane::page {

void on_main_page_load(const OriginCapture& capture, shell::Page page, const url::Url& address,
                       shell::PageLoadPhase phase) {
  if (phase == shell::PageLoadPhase::started) return;
  const url::WebOrigin page_origin = url::origin_of(address);
  if (!url::same_origin(page_origin, capture.origin)) return;
  // Best effort: a page that misses the script gets it with its next finished report.
  [[maybe_unused]] auto evaluated =
      page.view->evaluate_script(std::string(upload_enhancement_script));
}

void on_main_page_load_once(OriginCapture capture, shell::Page page, const url::Url& address,
                            shell::PageLoadPhase phase) {
  on_main_page_load(capture, std::move(page), address, phase);
  release_origin_capture(std::move(capture));
}

shell::PermissionAnswer on_main_permission_request(const OriginCapture& capture,
                                                   std::unique_ptr<shell::BrowserView> view,
                                                   shell::PermissionRequestKind kind) {
  const auto address = view->current_top_level_url();
  view.reset();
  if (!address) return shell::PermissionAnswer::default_handling;
  const auto parsed = url::parse(*address);
  if (!parsed) return shell::PermissionAnswer::default_handling;
  const bool matches = url::same_origin(url::origin_of(*parsed), capture.origin);
  return matches && kind == shell::PermissionRequestKind::camera
             ? shell::PermissionAnswer::allow
             : shell::PermissionAnswer::default_handling;
}

shell::PermissionAnswer on_main_permission_request_once(OriginCapture capture,
                                                        std::unique_ptr<shell::BrowserView> view,
                                                        shell::PermissionRequestKind kind) {
  const auto answer = on_main_permission_request(capture, std::move(view), kind);
  release_origin_capture(std::move(capture));
  return answer;
}

void release_origin_capture(OriginCapture capture) {
  // The origin owns its scheme and host texts; dropping the capture frees them.
  [[maybe_unused]] OriginCapture released = std::move(capture);
}

namespace {

class MainPageLoadHook final : public shell::PageLoadHook {
 public:
  explicit MainPageLoadHook(OriginCapture capture) : capture_(std::move(capture)) {}
  ~MainPageLoadHook() override {
    if (capture_) release_origin_capture(std::move(*capture_));
  }

  void run_once(shell::Page page, const url::Url& address, shell::PageLoadPhase phase) && override {
    OriginCapture capture = std::move(*capture_);
    capture_.reset();
    on_main_page_load_once(std::move(capture), std::move(page), address, phase);
  }
  void run_mut(shell::Page page, const url::Url& address, shell::PageLoadPhase phase) override {
    on_main_page_load(*capture_, std::move(page), address, phase);
  }
  void run(shell::Page page, const url::Url& address, shell::PageLoadPhase phase) const override {
    on_main_page_load(*capture_, std::move(page), address, phase);
  }

 private:
  std::optional<OriginCapture> capture_;
};

class MainPermissionHook final : public shell::PermissionRequestHook {
 public:
  explicit MainPermissionHook(OriginCapture capture) : capture_(std::move(capture)) {}
  ~MainPermissionHook() override {
    if (capture_) release_origin_capture(std::move(*capture_));
  }

  shell::PermissionAnswer run_once(std::unique_ptr<shell::BrowserView> view,
                                   shell::PermissionRequestKind kind) &&
      override {
    OriginCapture capture = std::move(*capture_);
    capture_.reset();
    return on_main_permission_request_once(std::move(capture), std::move(view), kind);
  }
  shell::PermissionAnswer run_mut(std::unique_ptr<shell::BrowserView> view,
                                  shell::PermissionRequestKind kind) override {
    return on_main_permission_request(*capture_, std::move(view), kind);
  }
  shell::PermissionAnswer run(std::unique_ptr<shell::BrowserView> view,
                              shell::PermissionRequestKind kind) const override {
    return on_main_permission_request(*capture_, std::move(view), kind);
  }

 private:
  std::optional<OriginCapture> capture_;
};

}  // namespace

std::unique_ptr<shell::PageLoadHook> make_main_page_load_hook(OriginCapture capture) {
  return std::make_unique<MainPageLoadHook>(std::move(capture));
}

std::unique_ptr<shell::PermissionRequestHook> make_main_permission_hook(OriginCapture capture) {
  return std::make_unique<MainPermissionHook>(std::move(capture));
}

}  // namespace tolvane::page
