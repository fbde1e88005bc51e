// Checks that keep meshes and outlines the exact and integer libraries cannot take away
// from them: coordinates that are not finite, and faces with too few vertices to span a
// plane. Pure functions; the messages they print are the user's warnings.
#pragma once

#include "PolySet.h"
#include "Polygon2d.h"

#include <cmath>
#include <memory>
#include <string>

namespace GeometryChecks {

// True when every coordinate of the geometry is a finite number. Meshes and outlines are
// checked vertex by vertex; any other geometry by its bounding box.
bool hasOnlyFiniteCoordinates(const Geometry &geometry);

// Prints "WARNING: <module>() <subject> contain Not-a-Number and/or Infinity - removing
// object.", the warning of an operation whose values, or the coordinates they lead to,
// leave the double range. Operations with parameters name them ("parameters"); those
// without name what they would make ("coordinates").
void warnNotFinite(const std::string &module, const std::string &subject = "parameters");

// Beyond 2^62 fine grid steps (about 4.4e12 units) the snapping grid of the face-by-face
// exact conversion pins every point to one cell, merging distinct corners into a surface
// CGAL cannot take; conversions that snap pass this as the reach.
constexpr double SNAPPING_GRID_REACH = 4611686018427387904.0 / (1024 * 1024);

// Whether every vertex of the mesh is finite and within +/-reach on every axis.
bool withinReach(const PolySet &mesh, double reach);

// The mesh as the exact conversions may take it: every vertex that is not finite, or
// whose coordinates are not all within +/-reach, is dropped from its face, and a face
// left with fewer than three distinct vertices is left out with "WARNING: PolySet has
// polygon with <3 points". The result shares the input (it is not copied) when nothing
// had to be left out.
std::shared_ptr<const PolySet> usableFaces(const PolySet &mesh, double reach = INFINITY);

} // namespace GeometryChecks
