// Tessellation of 2D outline sets into triangles, for the extrusions' caps, the
// renderers and the conversion of outlines to Nef polyhedra. CGAL-free; the
// triangulation itself is in Polygon2DCGAL.cc.
#pragma once

class PolySet;
class Polygon2d;

namespace Polygon2DCGAL {

// Triangles covering the filled area, in the plane z = 0; a new set owned by the
// caller, or null when the triangulation fails. Holes are found by nesting, so neither
// the order nor the orientation of the outlines matters.
PolySet *tesselate(const Polygon2d &polygon);

} // namespace Polygon2DCGAL
