#include "logging_hooks.hpp"

#include <cstdio>
#include <string_view>

namespace example {
namespace {

// One line per event, flushed at once: the tests read the log while the example runs.
void log_line(const std::string& line) {
  std::fputs((line + "\n").c_str(), stdout);
  std::fflush(stdout);
}

std::string_view kind_name(shell::PermissionRequestKind kind) {
  using Kind = shell::PermissionRequestKind;
  switch (kind) {
    case Kind::microphone:
      return "microphone";
    case Kind::camera:
      return "camera";
    case Kind::geolocation:
      return "geolocation";
    case Kind::notifications:
      return "notifications";
    case Kind::clipboard_read:
      return "clipboard-read";
    case Kind::midi_sysex:
      return "midi-sysex";
    case Kind::other_sensors:
      return "other-sensors";
    case Kind::local_fonts:
      return "local-fonts";
    case Kind::window_management:
      return "window-management";
    case Kind::multiple_automatic_downloads:
      return "multiple-automatic-downloads";
    case Kind::file_read_write:
      return "file-read-write";
    case Kind::autoplay:
      return "autoplay";
    case Kind::other:
      return "other";
  }
  return "other";
}

std::string_view answer_name(shell::PermissionAnswer answer) {
  switch (answer) {
    case shell::PermissionAnswer::allow:
      return "allow";
    case shell::PermissionAnswer::deny:
      return "deny";
    case shell::PermissionAnswer::default_handling:
      return "default";
  }
  return "default";
}

class LoggingPageLoadHook final : public shell::PageLoadHook {
 public:
  explicit LoggingPageLoadHook(std::optional<std::string> script) : script_(std::move(script)) {}

  void run_once(shell::Page page, const url::Url& address, shell::PageLoadPhase phase) && override {
    report(page, address, phase);
  }
  void run_mut(shell::Page page, const url::Url& address, shell::PageLoadPhase phase) override {
    report(page, address, phase);
  }
  void run(shell::Page page, const url::Url& address, shell::PageLoadPhase phase) const override {
    report(page, address, phase);
  }

 private:
  void report(shell::Page& page, const url::Url& address, shell::PageLoadPhase phase) const {
    bool finished = phase == shell::PageLoadPhase::finished;
    log_line(std::string("page-load ") + (finished ? "finished " : "started ") +
             std::string(address.href()));
    if (!finished || !script_) return;
    auto evaluated = page.view->evaluate_script(*script_);
    log_line(evaluated ? "evaluate ok" : "evaluate failed: " + evaluated.error().message);
  }

  std::optional<std::string> script_;
};

class AnsweringPermissionHook final : public shell::PermissionRequestHook {
 public:
  explicit AnsweringPermissionHook(shell::PermissionAnswer answer) : answer_(answer) {}

  shell::PermissionAnswer run_once(std::unique_ptr<shell::BrowserView> view,
                                   shell::PermissionRequestKind kind) &&
      override {
    return answer(*view, kind);
  }
  shell::PermissionAnswer run_mut(std::unique_ptr<shell::BrowserView> view,
                                  shell::PermissionRequestKind kind) override {
    return answer(*view, kind);
  }
  shell::PermissionAnswer run(std::unique_ptr<shell::BrowserView> view,
                              shell::PermissionRequestKind kind) const override {
    return answer(*view, kind);
  }

 private:
  shell::PermissionAnswer answer(shell::BrowserView& view,
                                 shell::PermissionRequestKind kind) const {
    auto address = view.current_top_level_url();
    log_line("permission " + std::string(kind_name(kind)) + " " +
             (address ? *address : "(" + address.error().message + ")") + " " +
             std::string(answer_name(answer_)));
    return answer_;
  }

  shell::PermissionAnswer answer_;
};

}  // namespace

std::unique_ptr<shell::PageLoadHook> make_logging_page_load_hook(
    std::optional<std::string> script) {
  return std::make_unique<LoggingPageLoadHook>(std::move(script));
}

std::unique_ptr<shell::PermissionRequestHook> make_answering_permission_hook(
    shell::PermissionAnswer answer) {
  return std::make_unique<AnsweringPermissionHook>(answer);
}

}  // namespace example
