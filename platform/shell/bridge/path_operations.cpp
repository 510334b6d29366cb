#include "shell/bridge/path_operations.hpp"

#include <vector>

namespace shell {

namespace {

std::string_view without_trailing_separators(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  return path;
}

}  // namespace

std::string normalize_path(std::string_view path) {
  if (path.empty()) return ".";
  const bool absolute = path.front() == '/';
  const bool trailing = path.back() == '/';
  std::vector<std::string_view> kept;
  std::size_t start = 0;
  while (start <= path.size()) {
    auto end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const auto component = path.substr(start, end - start);
    if (component == "..") {
      if (!kept.empty() && kept.back() != "..") {
        kept.pop_back();
      } else if (!absolute) {
        kept.push_back(component);
      }
    } else if (!component.empty() && component != ".") {
      kept.push_back(component);
    }
    start = end + 1;
  }
  std::string result = absolute ? "/" : "";
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (i > 0) result += '/';
    result += kept[i];
  }
  if (kept.empty()) return absolute ? result : ".";
  if (trailing) result += '/';
  return result;
}

std::string join_paths(std::span<const std::string> parts) {
  std::string joined;
  for (const auto& part : parts) {
    if (part.empty()) continue;
    if (!joined.empty()) joined += '/';
    joined += part;
  }
  return normalize_path(joined);
}

std::string_view path_basename(std::string_view path, std::optional<std::string_view> suffix) {
  const auto trimmed = without_trailing_separators(path);
  if (trimmed == "/") return {};
  auto name = trimmed.substr(trimmed.rfind('/') + 1);
  if (suffix && !suffix->empty() && name != *suffix && name.ends_with(*suffix)) {
    name.remove_suffix(suffix->size());
  }
  return name;
}

std::string_view path_dirname(std::string_view path) {
  if (path.empty()) return ".";
  const auto trimmed = without_trailing_separators(path);
  const auto slash = trimmed.rfind('/');
  if (slash == std::string_view::npos) return ".";
  const auto parent = without_trailing_separators(trimmed.substr(0, slash));
  return parent.empty() ? std::string_view("/") : parent;
}

std::string_view path_extname(std::string_view path) {
  const auto name = path_basename(path, std::nullopt);
  const auto dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0 || name == "..") return {};
  return name.substr(dot);
}

bool path_is_absolute(std::string_view path) {
  return path.starts_with('/');
}

}  // namespace shell
