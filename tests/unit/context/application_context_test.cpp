#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app_identifier.hpp"
#include "child_process.hpp"
#include "context/application_context.hpp"
#include "context/product_info.hpp"
#include "semver/semver.hpp"
#include "shell/types/fatal.hpp"
#include "shell/types/thread.hpp"
#if !defined(_WIN32)
#include "win32/resources.hpp"
#include "win32/testing.hpp"
#endif

namespace {

using tolvane::context::build_application_context;
using tolvane::context::embedded_asset_table;
using tolvane::context::run_context_builder;
using Strings = std::vector<std::string>;

// The build setting the identifier is derived from, as the build wrote it down.
std::string configured_address() {
  std::ifstream in(APP_ADDRESS_FILE, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Builds the context on a thread of its own, as start-up does, and hands it back.
shell::ApplicationContext build_on_context_thread() {
  std::optional<shell::ApplicationContext> slot;
  auto thread = shell::spawn_named_thread("context-test", 8 * 1024 * 1024, [&slot] {
    run_context_builder(slot, embedded_asset_table);
  });
  if (!thread) throw std::runtime_error(thread.error().message());
  (void)thread->join();
  if (!slot) throw std::runtime_error("the builder left the slot empty");
  return std::move(*slot);
}

std::vector<shell::HashKeys> map_keys(const shell::ShellConfiguration& configuration) {
  return {configuration.bundle.deb_files.hash_function().keys,
          configuration.bundle.rpm_files.hash_function().keys,
          configuration.bundle.appimage_files.hash_function().keys,
          configuration.bundle.macos_files.hash_function().keys,
          configuration.plugin_settings.hash_function().keys};
}

// Every value of the record that the program fixes, whatever the icon.
void expect_complete_record(const shell::ApplicationContext& context) {
  const shell::ShellConfiguration& configuration = context.configuration;
  EXPECT_EQ(configuration.product_name, "tolvane-app");
  EXPECT_EQ(configuration.version, "0.1.3");
  EXPECT_EQ(configuration.identifier, tolvane::tools::app_identifier_for(configured_address()));
  EXPECT_TRUE(configuration.windows.empty());
  EXPECT_EQ(configuration.front_end_directory.kind, shell::FrontEndLocation::Kind::directory);
  EXPECT_EQ(configuration.front_end_directory.value, "../webview");
  EXPECT_FALSE(configuration.development_address.has_value());
  EXPECT_FALSE(configuration.content_security_policy.has_value());
  EXPECT_FALSE(configuration.prototype_freezing);
  EXPECT_FALSE(configuration.response_headers.has_value());
  EXPECT_FALSE(configuration.asset_protocol.enabled);
  EXPECT_TRUE(configuration.asset_protocol.scope.empty());
  EXPECT_FALSE(configuration.global_bridge_object);
  EXPECT_TRUE(configuration.capabilities.empty());

  const shell::BundleSettings& bundle = configuration.bundle;
  EXPECT_EQ(bundle.icons, (Strings{"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png",
                                   "icons/icon.icns", "icons/icon.ico"}));
  EXPECT_TRUE(bundle.deb_files.empty());
  EXPECT_TRUE(bundle.rpm_files.empty());
  EXPECT_TRUE(bundle.appimage_files.empty());
  EXPECT_TRUE(bundle.macos_files.empty());
  EXPECT_TRUE(configuration.plugin_settings.empty());
  EXPECT_EQ(bundle.rpm_release, "1");
  EXPECT_EQ(bundle.macos_minimum_system_version, "10.13");
  EXPECT_EQ(bundle.ios_minimum_system_version, "15.0");
  EXPECT_EQ(bundle.webview_install_mode.kind, shell::WebviewInstallKind::download_bootstrapper);
  EXPECT_TRUE(bundle.webview_install_mode.silent);
  EXPECT_TRUE(bundle.webview_install_mode.fixed_runtime_path.empty());

  // All five maps were made on one thread and share its keys.
  const auto keys = map_keys(configuration);
  for (const shell::HashKeys& map_key : keys) EXPECT_EQ(map_key, keys.front());

  ASSERT_NE(context.asset_table, nullptr);
  const auto page = context.asset_table->find_asset("/index.html");
  ASSERT_TRUE(page.has_value());
  EXPECT_EQ(page->size(), 226u);
  EXPECT_FALSE(context.asset_table->find_asset("/").has_value());
  ASSERT_EQ(context.asset_table->list_assets().size(), 1u);
  EXPECT_EQ(context.asset_table->list_assets().front().path, "/index.html");
  EXPECT_TRUE(context.asset_table->page_hashes("/index.html").empty());

  EXPECT_FALSE(context.application_icon.has_value());

  const shell::ProductInfo& product = context.product_info;
  EXPECT_EQ(product.name, "tolvane-app");
  EXPECT_EQ(product.version, (semver::Version{0, 1, 3, "", ""}));
  EXPECT_EQ(product.authors, "you");
  EXPECT_EQ(product.package_name, "tolvane-app");
  EXPECT_NE(product.description.find("Paneway"), std::string_view::npos);
  EXPECT_EQ(product.description.find('\n'), std::string_view::npos);
  // Equal texts, two copies: the configuration's and the product information's own.
  ASSERT_TRUE(configuration.product_name.has_value());
  EXPECT_NE(static_cast<const void*>(product.name.data()),
            static_cast<const void*>(configuration.product_name->data()));

  EXPECT_EQ(context.page_pattern, shell::PagePattern::plain);
  EXPECT_EQ(context.access_authority.catalogue.size(), 10u);
  EXPECT_TRUE(context.access_authority.allowed_commands.empty());
  EXPECT_TRUE(context.access_authority.denied_commands.empty());
  EXPECT_FALSE(context.access_authority.has_app_manifest);
  EXPECT_FALSE(context.plugin_scripts.has_value());
}

// On Linux the icon comes through the Windows stand-in, whose state every test starts afresh;
// on Windows through the system, whose handles tests/unit/icon follows.
class ApplicationContextTest : public testing::Test {
#if !defined(_WIN32)
 protected:
  void SetUp() override {
    win32::testing::reset();
  }
  void TearDown() override {
    win32::testing::reset();
  }
#endif
};

TEST_F(ApplicationContextTest, ContextThreadBuildsTheWholeRecordWithTheProgramsIcon) {
  const shell::ApplicationContext context = build_on_context_thread();
  expect_complete_record(context);
  ASSERT_TRUE(context.default_window_icon.has_value());
  EXPECT_EQ(context.default_window_icon->width, 32u);
  EXPECT_EQ(context.default_window_icon->height, 32u);
  EXPECT_EQ(context.default_window_icon->rgba.size(), 4096u);
#if !defined(_WIN32)
  EXPECT_EQ(win32::testing::open_handle_count(), 0u);
#endif
}

#if !defined(_WIN32)
// A program without the resource cannot be had on Windows: the program links its resources.
TEST_F(ApplicationContextTest, WithoutTheIconResourceTheRecordIsCompleteAndHasNoIcon) {
  win32::testing::use_program_module(win32::register_module({}));
  const shell::ApplicationContext context = build_on_context_thread();
  expect_complete_record(context);
  EXPECT_FALSE(context.default_window_icon.has_value());
  EXPECT_EQ(win32::testing::open_handle_count(), 0u);
}
#endif

TEST_F(ApplicationContextTest, HashKeysAreTheBuildingThreadsAndDifferFromRunToRun) {
  const shell::ApplicationContext first = build_on_context_thread();
  const shell::ApplicationContext second = build_on_context_thread();
  EXPECT_NE(map_keys(first.configuration)[0], map_keys(second.configuration)[0]);
  EXPECT_NE(map_keys(first.configuration)[0], shell::thread_hash_keys());

  std::set<std::string> seen;
  constexpr int runs = 3;
  for (int run = 0; run < runs; ++run) {
    const auto outcome = tolvane::test::run_in_child([] {
      const shell::HashKeys keys = map_keys(build_on_context_thread().configuration)[4];
      std::printf("%llx %llx", static_cast<unsigned long long>(keys.k0),
                  static_cast<unsigned long long>(keys.k1));
    });
    ASSERT_TRUE(outcome.exited);
    ASSERT_EQ(outcome.exit_status, 0) << outcome.standard_error;
    seen.insert(outcome.standard_output);
  }
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(runs));
}

TEST_F(ApplicationContextTest, AVersionThatDoesNotParseEndsTheProcessWithTheParsersError) {
  struct Case {
    std::string version_text;
  };
  const Case cases[] = {{"0.1.x"}, {"01.2.3"}, {""}, {"0.1.3-"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version_text);
    const std::string parser_error = semver::parse(c.version_text).error().message();
    const auto outcome = tolvane::test::run_in_child([&c] {
      std::optional<shell::ApplicationContext> slot;
      auto thread = shell::spawn_named_thread("context-test", 8 * 1024 * 1024, [&] {
        build_application_context(slot, embedded_asset_table, c.version_text);
      });
      if (thread) (void)thread->join();
      std::printf("the builder returned");
    });
    EXPECT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.exit_status, shell::fatal_exit_status);
    EXPECT_EQ(outcome.standard_output, "");
    const std::string start =
        "\nthread 'context-test' failed at src/context/application_context.cpp:";
    const std::string end =
        ":\ncalled `Result::unwrap()` on an `Err` value: " + parser_error + "\n";
    EXPECT_TRUE(outcome.standard_error.starts_with(start)) << outcome.standard_error;
    EXPECT_TRUE(outcome.standard_error.ends_with(end)) << outcome.standard_error;
    if (outcome.standard_error.size() > start.size() + end.size()) {
      const std::string place = outcome.standard_error.substr(
          start.size(), outcome.standard_error.size() - start.size() - end.size());
      EXPECT_EQ(place.find_first_not_of("0123456789:"), std::string::npos) << place;
    }
  }
}

}  // namespace
