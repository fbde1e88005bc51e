// Storage of the -D text.
#include "CommandLineAssignments.h"

std::string commandLineAssignments;
