// The text of the -D options, taken from the command line before any script is read and
// appended to the text of the script and of every used library.
#pragma once

#include <string>

// The text of every -D option in order, each "var=val" followed by ";\n".
extern std::string commandLineAssignments;
