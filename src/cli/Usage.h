// The usage text of brelvane_cli.
#pragma once

#include <string>

// The usage text for the program name as given in argv[0].
std::string usageText(const std::string &programName);
// Prints the usage text and ends the process with exit code 1.
[[noreturn]] void printUsage(const char *programName);
