// Standard streams closed at start-up, the program's folder and the list separator.
#include "PlatformServices.h"

#include "ScriptTestSupport.h"

#include <fcntl.h>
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
template <typename Body>
int inChild(Body body)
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
        if (!wasClosed && (::fstat(fd, &now) != 0 || now.st_ino != before[fd].st_ino || now.st_dev != before[fd].st_dev)) {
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
