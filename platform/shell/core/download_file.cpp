#include "shell/core/download_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "shell/core/download_name.hpp"

namespace shell {
namespace {

// Beyond this many taken names the folder is not one a person keeps by hand.
constexpr unsigned most_numbered_names = 999;

}  // namespace

std::expected<std::filesystem::path, Error> create_unique_download_file(
    const std::filesystem::path& folder, std::string_view name) {
  // A relative folder would name a different place for every working directory.
  if (!folder.is_absolute()) {
    return std::unexpected(
        Error{"the downloads folder " + folder.string() + " is not an absolute path"});
  }
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    return std::unexpected(
        Error{"cannot create the downloads folder " + folder.string() + ": " + error.message()});
  }
  for (unsigned number = 0; number <= most_numbered_names; ++number) {
    std::filesystem::path file = folder / numbered_download_name(name, number);
    // O_EXCL also refuses a link of that name, wherever it points.
    int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor >= 0) {
      ::close(descriptor);
      return file;
    }
    int reason = errno;
    if (reason != EEXIST) {
      return std::unexpected(
          Error{"cannot create " + file.string() + ": " + std::generic_category().message(reason)});
    }
  }
  return std::unexpected(
      Error{"every name like " + std::string(name) + " is taken in " + folder.string()});
}

}  // namespace shell
