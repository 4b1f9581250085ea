/*
 * Creates folders and files with owner-only modes through POSIX mkdir and open, and strips group
 * and other bits from existing paths with chmod.
 */
#include "platform/private_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace qrv {

bool createPrivateDirectory(const std::filesystem::path& directory) {
  std::error_code ec;
  if (std::filesystem::is_directory(directory, ec)) return true;
  // Parents are made first; their failure is ignored because the final is_directory check decides
  // the answer.
  if (directory.has_parent_path() && directory.parent_path() != directory &&
      !directory.parent_path().empty())
    (void)createPrivateDirectory(directory.parent_path());
  if (::mkdir(directory.c_str(), 0700) != 0 && errno != EEXIST) return false;
  return std::filesystem::is_directory(directory, ec);
}

bool createPrivateFile(const std::filesystem::path& file) {
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

void makePrivate(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return;
  // Masking with 07700 keeps the owner and special bits, so 0644 becomes 0600.
  if ((info.st_mode & 077) != 0) (void)::chmod(path.c_str(), info.st_mode & 07700);
}

}  // namespace qrv
