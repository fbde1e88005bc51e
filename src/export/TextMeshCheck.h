// The mesh writers write six significant digits. Far from the origin, or with exact
// corners closer than that text tells apart, corners merge: triangles collapse (and are
// left out) and the written surface may no longer close. This check counts the facets so
// affected and warns once, so the user knows the file is not the model as built.
#pragma once

#include <array>
#include <string>
#include <vector>

// Each triangle as the texts of its three corners, in order, as the writer formed them
// (collapsed triangles included). Prints "WARNING: Written with six significant digits,
// N facets are lost or no longer close the mesh." when N is not 0, and returns N.
size_t reportTextMeshDamage(const std::vector<std::array<std::string, 3>> &triangles);
