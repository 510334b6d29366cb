#include "lib.hpp"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "context/application_context.hpp"
#include "page/origin_hooks.hpp"
#include "shell/types/fatal.hpp"
#include "shell/types/thread.hpp"
#include "target_address.hpp"

namespace tolvane {
namespace {

constexpr std::string_view context_thread_name = "generated-context-builder";
constexpr std::size_t context_thread_stack = 8 * 1024 * 1024;

constexpr std::string_view main_label = "main";
constexpr std::string_view main_title = "Tolvane";
constexpr double main_width = 1200.0;
constexpr double main_height = 800.0;

// The setup hook object: calling it consumes the capture; dropping it uncalled releases it.
class MainWindowSetup final : public shell::SetupHook {
 public:
  explicit MainWindowSetup(SetupCapture capture) : capture_(std::move(capture)) {}
  ~MainWindowSetup() override {
    if (capture_) release_setup_capture(std::move(*capture_));
  }

  std::expected<void, shell::Error> call(shell::Application& app) && override {
    SetupCapture capture = std::move(*capture_);
    capture_.reset();
    return open_main_window(std::move(capture), app);
  }

 private:
  std::optional<SetupCapture> capture_;
};

shell::ApplicationContext build_context_on_its_thread() {
  std::optional<shell::ApplicationContext> slot;
  shell::EmbeddedAssetTable table = context::embedded_asset_table;
  auto thread = shell::spawn_named_thread(
      std::string(context_thread_name), context_thread_stack,
      [&slot, table] { context::run_context_builder(slot, table); });
  if (!thread) {
    shell::fatal_error("unable to create thread with 8MiB stack: " + thread.error().message());
  }
  thread->join();
  return std::move(*slot);
}

}  // namespace

void run_shell() {
  auto target_url = url::parse(target_address);
  if (!target_url) {
    shell::fatal_error(std::string("TOLVANE_APP_URL must be a valid absolute URL: ") +
                       std::string(url::error_name(target_url.error())));
  }
  url::WebOrigin app_origin = url::origin_of(*target_url);

  shell::AppBuilder builder;
  builder.setup(std::make_unique<MainWindowSetup>(
      SetupCapture{std::move(*target_url), std::move(app_origin)}));

  shell::ApplicationContext context = build_context_on_its_thread();

  shell::Error error = std::move(builder).build_and_run(std::move(context));
  shell::fatal_error("error while running the application: " + error.message);
}

std::expected<void, shell::Error> open_main_window(SetupCapture capture, shell::Application& app) {
  page::OriginCapture page_load_capture{capture.app_origin};
  url::Url address = capture.target_url;

  shell::WindowBuilder builder(app, std::string(main_label), std::move(address));
  builder.title(std::string(main_title));
  builder.inner_size(main_width, main_height);
  builder.on_permission_request(
      page::make_main_permission_hook(page::OriginCapture{capture.app_origin}));
  builder.on_page_load(page::make_main_page_load_hook(std::move(page_load_capture)));

  auto built = std::move(builder).build();
  release_setup_capture(std::move(capture));
  if (!built) return std::unexpected(std::move(built.error()));
  return {};
}

void release_setup_capture(SetupCapture capture) {
  // The capture owns its texts; letting it go out of scope frees them.
  [[maybe_unused]] SetupCapture released = std::move(capture);
}

}  // namespace tolvane
