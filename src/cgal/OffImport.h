// Reading of OFF mesh files through CGAL's polyhedron reader. The import node of the
// modules library reaches it through its OFF hook, which the program fills in.
#pragma once

#include <string>

class PolySet;

// Appends one polygon per facet of the file's polyhedron to the set. A file that cannot
// be opened warns; one the reader refuses adds nothing, without a message.
void importOffFile(const std::string &filename, PolySet &result);
