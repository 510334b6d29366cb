#include "shell/bridge/command_arguments.hpp"

#include "shell/bridge/bridge_request.hpp"

namespace shell {

namespace {

Error invalid(const CommandCall& call, std::string_view name, std::string_view expected) {
  return Error{"invalid args `" + std::string(name) + "` for command " + call.request.command +
               ": expected " + std::string(expected)};
}

const nlohmann::json* find_argument(const CommandCall& call, std::string_view name) {
  const auto& args = call.request.args;
  if (!args.is_object()) return nullptr;
  const auto found = args.find(name);
  return found == args.end() || found->is_null() ? nullptr : &*found;
}

}  // namespace

std::expected<std::string, Error> string_argument(const CommandCall& call, std::string_view name) {
  const auto* value = find_argument(call, name);
  if (value == nullptr || !value->is_string())
    return std::unexpected(invalid(call, name, "a string"));
  return value->get<std::string>();
}

std::expected<std::optional<std::string>, Error> optional_string_argument(const CommandCall& call,
                                                                          std::string_view name) {
  const auto* value = find_argument(call, name);
  if (value == nullptr) return std::optional<std::string>();
  if (!value->is_string()) return std::unexpected(invalid(call, name, "a string or nothing"));
  return value->get<std::string>();
}

std::expected<std::vector<std::string>, Error> string_list_argument(const CommandCall& call,
                                                                    std::string_view name) {
  const auto* value = find_argument(call, name);
  if (value == nullptr || !value->is_array()) {
    return std::unexpected(invalid(call, name, "an array of strings"));
  }
  std::vector<std::string> result;
  result.reserve(value->size());
  for (const auto& item : *value) {
    if (!item.is_string()) return std::unexpected(invalid(call, name, "an array of strings"));
    result.push_back(item.get<std::string>());
  }
  return result;
}

}  // namespace shell
