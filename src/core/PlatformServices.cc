// Platform services on Linux.
#include "PlatformServices.h"

#include <boost/filesystem/operations.hpp>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <fstream>
#include <sched.h>
#include <sys/stat.h>
#include <sstream>
#include <thread>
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

namespace {

// The processors a CPU quota of the given microseconds per period allows; 0 for no quota.
size_t quotaProcessors(double quota, double period)
{
  if (!(quota > 0) || !(period > 0)) return 0;
  return std::max<size_t>(1, size_t(std::ceil(quota / period)));
}

// The quota of the process's cgroup, version 2 (cpu.max) or version 1 (the cpu
// controller's cfs files); 0 when there is none or it cannot be read.
size_t cgroupProcessors()
{
  std::ifstream groups("/proc/self/cgroup");
  std::string line;
  while (std::getline(groups, line)) {
    const auto first = line.find(':'), second = line.find(':', first + 1);
    if (first == std::string::npos || second == std::string::npos) continue;
    const std::string controllers = line.substr(first + 1, second - first - 1), path = line.substr(second + 1);
    if (controllers.empty()) {
      std::ifstream max("/sys/fs/cgroup" + path + "/cpu.max");
      std::string quota;
      double period = 0;
      if (max >> quota >> period && quota != "max") return quotaProcessors(std::atof(quota.c_str()), period);
      continue;
    }
    std::stringstream names(controllers);
    std::string name;
    while (std::getline(names, name, ',')) {
      if (name != "cpu") continue;
      for (const char *mount : {"/sys/fs/cgroup/cpu", "/sys/fs/cgroup/cpu,cpuacct"}) {
        std::ifstream quotaFile(std::string(mount) + path + "/cpu.cfs_quota_us");
        std::ifstream periodFile(std::string(mount) + path + "/cpu.cfs_period_us");
        double quota = 0, period = 0;
        if (quotaFile >> quota && periodFile >> period) return quotaProcessors(quota, period);
      }
    }
  }
  return 0;
}

} // namespace

size_t usableProcessorCount()
{
  size_t count = 0;
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) == 0) count = size_t(CPU_COUNT(&set));
  if (count == 0) count = std::thread::hardware_concurrency();
  const size_t quota = cgroupProcessors();
  if (quota > 0) count = std::min(count, quota);
  return std::max<size_t>(1, count);
}

bool isRegularFile(const std::string &name)
{
  struct stat info;
  return ::stat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}
