#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace shell {

// Lexical operations on POSIX paths ("/" separates components); none of them reads the disk.

// Resolves "." and ".." components and runs of "/"; keeps a leading "/" (".." above it is dropped)
// and a trailing "/"; the empty path and a path that resolves to nothing are ".".
std::string normalize_path(std::string_view path);

// The non-empty parts joined with "/" and normalized; "." when all are empty.
std::string join_paths(std::span<const std::string> parts);

// The last component, trailing "/" ignored; `suffix` is removed from its end unless it is the
// whole component.
std::string_view path_basename(std::string_view path, std::optional<std::string_view> suffix);

// Everything before the last component, trailing "/" ignored: "/" for a component right under
// the root, "." for a path of one relative component.
std::string_view path_dirname(std::string_view path);

// The last component's text from its last ".", unless that "." is its first character or the
// component is ".."; the empty text when there is none.
std::string_view path_extname(std::string_view path);

bool path_is_absolute(std::string_view path);

}  // namespace shell
