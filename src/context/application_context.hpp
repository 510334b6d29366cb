#pragma once

#include <optional>
#include <string_view>

#include "embedded/embedded_asset_table.hpp"  // IWYU pragma: export
#include "shell/assets/embedded_asset_table.hpp"
#include "shell/types/application_context.hpp"

namespace tolvane::context {

// Builds the program's complete ApplicationContext into `slot`, from compiled-in values, the
// program's icon resource, a copy of `table`, and hash keys drawn on the calling thread. Reports
// no error: a failure it cannot work around ends the process with a fatal report.
void build_application_context(std::optional<shell::ApplicationContext>& slot,
                               const shell::EmbeddedAssetTable& table);

// The same with `version_text` in place of the product version, so that the road of a version
// that does not parse can be shown.
void build_application_context(std::optional<shell::ApplicationContext>& slot,
                               const shell::EmbeddedAssetTable& table,
                               std::string_view version_text);

// The body of the context thread.
void run_context_builder(std::optional<shell::ApplicationContext>& slot,
                         const shell::EmbeddedAssetTable& table);

}  // namespace tolvane::context
