// The mesh writers write six significant digits. Far from the origin, or with exact
// corners closer than that text tells apart, corners merge: facets collapse and the
// written surface may no longer close. This check counts the facets so affected and
// warns once, so the user knows the file is not the model as built.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Facets as corner numbers along their borders, equal numbers for equal corners: which
// collapse (a corner that appears twice) or have an edge that is not used exactly once
// each way.
std::vector<bool> damagedFacets(const std::vector<std::vector<uint32_t>> &facets);

// A mesh written as vertex texts and facets of vertex indices (the vertices kept as
// they are): corners that read alike are one point to whoever reads the file. Reports
// the damage the text adds to what the facets had as built.
size_t reportIndexedMeshDamage(const std::vector<std::string> &vertexTexts,
                               const std::vector<std::vector<size_t>> &facets);

// Each triangle as the texts of its three corners, in order, as the writer formed them
// (collapsed triangles included); the mesh is closed before it is written.
size_t reportTextMeshDamage(const std::vector<std::array<std::string, 3>> &triangles);
