// The few services of the operating system the rest of the program leans on: the
// separator of folder lists in environment variables, usable standard streams for a
// program started without them, and the folder the program file lives in.
#pragma once

#include <cstddef>
#include <string>

// The separator of the folder lists of BRELVANEPATH and BRELVANE_FONT_PATH.
std::string pathListSeparator();

// Gives every standard stream (0, 1 and 2) that is closed at start-up /dev/null, so that
// a file opened later never takes the place of standard output or standard error and
// receives the program's messages. Call it first thing in main.
void attachParentConsole();

// The absolute folder of the running program file, in generic form. When the system
// cannot tell (no /proc), the folder part of fallbackProgramName made absolute instead.
std::string programFolder(const std::string &fallbackProgramName = "");

// The number of processors this process may run on at once: those of its CPU affinity
// (taskset, a container's cpuset), fewer when its cgroup's CPU quota allows fewer; at
// least 1.
size_t usableProcessorCount();

// Whether the name is a regular file (or a link to one). Data files are read only then:
// a fifo would block the run in its open, a folder or a device reads as nothing or
// never ends.
bool isRegularFile(const std::string &name);
