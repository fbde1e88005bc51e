// Standard streams closed at start-up, the program's folder and the list separator.
#include "PlatformServices.h"

#include "ScriptTestSupport.h"

#include <fcntl.h>
#include <sched.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace scripttest;
namespace fs = boost::filesystem;

namespace {
bool isDevNull(int fd)
{
  struct stat stream, null;
  return ::fstat(fd, &stream) == 0 && ::stat("/dev/null", &null) == 0 && S_ISCHR(stream.st_mode) &&
         stream.st_rdev == null.st_rdev;
}

// Runs body in a child process and gives its exit code; body's result becomes the code.
template <typename Body> int inChild(Body body)
{
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(body());
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

TEST(AttachParentConsole, ClosedStandardStreamsGetDevNull)
{
  ScratchFolder scratch;
  const std::string file = scratch.folder() + "/opened.txt";
  const std::vector<std::vector<int>> closedSets = {{0}, {1}, {2}, {1, 2}, {0, 2}, {0, 1, 2}};
  for (const std::vector<int> &closed : closedSets) {
    SCOPED_TRACE(::testing::PrintToString(closed));
    const int code = inChild([&] {
      // Keep an open copy of each stream that stays, to see it is left alone.
      struct stat before[3];
      for (int fd = 0; fd <= 2; ++fd) ::fstat(fd, &before[fd]);
      for (int fd : closed) ::close(fd);
      attachParentConsole();
      for (int fd = 0; fd <= 2; ++fd) {
        const bool wasClosed = std::find(closed.begin(), closed.end(), fd) != closed.end();
        if (wasClosed && !isDevNull(fd)) return 10 + fd;
        struct stat now;
        if (!wasClosed &&
            (::fstat(fd, &now) != 0 || now.st_ino != before[fd].st_ino || now.st_dev != before[fd].st_dev)) {
          return 20 + fd;
        }
      }
      if (::fcntl(0, F_GETFL) != -1 && std::find(closed.begin(), closed.end(), 0) != closed.end() &&
          (::fcntl(0, F_GETFL) & O_ACCMODE) != O_RDONLY) {
        return 30;
      }
      const int opened = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      return opened > 2 ? 0 : 40;
    });
    EXPECT_EQ(code, 0);
  }
}

TEST(AttachParentConsole, StreamsInPlaceAreLeftAlone)
{
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  const int code = inChild([&] {
    ::dup2(pipeEnds[1], 1);
    attachParentConsole();
    const char text[] = "kept";
    return ::write(1, text, 4) == 4 ? 0 : 1;
  });
  ::close(pipeEnds[1]);
  char buffer[8] = {};
  const ssize_t length = ::read(pipeEnds[0], buffer, sizeof buffer);
  ::close(pipeEnds[0]);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(std::string(buffer, length > 0 ? length : 0), "kept");
}

TEST(PlatformServices, TheProgramFolderIsTheFolderOfTheRunningProgram)
{
  const fs::path folder = programFolder();
  EXPECT_TRUE(folder.is_absolute());
  // This test program is unit_core in the tests folder of the build.
  EXPECT_TRUE(fs::is_regular_file(folder / "unit_core")) << folder;
  EXPECT_EQ(folder.generic_string(), fs::canonical(folder).generic_string());
}

TEST(PlatformServices, ThePathListSeparator) { EXPECT_EQ(pathListSeparator(), ";"); }
} // namespace

namespace {
// The count follows the affinity: a process held to one processor, or to two, counts
// that many, whatever the machine has. Run in a child so that the test's own affinity
// stays as it was.
TEST(UsableProcessorCount, FollowsTheAffinity)
{
  EXPECT_GE(usableProcessorCount(), 1u);
  cpu_set_t all;
  ASSERT_EQ(::sched_getaffinity(0, sizeof all, &all), 0);
  std::vector<int> cpus;
  for (int c = 0; c < CPU_SETSIZE; ++c) {
    if (CPU_ISSET(c, &all)) cpus.push_back(c);
  }
  EXPECT_LE(usableProcessorCount(), cpus.size());
  for (size_t wanted : {size_t(1), size_t(2)}) {
    if (cpus.size() < wanted) continue;
    const int code = inChild([&] {
      cpu_set_t set;
      CPU_ZERO(&set);
      for (size_t k = 0; k < wanted; ++k) CPU_SET(cpus[k], &set);
      if (::sched_setaffinity(0, sizeof set, &set) != 0) return 100;
      return int(usableProcessorCount());
    });
    EXPECT_EQ(code, int(wanted));
  }
}
} // namespace
