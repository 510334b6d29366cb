#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/core/hook_delivery.hpp"

namespace shell {
namespace {

// Every call the hooks and handlers receive, in order, as "who:view label:window label:detail".
using CallLog = std::vector<std::string>;

class FakeView final : public BrowserView {
 public:
  explicit FakeView(std::string label) : label_(std::move(label)) {}
  std::string_view label() const override { return label_; }
  std::expected<void, Error> evaluate_script(std::string) override { return {}; }
  std::expected<std::string, Error> current_top_level_url() override { return "about:blank"; }

 private:
  std::string label_;
};

class FakeWindow final : public Window {
 public:
  explicit FakeWindow(std::string label) : label_(std::move(label)) {}
  std::string_view label() const override { return label_; }

 private:
  std::string label_;
};

class FakeHandles final : public HandleMaker {
 public:
  std::unique_ptr<BrowserView> view(std::string_view label) override {
    return std::make_unique<FakeView>(std::string(label));
  }
  std::unique_ptr<Window> window(std::string_view label) override {
    return std::make_unique<FakeWindow>(std::string(label));
  }
};

const char* phase_name(PageLoadPhase phase) {
  return phase == PageLoadPhase::started ? "started" : "finished";
}

class RecordingPageLoadHook final : public PageLoadHook {
 public:
  explicit RecordingPageLoadHook(CallLog& log) : log_(log) {}
  void run_once(Page page, const url::Url& address, PageLoadPhase phase) && override {
    record("once", page, address, phase);
  }
  void run_mut(Page page, const url::Url& address, PageLoadPhase phase) override {
    record("mut", page, address, phase);
  }
  void run(Page page, const url::Url& address, PageLoadPhase phase) const override {
    record("hook", page, address, phase);
  }

 private:
  void record(const char* who, const Page& page, const url::Url& address,
              PageLoadPhase phase) const {
    log_.push_back(std::string(who) + ":" + std::string(page.view->label()) + ":" +
                   std::string(page.window->label()) + ":" + phase_name(phase) + " " +
                   std::string(address.href()));
  }
  CallLog& log_;
};

class AnsweringPermissionHook final : public PermissionRequestHook {
 public:
  AnsweringPermissionHook(CallLog& log, PermissionAnswer answer) : log_(log), answer_(answer) {}
  PermissionAnswer run_once(std::unique_ptr<BrowserView> view, PermissionRequestKind kind) &&
      override {
    return record("once", *view, kind);
  }
  PermissionAnswer run_mut(std::unique_ptr<BrowserView> view, PermissionRequestKind kind) override {
    return record("mut", *view, kind);
  }
  PermissionAnswer run(std::unique_ptr<BrowserView> view,
                       PermissionRequestKind kind) const override {
    return record("hook", *view, kind);
  }

 private:
  PermissionAnswer record(const char* who, const BrowserView& view,
                          PermissionRequestKind kind) const {
    log_.push_back(std::string(who) + ":" + std::string(view.label()) + ":" +
                   std::to_string(static_cast<int>(kind)));
    return answer_;
  }
  CallLog& log_;
  PermissionAnswer answer_;
};

class HookDelivery : public ::testing::Test {
 protected:
  ViewHooks hooks_with_page_load() {
    return ViewHooks{.window_label = "outer",
                     .page_load = std::make_shared<RecordingPageLoadHook>(log),
                     .permission_request = nullptr};
  }
  ViewHooks hooks_answering(PermissionAnswer answer) {
    return ViewHooks{.window_label = "outer",
                     .page_load = nullptr,
                     .permission_request = std::make_shared<AnsweringPermissionHook>(log, answer)};
  }
  AppHandlers recording_handlers(PermissionAnswer app_answer) {
    return AppHandlers{.page_load =
                           [this](BrowserView& view, const url::Url& address, PageLoadPhase phase) {
                             log.push_back("app:" + std::string(view.label()) + ":" +
                                           phase_name(phase) + " " + std::string(address.href()));
                           },
                       .permission_request =
                           [this, app_answer](BrowserView& view, PermissionRequestKind kind) {
                             log.push_back("app:" + std::string(view.label()) + ":" +
                                           std::to_string(static_cast<int>(kind)));
                             return app_answer;
                           }};
  }

  CallLog log;
  FakeHandles handles;
};

TEST_F(HookDelivery, TheHookHearsThePhaseAndTheParsedAddressWithItsViewAndWindow) {
  deliver_page_load("inner", "HTTP://App.Example:80/a/../b", PageLoadPhase::finished,
                    hooks_with_page_load(), {}, handles);
  EXPECT_EQ(log, CallLog{"hook:inner:outer:finished http://app.example/b"});
}

TEST_F(HookDelivery, TheApplicationHandlerHearsAReportBeforeTheHook) {
  deliver_page_load("inner", "https://app.example/", PageLoadPhase::started, hooks_with_page_load(),
                    recording_handlers(PermissionAnswer::allow), handles);
  EXPECT_EQ(log, (CallLog{"app:inner:started https://app.example/",
                          "hook:inner:outer:started https://app.example/"}));
}

TEST_F(HookDelivery, ReportsWithoutAnAbsoluteAddressOrARegisteredViewReachNobody) {
  struct Case {
    const char* what;
    std::optional<std::string_view> address;
    bool registered;
  };
  for (Case c :
       {Case{"no address", std::nullopt, true}, Case{"relative address", "/index.html", true},
        Case{"unparsable address", "https://exa mple.com/", true},
        Case{"view not registered", "https://app.example/", false}}) {
    log.clear();
    std::optional<ViewHooks> registered;
    if (c.registered) registered = hooks_with_page_load();
    deliver_page_load("inner", c.address, PageLoadPhase::finished, registered,
                      recording_handlers(PermissionAnswer::allow), handles);
    EXPECT_TRUE(log.empty()) << c.what;
  }
}

TEST_F(HookDelivery, TheHooksAnswerStandsWithoutAskingTheApplication) {
  for (PermissionAnswer answer : {PermissionAnswer::allow, PermissionAnswer::deny}) {
    log.clear();
    PermissionAnswer decided =
        decide_permission("inner", PermissionRequestKind::camera, hooks_answering(answer),
                          recording_handlers(PermissionAnswer::deny), handles);
    EXPECT_EQ(decided, answer);
    EXPECT_EQ(log, CallLog{"hook:inner:1"});
  }
}

TEST_F(HookDelivery, ADefaultAnswerIsOfferedToTheApplicationHandler) {
  PermissionAnswer decided = decide_permission("inner", PermissionRequestKind::microphone,
                                               hooks_answering(PermissionAnswer::default_handling),
                                               recording_handlers(PermissionAnswer::deny), handles);
  EXPECT_EQ(decided, PermissionAnswer::deny);
  EXPECT_EQ(log, (CallLog{"hook:inner:0", "app:inner:0"}));
}

TEST_F(HookDelivery, WithoutAnApplicationHandlerDefaultStaysDefault) {
  PermissionAnswer decided =
      decide_permission("inner", PermissionRequestKind::camera,
                        hooks_answering(PermissionAnswer::default_handling), {}, handles);
  EXPECT_EQ(decided, PermissionAnswer::default_handling);
}

TEST_F(HookDelivery, ARequestOfAnUnregisteredViewGetsDefaultFromNobody) {
  PermissionAnswer decided =
      decide_permission("inner", PermissionRequestKind::camera, std::nullopt,
                        recording_handlers(PermissionAnswer::allow), handles);
  EXPECT_EQ(decided, PermissionAnswer::default_handling);
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace shell
