#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace shell {

// The request header that names the channel whose data a channel-data fetch takes.
inline constexpr std::string_view channel_id_header = "Paneway-Channel-Id";

// Data queued by the host for channels of pages, taken once by the channel-data fetch. Safe to
// use from several threads.
class ChannelDataStore {
 public:
  // Queues `data` for `channel_id`, replacing data still queued for it.
  void queue(std::string channel_id, nlohmann::json data);
  // Removes and returns the data queued for `channel_id`.
  std::optional<nlohmann::json> take(std::string_view channel_id);

 private:
  std::mutex lock_;
  std::map<std::string, nlohmann::json, std::less<>> queued_;
};

}  // namespace shell
