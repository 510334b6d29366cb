#pragma once

#include <string>
#include <string_view>

namespace shell {

// The name a download is saved under when the page's suggestion leaves nothing usable.
inline constexpr std::string_view fallback_download_name = "download";

// A file name made from the name a page or server suggests for a download, safe to join to the
// downloads folder: only its last path part, valid UTF-8 without control characters, without
// leading dots or surrounding blanks, short enough for the file system with room for a number.
std::string safe_download_name(std::string_view suggested);

// `name` split before its extension, "archive.tar.gz" as "archive" and ".tar.gz": the number
// that makes a name unique goes between the two.
struct NameParts {
  std::string_view stem;
  std::string_view extension;
};
NameParts split_extension(std::string_view name);

// The `number`th alternative to `name`: the name itself for 0, "a (1).txt" for 1.
std::string numbered_download_name(std::string_view name, unsigned number);

}  // namespace shell
