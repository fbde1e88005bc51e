// The outermost frame of every program: whatever escapes the run (an exhausted memory,
// a failure of a library, any other exception) ends it with a message and exit code 1
// instead of an abort.
#pragma once

#include <functional>

// The body's exit code, or 1 after printing why the body was stopped. The message goes
// to standard error: any installed message handler is removed first, since it may be
// what failed.
int runGuarded(const std::function<int()> &body);
