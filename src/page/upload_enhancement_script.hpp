#pragma once

#include <string_view>

namespace tolvane::page {

// The upload-enhancement page script, the text of upload_enhancement.js byte for byte. It is
// evaluated whole in pages of the web application's origin; nothing is substituted into it.
extern const std::string_view upload_enhancement_script;

}  // namespace tolvane::page
