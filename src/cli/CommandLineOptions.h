// The option table of brelvane_cli and the parsing of a command line against it.
#pragma once

#include <boost/program_options.hpp>

// Parses argv against the visible and the hidden options; every positional argument is
// an "input-file". Options the table does not hold are ignored. Throws the option
// parser's exceptions on a malformed command line.
boost::program_options::variables_map parseCommandLineOptions(int argc, char **argv);
