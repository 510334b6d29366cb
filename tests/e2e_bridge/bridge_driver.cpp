// Opens one browser view with the shell's bridge and local protocol on an address, runs a test
// script in the page once it has loaded, prints the script's result as JSON and exits.
//
//   bridge_driver --url <address> --script <async function body> [--freeze]
//                 [--header <name>:<value>]...

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "embedded/front_end_table.hpp"
#include "shell/assets/embedded_assets.hpp"
#include "shell/bridge/bridge_key.hpp"
#include "shell/bridge/channel_data_store.hpp"
#include "shell/bridge/command_registry.hpp"
#include "shell/bridge/core_families.hpp"
#include "shell/bridge/request_handler.hpp"
#include "shell/gtk/bridge/bridge_installation.hpp"
#include "shell/local_protocol/gtk/scheme_handler.hpp"

namespace {

constexpr guint run_limit_seconds = 60;

struct Options {
  std::string url;
  std::string script;
  bool freeze = false;
  std::optional<std::map<std::string, std::string>> headers;
};

std::optional<Options> read_options(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool has_value = i + 1 < argc;
    if (arg == "--url" && has_value) {
      options.url = argv[++i];
    } else if (arg == "--script" && has_value) {
      options.script = argv[++i];
    } else if (arg == "--freeze") {
      options.freeze = true;
    } else if (arg == "--header" && has_value) {
      const std::string_view header = argv[++i];
      const auto colon = header.find(':');
      if (colon == std::string_view::npos) return std::nullopt;
      if (!options.headers) options.headers.emplace();
      options.headers->emplace(header.substr(0, colon), header.substr(colon + 1));
    } else {
      return std::nullopt;
    }
  }
  if (options.url.empty() || options.script.empty()) return std::nullopt;
  return options;
}

void on_script_done(GObject* view, GAsyncResult* result, gpointer) {
  GError* error = nullptr;
  JSCValue* value =
      webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view), result, &error);
  if (value == nullptr) {
    std::cerr << "script failed: " << error->message << "\n";
    std::exit(1);
  }
  gchar* json = jsc_value_to_json(value, 0);
  std::cout << (json == nullptr ? "null" : json) << std::endl;
  std::exit(0);
}

void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
  if (event != WEBKIT_LOAD_FINISHED) return;
  g_signal_handlers_disconnect_by_func(view, reinterpret_cast<gpointer>(on_load_changed), data);
  const auto& script = *static_cast<const std::string*>(data);
  webkit_web_view_call_async_javascript_function(view, script.c_str(), -1, nullptr, nullptr,
                                                 nullptr, nullptr, on_script_done, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  const auto options = read_options(argc, argv);
  if (!options) {
    std::cerr << "usage: bridge_driver --url <address> --script <body> [--freeze] "
                 "[--header <name>:<value>]...\n";
    return 2;
  }

  shell::ApplicationContext context;
  context.configuration.identifier = "org.example.bridge";
  context.product_info.name = "bridge-driver";
  context.product_info.version = {1, 2, 3, "", ""};
  const shell::EmbeddedAssets assets(bridge_test::front_end_table);
  shell::ChannelDataStore channels;
  shell::CommandRegistry registry;
  if (const auto registered = shell::register_core_families(registry, context, channels);
      !registered) {
    std::cerr << registered.error().message << "\n";
    return 1;
  }
  // Nothing granted, as the program grants nothing.
  const shell::AccessAuthority authority;
  std::mutex authority_lock;
  auto key = shell::generate_bridge_key();
  if (!key) {
    std::cerr << key.error().message << "\n";
    return 1;
  }
  const shell::RequestHandler handler(std::move(*key), registry, authority, authority_lock);

  WebKitWebContext* web_context = webkit_web_context_new();
  shell::register_local_protocol(web_context, assets, options->headers);
  WebKitUserContentManager* content_manager = webkit_user_content_manager_new();
  auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", web_context,
                                            "user-content-manager", content_manager, nullptr));
  shell::install_bridge(view, handler, {.window = "main", .view = "main-view"}, options->freeze);

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 800, 600);
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
  gtk_widget_show_all(window);

  g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed),
                   const_cast<std::string*>(&options->script));
  g_timeout_add_seconds(
      run_limit_seconds,
      [](gpointer) -> gboolean {
        std::cerr << "the page did not finish in time\n";
        std::exit(3);
      },
      nullptr);
  webkit_web_view_load_uri(view, options->url.c_str());
  gtk_main();
  return 0;
}
