// prettyprint_launcher: announces the pretty-print check of the test suite and replaces
// itself with the Python interpreter running it. The interpreter, the check script and
// the build folder are fixed when the launcher is built (LauncherPaths.h).
#include "LauncherPaths.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

int main()
{
  const char *const interpreter = launcherInterpreter;
  const char *const script = launcherCheckScript;
  const char *const buildFolderArgument = launcherBuildFolderArgument;
  std::printf("test_pretty_print CTEST_CUSTOM_POST_TEST bug workaround\n");
  std::printf("attempting to run: %s %s %s\n", interpreter, script, buildFolderArgument);
  // execv discards the buffer of a stream that is not a terminal; the lines must go first.
  std::fflush(stdout);

  char *const arguments[] = {const_cast<char *>(interpreter), const_cast<char *>(script),
                             const_cast<char *>(buildFolderArgument), nullptr};
  execv(interpreter, arguments);
  // Only reached when the interpreter could not be started.
  const int reason = errno;
  std::fprintf(stderr, "execv failed: %s\n", std::strerror(reason));
  return 127;
}
