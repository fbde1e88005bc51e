// Reading of STL mesh files, binary and text, into a 3D polygon set.
#pragma once

#include <string>

class PolySet;

// A new 3D PolySet owned by the caller, empty when the file cannot be opened or is
// neither binary nor text STL. The file is recorded as a dependency first.
PolySet *importStl(const std::string &filename);
