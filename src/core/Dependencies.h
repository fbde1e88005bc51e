// The files a run read, for the make-style dependency file, and the make command run
// for a file that is needed but missing.
#pragma once

#include <boost/unordered_set.hpp>
#include <string>

// Every file recorded so far, each at most once.
extern boost::unordered_set<std::string> dependencies;

// The command of -m; null when none was given.
extern const char *makeCommand;

// Records a file (relative names joined to the current directory) and, when it does
// not exist and a make command is set, runs that command for it with the name quoted
// for the shell.
void recordDependency(const std::string &fileName);

// Writes "target:" and one continued line per recorded file, names escaped for make;
// false when the file cannot be opened or written.
bool writeDependencyFile(const std::string &depsFile, const std::string &target);

// A file name as a make rule needs it: a space as "\ ", "$" as "$$", "#" as "\#".
std::string makeEscaped(const std::string &fileName);

// The name in single quotes for a POSIX shell, a quote inside written as '\''.
std::string shellQuoted(const std::string &name);
