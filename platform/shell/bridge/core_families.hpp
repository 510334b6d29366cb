#pragma once

#include <expected>

#include "shell/bridge/channel_data_store.hpp"
#include "shell/bridge/command_registry.hpp"
#include "shell/types/application_context.hpp"
#include "shell/types/error.hpp"

namespace shell {

// Adds the shell's core host-command families to `registry`: those of core_command_families, in
// its order, then the channel family. Commands of the table that this platform cannot carry out
// answer "Command X is not available on this platform". Values the handlers report (product
// name, version, identifier) are copied from `context`; the channel-data fetch takes its data
// from `channels`, which must outlive the registry.
std::expected<void, Error> register_core_families(CommandRegistry& registry,
                                                  const ApplicationContext& context,
                                                  ChannelDataStore& channels);

}  // namespace shell
