// Platform services on Linux.
#include "PlatformServices.h"

#include <boost/filesystem/operations.hpp>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace fs = boost::filesystem;

std::string pathListSeparator() { return ";"; }

void attachParentConsole()
{
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (opened == -1) continue;
    // open takes the lowest free descriptor, which is fd itself when the lower ones are
    // in place; dup2 covers any other case.
    if (opened != fd) {
      ::dup2(opened, fd);
      ::close(opened);
    }
  }
}

std::string programFolder(const std::string &fallbackProgramName)
{
  std::vector<char> buffer(4096);
  for (;;) {
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) break;
    if (static_cast<size_t>(length) < buffer.size()) {
      return fs::path(std::string(buffer.data(), length)).parent_path().generic_string();
    }
    buffer.resize(buffer.size() * 2);
  }
  boost::system::error_code ec;
  const fs::path cwd = fs::current_path(ec);
  const fs::path folder = fs::path(fallbackProgramName).parent_path();
  if (ec || folder.is_absolute()) return folder.generic_string();
  return fs::absolute(folder, cwd).generic_string();
}
