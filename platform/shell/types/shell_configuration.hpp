#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "shell/types/seeded_hash.hpp"

namespace shell {

// A window the shell creates by itself on the ready event when `create` is set.
struct WindowConfig {
  std::string label = "main";
  bool create = true;
  std::string url = "index.html";
  std::string title;
  double width = 800.0;
  double height = 600.0;
};

// Where the front-end files come from: a directory embedded at build time, or an address.
struct FrontEndLocation {
  enum class Kind { none, directory, address };
  Kind kind = Kind::none;
  std::string value;
};

struct AssetProtocol {
  bool enabled = false;
  std::vector<std::string> scope;
};

enum class WebviewInstallKind {
  download_bootstrapper,
  embed_bootstrapper,
  offline_installer,
  fixed_runtime,
  skip
};

// How a package installs the browser engine; only the fixed runtime changes what the shell does
// at run time (it names the folder that holds the engine).
struct WebviewInstallMode {
  WebviewInstallKind kind = WebviewInstallKind::download_bootstrapper;
  bool silent = true;
  std::string fixed_runtime_path;
};

using PathMap = SeededHashMap<std::string>;

// Settings only the packaging step reads, apart from `webview_install_mode`.
struct BundleSettings {
  std::vector<std::string> icons;
  PathMap deb_files;
  PathMap rpm_files;
  std::string rpm_release;
  PathMap appimage_files;
  PathMap macos_files;
  std::string macos_minimum_system_version;
  std::string ios_minimum_system_version;
  WebviewInstallMode webview_install_mode;
};

struct ShellConfiguration {
  std::optional<std::string> product_name;
  std::optional<std::string> version;
  std::string identifier;

  std::vector<WindowConfig> windows;
  FrontEndLocation front_end_directory;
  std::optional<std::string> development_address;

  std::optional<std::string> content_security_policy;
  bool prototype_freezing = false;
  std::optional<std::map<std::string, std::string>> response_headers;
  AssetProtocol asset_protocol;
  bool global_bridge_object = false;
  std::vector<std::string> capabilities;

  BundleSettings bundle;
  SeededHashMap<std::string> plugin_settings;  // family name -> settings as JSON text
};

}  // namespace shell
