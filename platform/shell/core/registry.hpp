#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "shell/core/view_hooks.hpp"

namespace shell {

// The windows and browser views of an application by label. One namespace holds both kinds, so a
// label names at most one window and at most one browser view, and a new window or view needs a
// label that neither bears. `WindowNative` and `ViewNative` are the backend's objects.
template <typename WindowNative, typename ViewNative>
class Registry {
 public:
  struct View {
    ViewNative native;
    ViewHooks hooks;
  };

  bool label_in_use(std::string_view label) const {
    return windows_.contains(label) || views_.contains(label);
  }

  void add_window(std::string label, WindowNative native) {
    windows_.emplace(std::move(label), std::move(native));
  }

  void add_view(std::string label, View view) { views_.emplace(std::move(label), std::move(view)); }

  const WindowNative* find_window(std::string_view label) const {
    auto found = windows_.find(label);
    return found == windows_.end() ? nullptr : &found->second;
  }

  const View* find_view(std::string_view label) const {
    auto found = views_.find(label);
    return found == views_.end() ? nullptr : &found->second;
  }

  // A copy, so the caller may run the hooks while the registry changes.
  std::optional<ViewHooks> hooks_of(std::string_view label) const {
    const View* view = find_view(label);
    if (view == nullptr) return std::nullopt;
    return view->hooks;
  }

  // Forgets the window and every browser view it holds.
  void remove_window(std::string_view label) {
    auto found = windows_.find(label);
    if (found == windows_.end()) return;
    windows_.erase(found);
    std::erase_if(views_,
                  [label](const auto& entry) { return entry.second.hooks.window_label == label; });
  }

  void remove_view(std::string_view label) {
    auto found = views_.find(label);
    if (found != views_.end()) views_.erase(found);
  }

  std::size_t window_count() const { return windows_.size(); }

 private:
  std::map<std::string, WindowNative, std::less<>> windows_;
  std::map<std::string, View, std::less<>> views_;
};

}  // namespace shell
