#pragma once

#include <cstdint>
#include <expected>
#include <memory>
#include <string>
#include <string_view>

#include "shell/types/error.hpp"
#include "url/url.hpp"

namespace shell {

enum class PageLoadPhase : std::uint8_t { started = 0, finished = 1 };

// The kind of a permission request as hooks see it; 5, 8 and 11 are never used.
enum class PermissionRequestKind : std::uint8_t {
  microphone = 0,
  camera = 1,
  geolocation = 2,
  notifications = 3,
  clipboard_read = 4,
  midi_sysex = 6,
  other_sensors = 7,
  local_fonts = 9,
  window_management = 10,
  multiple_automatic_downloads = 12,
  file_read_write = 13,
  autoplay = 14,
  other = 15,
};

// `default_handling` leaves the request to the engine's own handling.
enum class PermissionAnswer : std::uint8_t { allow = 0, deny = 1, default_handling = 2 };

// The shell's handle of one browser view. Handles look the view up by label on every call, so a
// handle outlives its view safely: calls then fail.
class BrowserView {
 public:
  virtual ~BrowserView() = default;
  virtual std::string_view label() const = 0;
  // Asks the view to run `script` in its top-level document; does not wait for the script.
  virtual std::expected<void, Error> evaluate_script(std::string script) = 0;
  // The address of the view's top-level document; blocks until the answer is there.
  virtual std::expected<std::string, Error> current_top_level_url() = 0;
};

class Window {
 public:
  virtual ~Window() = default;
  virtual std::string_view label() const = 0;
};

// What a page-load report hands to the hook; the hook owns both handles for the call.
struct Page {
  std::unique_ptr<BrowserView> view;
  std::unique_ptr<Window> window;
};

// A hook object owns its capture. Destroying it is its release operation; `run_once` runs the body
// and then releases the capture; `run_mut` and `run` run the same body. The shell uses `run` for
// every report and destroys the hook when it discards it.
class PageLoadHook {
 public:
  virtual ~PageLoadHook() = default;
  virtual void run_once(Page page, const url::Url& address, PageLoadPhase phase) && = 0;
  virtual void run_mut(Page page, const url::Url& address, PageLoadPhase phase) = 0;
  virtual void run(Page page, const url::Url& address, PageLoadPhase phase) const = 0;
};

class PermissionRequestHook {
 public:
  virtual ~PermissionRequestHook() = default;
  virtual PermissionAnswer run_once(std::unique_ptr<BrowserView> view,
                                    PermissionRequestKind kind) && = 0;
  virtual PermissionAnswer run_mut(std::unique_ptr<BrowserView> view,
                                   PermissionRequestKind kind) = 0;
  virtual PermissionAnswer run(std::unique_ptr<BrowserView> view,
                               PermissionRequestKind kind) const = 0;
};

class Application;

// A one-shot hook the shell calls once when the event loop is ready. Destroying it without calling
// it is its release operation.
class SetupHook {
 public:
  virtual ~SetupHook() = default;
  virtual std::expected<void, Error> call(Application& app) && = 0;
};

}  // namespace shell
