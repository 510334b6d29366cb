#include "shell/local_protocol/gtk/scheme_handler.hpp"

#include <string_view>

#include "shell/local_protocol/content_type.hpp"
#include "shell/local_protocol/local_address.hpp"
#include "shell/local_protocol/local_path_resolution.hpp"

namespace shell {

namespace {

constexpr std::string_view not_found_text = "not found";

struct LocalProtocol {
  const Assets& assets;
  std::map<std::string, std::string> response_headers;
};

struct Reply {
  guint status;
  const char* reason;
  std::string_view content_type;
  GBytes* body;  // taken
};

void finish(WebKitURISchemeRequest* request, const LocalProtocol& protocol, const Reply& reply) {
  GInputStream* stream = g_memory_input_stream_new_from_bytes(reply.body);
  WebKitURISchemeResponse* response =
      webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(reply.body)));
  webkit_uri_scheme_response_set_status(response, reply.status, reply.reason);
  const std::string content_type(reply.content_type);
  webkit_uri_scheme_response_set_content_type(response, content_type.c_str());
  // Without a header map of its own the response shows page scripts no headers at all, not even
  // its content type.
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_set_content_type(headers, content_type.c_str(), nullptr);
  for (const auto& [name, value] : protocol.response_headers) {
    soup_message_headers_replace(headers, name.c_str(), value.c_str());
  }
  webkit_uri_scheme_response_set_http_headers(response, headers);
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
  g_bytes_unref(reply.body);
}

// The raw (still percent-encoded) path of a request to the local host; absent for another host.
std::optional<std::string> local_request_path(WebKitURISchemeRequest* request) {
  GUri* uri = g_uri_parse(webkit_uri_scheme_request_get_uri(request), G_URI_FLAGS_ENCODED, nullptr);
  if (uri == nullptr) return std::nullopt;
  const char* host = g_uri_get_host(uri);
  std::optional<std::string> path;
  if (host != nullptr && g_ascii_strcasecmp(host, std::string(local_host).c_str()) == 0) {
    path = g_uri_get_path(uri);
  }
  g_uri_unref(uri);
  return path;
}

void serve(WebKitURISchemeRequest* request, gpointer data) {
  const auto& protocol = *static_cast<const LocalProtocol*>(data);
  const auto path = local_request_path(request);
  auto resolved = path ? resolve_local_path(protocol.assets, *path) : std::nullopt;
  if (!resolved) {
    finish(request, protocol,
           {404, "Not Found", "text/plain",
            g_bytes_new(not_found_text.data(), not_found_text.size())});
    return;
  }
  const auto content_type = content_type_for(resolved->asset_path);
  finish(request, protocol,
         {200, "OK", content_type, g_bytes_new(resolved->bytes.data(), resolved->bytes.size())});
}

}  // namespace

void register_local_protocol(
    WebKitWebContext* context, const Assets& assets,
    const std::optional<std::map<std::string, std::string>>& response_headers) {
  const std::string scheme(local_scheme);
  auto* protocol =
      new LocalProtocol{assets, response_headers.value_or(std::map<std::string, std::string>{})};
  webkit_web_context_register_uri_scheme(
      context, scheme.c_str(), serve, protocol,
      [](gpointer data) { delete static_cast<LocalProtocol*>(data); });
  // The application's own pages get what pages served over HTTPS get (a secure context).
  webkit_security_manager_register_uri_scheme_as_secure(
      webkit_web_context_get_security_manager(context), scheme.c_str());
}

}  // namespace shell
