#include "shell/bridge/channel_data_store.hpp"

namespace shell {

void ChannelDataStore::queue(std::string channel_id, nlohmann::json data) {
  const std::lock_guard guard(lock_);
  queued_.insert_or_assign(std::move(channel_id), std::move(data));
}

std::optional<nlohmann::json> ChannelDataStore::take(std::string_view channel_id) {
  const std::lock_guard guard(lock_);
  const auto found = queued_.find(channel_id);
  if (found == queued_.end()) return std::nullopt;
  auto data = std::move(found->second);
  queued_.erase(found);
  return data;
}

}  // namespace shell
