#pragma once

#include <array>
#include <expected>
#include <string_view>

#include "shell/bridge/channel_data_store.hpp"
#include "shell/bridge/command_registry.hpp"
#include "shell/types/application_context.hpp"
#include "shell/types/error.hpp"

namespace shell {

// The keys of the core families, in the order register_core_families adds them. There is no
// tray family.
inline constexpr std::array<std::string_view, 9> core_family_keys = {
    "core:path",      "core:event", "core:window", "core:webview", "core:app",
    "core:resources", "core:image", "core:menu",   "core:channel"};

// Adds the shell's core host-command families to `registry`, in the order of core_family_keys.
// Commands of the catalogue that this platform cannot carry out answer
// "Command X is not available on this platform". Values the handlers report (product name,
// version, identifier) are copied from `context`; the channel-data fetch takes its data from
// `channels`, which must outlive the registry.
std::expected<void, Error> register_core_families(CommandRegistry& registry,
                                                  const ApplicationContext& context,
                                                  ChannelDataStore& channels);

}  // namespace shell
