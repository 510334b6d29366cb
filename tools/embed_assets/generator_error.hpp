#pragma once

#include <string>

namespace embed_assets {

// Why the table could not be written, in words for the person running the build.
struct Error {
  std::string message;
};

}  // namespace embed_assets
