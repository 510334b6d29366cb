#pragma once

#include <mutex>
#include <optional>
#include <string>

#include "shell/bridge/bridge_request.hpp"
#include "shell/bridge/command_registry.hpp"
#include "shell/types/access_authority.hpp"

namespace shell {

// Answers the host-command requests of pages. Everything it refers to must outlive it.
class RequestHandler {
 public:
  RequestHandler(std::string bridge_key, const CommandRegistry& registry,
                 const AccessAuthority& authority, std::mutex& authority_lock);

  // The key the bridge script of every page carries.
  const std::string& bridge_key() const { return bridge_key_; }

  // Absent when the request must get no answer at all (its bridge key is wrong). A request that
  // carries a refusal is refused with it.
  std::optional<Answer> handle_request(const BridgeRequest& request) const;

 private:
  Answer run(const BridgeRequest& request) const;

  std::string bridge_key_;
  const CommandRegistry& registry_;
  const AccessAuthority& authority_;
  std::mutex& authority_lock_;
};

}  // namespace shell
