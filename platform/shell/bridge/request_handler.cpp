#include "shell/bridge/request_handler.hpp"

#include "shell/bridge/access_check.hpp"
#include "shell/bridge/bridge_key.hpp"
#include "shell/bridge/command_address.hpp"

namespace shell {

RequestHandler::RequestHandler(std::string bridge_key, const CommandRegistry& registry,
                               const AccessAuthority& authority, std::mutex& authority_lock)
    : bridge_key_(std::move(bridge_key)),
      registry_(registry),
      authority_(authority),
      authority_lock_(authority_lock) {}

std::optional<Answer> RequestHandler::handle_request(const BridgeRequest& request) const {
  if (!bridge_keys_equal(request.key, bridge_key_)) return std::nullopt;
  if (request.refusal) return Answer::rejected(*request.refusal);
  if (request.command == fetch_channel_data_command) return run(request);

  const RequestOrigin origin{.window_label = request.window_label,
                             .view_label = request.view_label,
                             .page_url = request.page_url,
                             .is_local_page = request.is_local_page};
  const auto access = check_access(authority_, authority_lock_, request.command, origin);
  if (access.granted) return run(request);
  // Without a grant, only the application's own commands of its own pages may run, and only
  // while the application brings no access-control manifest that would have to grant them.
  const bool application_command = !split_family_command(request.command).has_value();
  if (application_command && request.is_local_page && !access.has_app_manifest) {
    return run(request);
  }
  return Answer::rejected("Command " + request.command + " not allowed by ACL");
}

Answer RequestHandler::run(const BridgeRequest& request) const {
  const auto* handler = registry_.find_handler(request.command);
  if (handler == nullptr) return Answer::rejected("Command " + request.command + " not found");
  const auto address = split_family_command(request.command);
  const CommandCall call{request, address ? address->name : std::string_view(request.command)};
  auto result = (*handler)(call);
  if (!result) return Answer::rejected(std::move(result.error().message));
  return Answer::resolved(std::move(*result));
}

}  // namespace shell
