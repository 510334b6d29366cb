// Drives the shell end to end: its setup hook opens one window "main" on the address given on the
// command line, with hooks that log what they hear to standard output; the configuration may list
// further windows on the example's local page.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>

#include "embedded/example_pages.hpp"
#include "example_options.hpp"
#include "logging_hooks.hpp"
#include "shell/assets/embedded_assets.hpp"
#include "shell/core/app.hpp"
#include "shell/types/fatal.hpp"

namespace {

class OpenMainWindow final : public shell::SetupHook {
 public:
  OpenMainWindow(example::ExampleOptions options, url::Url address)
      : options_(std::move(options)), address_(std::move(address)) {}

  std::expected<void, shell::Error> call(shell::Application& app) && override {
    shell::WindowBuilder builder(app, "main", std::move(address_));
    builder.title(options_.title)
        .inner_size(options_.width, options_.height)
        .on_page_load(example::make_logging_page_load_hook(options_.script))
        .on_permission_request(example::make_answering_permission_hook(options_.permission_answer));
    auto built = std::move(builder).build();
    if (!built) return std::unexpected(std::move(built.error()));
    return {};
  }

 private:
  example::ExampleOptions options_;
  url::Url address_;
};

// The default window icon, 16 x 16: opaque red above the diagonal, opaque blue on and below it,
// so an icon shown flipped, transposed or with its channels swapped looks different.
shell::IconImage example_icon() {
  constexpr std::uint32_t edge = 16;
  shell::IconImage icon{.rgba = {}, .width = edge, .height = edge};
  for (std::uint32_t y = 0; y < edge; ++y) {
    for (std::uint32_t x = 0; x < edge; ++x) {
      bool upper = x > y;
      icon.rgba.insert(icon.rgba.end(), {static_cast<std::uint8_t>(upper ? 0xff : 0), 0,
                                         static_cast<std::uint8_t>(upper ? 0 : 0xff), 0xff});
    }
  }
  return icon;
}

shell::ApplicationContext example_context(const example::ExampleOptions& options) {
  shell::ApplicationContext context;
  context.configuration.product_name = "shell-example";
  context.configuration.version = "0.1.0";
  context.configuration.identifier = options.identifier;
  context.configuration.front_end_directory = {shell::FrontEndLocation::Kind::directory, "pages"};
  context.asset_table = shell::box_asset_table(example::example_pages);
  context.default_window_icon = example_icon();
  auto list_window = [&](const std::string& title, bool create) {
    std::string label = "configured-" + std::to_string(context.configuration.windows.size());
    context.configuration.windows.push_back(shell::WindowConfig{.label = label,
                                                                .create = create,
                                                                .url = "index.html",
                                                                .title = title,
                                                                .width = 400.0,
                                                                .height = 300.0});
  };
  for (const std::string& title : options.configured_windows) list_window(title, true);
  for (const std::string& title : options.listed_windows) list_window(title, false);
  context.product_info.name = "shell-example";
  context.product_info.version.minor = 1;
  context.product_info.package_name = "shell-example";
  return context;
}

}  // namespace

int main(int argc, char** argv) {
  auto options = example::parse_options(std::span<char* const>(argv + 1, argv + argc));
  if (!options) {
    std::fprintf(stderr, "shell_example: %s\n%s", options.error().c_str(), example::usage);
    return 2;
  }
  auto address = url::parse(options->address);
  if (!address) {
    std::fprintf(stderr, "shell_example: the address does not parse: %s\n",
                 std::string(url::error_name(address.error())).c_str());
    return 2;
  }

  shell::AppBuilder builder;
  shell::ApplicationContext context = example_context(*options);
  builder.setup(std::make_unique<OpenMainWindow>(std::move(*options), std::move(*address)));
  shell::Error error = std::move(builder).build_and_run(std::move(context));
  shell::fatal_error("error while running the application: " + error.message);
}
