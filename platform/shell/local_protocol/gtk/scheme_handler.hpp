#pragma once

#include <map>
#include <optional>
#include <string>

#include <webkit2/webkit2.h>

#include "shell/assets/assets.hpp"

namespace shell {

// Registers the local protocol (paneway://localhost/...) on `context`. It answers every request
// from `assets` alone, through the local path resolution, never from the disk: with the content
// type the file's extension gives, or "not found" (404). Every response carries
// `response_headers`, which replace a header of the same name. `assets` must outlive `context`.
void register_local_protocol(
    WebKitWebContext* context, const Assets& assets,
    const std::optional<std::map<std::string, std::string>>& response_headers);

}  // namespace shell
