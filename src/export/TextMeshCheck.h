// The mesh writers write six significant digits. Far from the origin, or with exact
// corners closer than that text tells apart, corners merge: facets collapse and the
// written surface may no longer close, or a body thinner than the text can tell may
// fold flat. This check finds the facets so affected and warns once when the file is
// damaged: when it no longer closes where the mesh did, or a body lost volume. Slivers
// that merely collapse out of a closed surface say nothing.
#pragma once

#include "Linalg.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Facets as corner numbers along their borders, equal numbers for equal corners: which
// collapse (fewer than three corners, or a corner that appears twice, once corners in a
// row that read alike count as one) or have an edge that is not used exactly once each
// way.
std::vector<bool> damagedFacets(const std::vector<std::vector<uint32_t>> &facets);

// A mesh as built (its vertices as the writer has them, facets of vertex indices) and
// written (each vertex as its text, three numbers). Corners that read alike are one
// point to whoever reads the file. Returns the number of facets reported: those the text
// loses or leaves open where the built mesh had them closed, or 0 when the file is
// closed wherever the mesh was and every closed body keeps its volume.
size_t reportIndexedMeshDamage(const std::vector<Vec3> &vertices, const std::vector<std::string> &vertexTexts,
                               const std::vector<std::vector<size_t>> &facets);

// The same for triangles given by their corners and the texts the writer formed of them
// (collapsed triangles included); a corner's text depends on its coordinates alone.
size_t reportTriangleMeshDamage(const std::vector<std::array<Vec3, 3>> &corners,
                                const std::vector<std::array<std::string, 3>> &texts);
