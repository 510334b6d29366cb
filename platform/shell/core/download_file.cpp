#include "shell/core/download_file.hpp"

#include <fcntl.h>
#ifdef _WIN32
#include <io.h>
#include <sys/stat.h>
#else
#include <unistd.h>
#endif

#include <cerrno>
#include <system_error>

#include "shell/core/download_name.hpp"

namespace shell {
namespace {

// Beyond this many taken names the folder is not one a person keeps by hand.
constexpr unsigned most_numbered_names = 999;

// Creates `file` only if no file, folder or link of that name exists; 0, or the errno value.
// O_EXCL also refuses a link of that name, wherever it points.
int create_exclusively(const std::filesystem::path& file) {
#ifdef _WIN32
  int descriptor = ::_wopen(file.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                            _S_IREAD | _S_IWRITE);
  if (descriptor < 0) return errno;
  ::_close(descriptor);
#else
  int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (descriptor < 0) return errno;
  ::close(descriptor);
#endif
  return 0;
}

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
    int reason = create_exclusively(file);
    if (reason == 0) return file;
    if (reason != EEXIST) {
      return std::unexpected(
          Error{"cannot create " + file.string() + ": " + std::generic_category().message(reason)});
    }
  }
  return std::unexpected(
      Error{"every name like " + std::string(name) + " is taken in " + folder.string()});
}

}  // namespace shell
