#include "shell/local_protocol/content_type.hpp"

#include <gtest/gtest.h>

namespace shell {
namespace {

TEST(ContentType, FollowsTheExtensionInAnyCase) {
  const struct {
    std::string_view path;
    std::string_view expected;
  } cases[] = {
      {"/index.html", "text/html"},
      {"/INDEX.HTML", "text/html"},
      {"/old.htm", "text/html"},
      {"/app/main.js", "text/javascript"},
      {"/app/module.mjs", "text/javascript"},
      {"/style.css", "text/css"},
      {"/logo.svg", "image/svg+xml"},
      {"/logo.Png", "image/png"},
      {"/photo.jpeg", "image/jpeg"},
      {"/data.json", "application/json"},
      {"/app.wasm", "application/wasm"},
      {"/fonts/a.woff2", "font/woff2"},
      {"/favicon.ico", "image/vnd.microsoft.icon"},
      {"/archive.tar.gz", "application/octet-stream"},
      {"/README", "application/octet-stream"},
      {"/.png", "application/octet-stream"},
      {"/dir.html/file", "application/octet-stream"},
      {"/dir\\page.css", "text/css"},
      {"/trailing.", "application/octet-stream"},
      {"", "application/octet-stream"},
  };
  for (const auto& [path, expected] : cases) {
    EXPECT_EQ(content_type_for(path), expected) << path;
  }
}

}  // namespace
}  // namespace shell
