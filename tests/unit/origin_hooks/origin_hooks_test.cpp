#include "page/origin_hooks.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "page/upload_enhancement_script.hpp"

namespace {

using shell::PageLoadPhase;
using shell::PermissionAnswer;
using shell::PermissionRequestKind;
using tolvane::page::OriginCapture;

// Records what the hooks ask of the browser view and fails on demand.
struct ViewLog {
  std::vector<std::string> evaluated;
  int address_queries = 0;
};

class FakeView final : public shell::BrowserView {
 public:
  FakeView(ViewLog& log, std::optional<std::string> address, bool evaluation_fails = false)
      : log_(log), address_(std::move(address)), evaluation_fails_(evaluation_fails) {}
  std::string_view label() const override { return "main"; }
  std::expected<void, shell::Error> evaluate_script(std::string script) override {
    log_.evaluated.push_back(std::move(script));
    if (evaluation_fails_) return std::unexpected(shell::Error{"view is gone"});
    return {};
  }
  std::expected<std::string, shell::Error> current_top_level_url() override {
    ++log_.address_queries;
    if (!address_) return std::unexpected(shell::Error{"view is gone"});
    return *address_;
  }

 private:
  ViewLog& log_;
  std::optional<std::string> address_;
  bool evaluation_fails_;
};

class FakeWindow final : public shell::Window {
 public:
  std::string_view label() const override { return "main"; }
};

url::Url parsed(std::string_view text) {
  auto result = url::parse(text);
  EXPECT_TRUE(result.has_value()) << text;
  return *result;
}

OriginCapture capture_of(std::string_view app_address) {
  return OriginCapture{url::origin_of(parsed(app_address))};
}

shell::Page page_on(ViewLog& log, bool evaluation_fails = false) {
  return shell::Page{std::make_unique<FakeView>(log, std::nullopt, evaluation_fails),
                     std::make_unique<FakeWindow>()};
}

struct LoadCase {
  const char* app;
  const char* page;
  PageLoadPhase phase;
  bool evaluates;
};

class PageLoadHook : public testing::TestWithParam<LoadCase> {};

TEST_P(PageLoadHook, EvaluatesTheWholeScriptOnlyInFinishedPagesOfTheAppOrigin) {
  const LoadCase& c = GetParam();
  ViewLog log;
  tolvane::page::on_main_page_load(capture_of(c.app), page_on(log), parsed(c.page), c.phase);
  if (c.evaluates) {
    ASSERT_EQ(log.evaluated.size(), 1u);
    EXPECT_EQ(log.evaluated[0], tolvane::page::upload_enhancement_script);
  } else {
    EXPECT_TRUE(log.evaluated.empty());
  }
  EXPECT_EQ(log.address_queries, 0) << "the hook judges the reported address only";
}

constexpr auto started = PageLoadPhase::started;
constexpr auto finished = PageLoadPhase::finished;

INSTANTIATE_TEST_SUITE_P(
    Origins, PageLoadHook,
    testing::Values(
        LoadCase{"https://app.example/", "https://app.example/upload", started, false},
        LoadCase{"https://app.example/", "https://app.example/upload?x#y", finished, true},
        LoadCase{"https://app.example/", "https://app.example:443/", finished, true},
        LoadCase{"https://app.example:443/", "https://app.example/", finished, true},
        LoadCase{"https://app.example/", "https://app.example:8443/", finished, false},
        LoadCase{"http://app.example:8080/", "http://app.example:8080/a", finished, true},
        LoadCase{"https://app.example/", "http://app.example/", finished, false},
        LoadCase{"https://app.example/", "wss://app.example/", finished, false},
        LoadCase{"https://app.example/", "https://APP.Example/", finished, true},
        LoadCase{"https://app.example/", "https://other.example/", finished, false},
        LoadCase{"https://app.example/", "https://sub.app.example/", finished, false},
        LoadCase{"http://127.0.0.1:8080/", "http://127.0.0.1:8080/", finished, true},
        LoadCase{"http://127.0.0.1:8080/", "http://0x7f.0.0.1:8080/", finished, true},
        LoadCase{"http://127.0.0.1:8080/", "http://127.0.0.2:8080/", finished, false},
        LoadCase{"http://127.0.0.1:8080/", "http://localhost:8080/", finished, false},
        LoadCase{"http://[::1]:8080/", "http://[0:0::1]:8080/x", finished, true},
        LoadCase{"http://[::1]:8080/", "http://[::2]:8080/", finished, false},
        LoadCase{"https://app.example/", "about:blank", finished, false},
        LoadCase{"https://app.example/", "data:text/html,hi", finished, false},
        LoadCase{"https://app.example/", "file:///tmp/page.html", finished, false},
        LoadCase{"file:///tmp/page.html", "file:///tmp/page.html", finished, false},
        LoadCase{"localhost:1234", "localhost:1234", finished, false},
        LoadCase{"https://app.example/", "blob:https://app.example/1b2c", finished, true},
        LoadCase{"https://app.example/", "blob:https://other.example/1b2c", finished, false},
        LoadCase{"https://app.example/", "blob:not a url", finished, false}));

TEST(PageLoadHookTest, EveryFinishedReportEvaluatesAgainAndFailuresAreDropped) {
  ViewLog log;
  const OriginCapture capture = capture_of("https://app.example/");
  const url::Url page = parsed("https://app.example/");
  tolvane::page::on_main_page_load(capture, page_on(log), page, finished);
  tolvane::page::on_main_page_load(capture, page_on(log, /*evaluation_fails=*/true), page,
                                   finished);
  EXPECT_EQ(log.evaluated.size(), 2u);
}

TEST(PageLoadHookTest, AnyPhaseOtherThanStartedCountsAsFinished) {
  ViewLog log;
  tolvane::page::on_main_page_load(capture_of("https://app.example/"), page_on(log),
                                   parsed("https://app.example/"), static_cast<PageLoadPhase>(7));
  EXPECT_EQ(log.evaluated.size(), 1u);
}

struct PermissionCase {
  const char* app;
  std::optional<const char*> top_level;  // nullopt: the address query fails
  PermissionRequestKind kind;
  PermissionAnswer answer;
};

class PermissionHook : public testing::TestWithParam<PermissionCase> {};

TEST_P(PermissionHook, AllowsOnlyCameraOnTheAppOriginAndNeverDenies) {
  const PermissionCase& c = GetParam();
  ViewLog log;
  std::optional<std::string> address;
  if (c.top_level) address = *c.top_level;
  auto view = std::make_unique<FakeView>(log, address);
  EXPECT_EQ(tolvane::page::on_main_permission_request(capture_of(c.app), std::move(view), c.kind),
            c.answer);
  EXPECT_EQ(log.address_queries, 1) << "every request queries the address afresh";
}

constexpr auto camera = PermissionRequestKind::camera;
constexpr auto allow = PermissionAnswer::allow;
constexpr auto fallback = PermissionAnswer::default_handling;

INSTANTIATE_TEST_SUITE_P(
    Requests, PermissionHook,
    testing::Values(
        PermissionCase{"https://app.example/", "https://app.example/scan", camera, allow},
        PermissionCase{"https://app.example/", "https://app.example:443/", camera, allow},
        PermissionCase{"https://app.example/", "https://other.example/", camera, fallback},
        PermissionCase{"https://app.example/", "http://app.example/", camera, fallback},
        PermissionCase{"https://app.example/", "https://app.example/",
                       PermissionRequestKind::microphone, fallback},
        PermissionCase{"https://app.example/", "https://app.example/",
                       PermissionRequestKind::geolocation, fallback},
        PermissionCase{"https://app.example/", "https://app.example/",
                       PermissionRequestKind::notifications, fallback},
        PermissionCase{"https://app.example/", "https://app.example/", PermissionRequestKind::other,
                       fallback},
        PermissionCase{"https://app.example/", std::nullopt, camera, fallback},
        PermissionCase{"https://app.example/", "not an absolute address", camera, fallback},
        PermissionCase{"https://app.example/", "", camera, fallback},
        PermissionCase{"https://app.example/", "about:blank", camera, fallback},
        PermissionCase{"localhost:1234", "localhost:1234", camera, fallback},
        PermissionCase{"https://app.example/", "blob:https://app.example/x", camera, allow}));

TEST(HookObjectsTest, RunTheSameBodyInEveryOperation) {
  auto hook = tolvane::page::make_main_page_load_hook(capture_of("https://app.example/"));
  ViewLog log;
  const url::Url page = parsed("https://app.example/");
  hook->run(page_on(log), page, finished);
  hook->run_mut(page_on(log), page, finished);
  std::move(*hook).run_once(page_on(log), page, finished);
  hook.reset();
  EXPECT_EQ(log.evaluated.size(), 3u);

  auto permission = tolvane::page::make_main_permission_hook(capture_of("https://app.example/"));
  ViewLog permission_log;
  EXPECT_EQ(
      permission->run(std::make_unique<FakeView>(permission_log, "https://app.example/"), camera),
      allow);
  EXPECT_EQ(
      std::move(*permission)
          .run_once(std::make_unique<FakeView>(permission_log, "https://other.example/"), camera),
      fallback);
}

}  // namespace
