#include "shell/core/permission_store.hpp"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

namespace shell {
namespace {

constexpr std::string_view format_line = "paneway-permissions 1";

}  // namespace

std::expected<RememberedPermissions, std::string> parse_remembered_permissions(
    std::string_view text) {
  RememberedPermissions answers;
  std::size_t line_number = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++line_number;
    auto bad = [&] {
      return std::unexpected("line " + std::to_string(line_number) + " is not an answer: \"" +
                             std::string(line) + "\"");
    };
    if (line_number == 1) {
      if (line != format_line) {
        return std::unexpected("the first line does not name the format \"" +
                               std::string(format_line) + "\"");
      }
      continue;
    }
    if (line.empty()) continue;
    std::size_t first = line.find(' ');
    std::size_t second = first == std::string_view::npos ? first : line.find(' ', first + 1);
    if (second == std::string_view::npos) return bad();
    std::string_view verdict = line.substr(0, first);
    auto permission = permission_named(line.substr(first + 1, second - first - 1));
    std::string_view origin = line.substr(second + 1);
    if ((verdict != "allow" && verdict != "block") || !permission || origin.empty() ||
        origin.find(' ') != std::string_view::npos) {
      return bad();
    }
    answers[{std::string(origin), *permission}] = verdict == "allow";
  }
  if (line_number == 0) return std::unexpected(std::string("the file is empty"));
  return answers;
}

std::string serialise_remembered_permissions(const RememberedPermissions& answers) {
  std::string text = std::string(format_line) + "\n";
  for (const auto& [key, allowed] : answers) {
    text += allowed ? "allow " : "block ";
    text += stored_name(key.second);
    text += ' ';
    text += key.first;
    text += '\n';
  }
  return text;
}

PermissionStore::PermissionStore(std::optional<std::filesystem::path> file)
    : file_(std::move(file)) {}

std::optional<bool> PermissionStore::answer_for(const std::string& origin,
                                                PromptedPermission permission) {
  load();
  auto found = answers_.find({origin, permission});
  if (found == answers_.end()) return std::nullopt;
  return found->second;
}

void PermissionStore::remember(const std::string& origin, PromptedPermission permission,
                               bool allowed) {
  load();
  answers_[{origin, permission}] = allowed;
  save();
}

void PermissionStore::load() {
  if (loaded_) return;
  loaded_ = true;
  if (!file_) return;
  std::error_code error;
  if (!std::filesystem::exists(*file_, error) && !error) return;
  std::ifstream in(*file_, std::ios::binary);
  std::ostringstream text;
  if (in.is_open()) text << in.rdbuf();
  if (!in.is_open() || in.bad()) {
    warn("ignoring the remembered permissions in " + file_->string() + ": it cannot be read");
  } else if (auto parsed = parse_remembered_permissions(text.str()); !parsed) {
    warn("ignoring the remembered permissions in " + file_->string() + ": " + parsed.error());
  } else {
    answers_ = std::move(*parsed);
    return;
  }
  save();
}

void PermissionStore::save() {
  if (!file_) return;
  // A new file takes the old one's place in one step, so a crash leaves one or the other whole.
  std::filesystem::path written = *file_;
  written += ".new";
  {
    std::ofstream out(written, std::ios::binary | std::ios::trunc);
    out << serialise_remembered_permissions(answers_);
    out.flush();
    if (!out) {
      warn("cannot write the remembered permissions to " + written.string());
      return;
    }
  }
  std::error_code error;
  std::filesystem::rename(written, *file_, error);
  if (error) warn("cannot replace " + file_->string() + ": " + error.message());
}

void PermissionStore::warn(const std::string& message) {
  if (std::exchange(warned_, true)) return;
  std::fprintf(stderr, "paneway: %s\n", message.c_str());
}

}  // namespace shell
