#include <cerrno>
#include <cstring>
#include <string_view>

#include "shell/types/error_number_text.hpp"

namespace shell {
namespace {

struct NamedErrorNumber {
  int code;
  std::string_view name;
};

// The C runtime's errno values: it gives their descriptions but not their names.
constexpr NamedErrorNumber named_error_numbers[] = {
    {EPERM, "EPERM"},
    {ENOENT, "ENOENT"},
    {ESRCH, "ESRCH"},
    {EINTR, "EINTR"},
    {EIO, "EIO"},
    {ENXIO, "ENXIO"},
    {E2BIG, "E2BIG"},
    {ENOEXEC, "ENOEXEC"},
    {EBADF, "EBADF"},
    {ECHILD, "ECHILD"},
    {EAGAIN, "EAGAIN"},
    {ENOMEM, "ENOMEM"},
    {EACCES, "EACCES"},
    {EFAULT, "EFAULT"},
    {EBUSY, "EBUSY"},
    {EEXIST, "EEXIST"},
    {EXDEV, "EXDEV"},
    {ENODEV, "ENODEV"},
    {ENOTDIR, "ENOTDIR"},
    {EISDIR, "EISDIR"},
    {EINVAL, "EINVAL"},
    {ENFILE, "ENFILE"},
    {EMFILE, "EMFILE"},
    {ENOTTY, "ENOTTY"},
    {EFBIG, "EFBIG"},
    {ENOSPC, "ENOSPC"},
    {ESPIPE, "ESPIPE"},
    {EROFS, "EROFS"},
    {EMLINK, "EMLINK"},
    {EPIPE, "EPIPE"},
    {EDOM, "EDOM"},
    {ERANGE, "ERANGE"},
    {EDEADLK, "EDEADLK"},
    {ENAMETOOLONG, "ENAMETOOLONG"},
    {ENOLCK, "ENOLCK"},
    {ENOSYS, "ENOSYS"},
    {ENOTEMPTY, "ENOTEMPTY"},
    {EILSEQ, "EILSEQ"},
};

}  // namespace

std::optional<ErrorNumberText> error_number_text(int code) {
  for (const auto& known : named_error_numbers) {
    if (known.code == code) {
      // The runtime's descriptions are fixed English texts in a per-thread buffer, copied here
      // before anything else on this thread can overwrite it.
      return ErrorNumberText{std::strerror(code), std::string(known.name)};
    }
  }
  return std::nullopt;
}

}  // namespace shell
