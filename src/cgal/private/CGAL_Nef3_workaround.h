// Our own conversion of a Nef polyhedron into a polyhedral surface of triangles. It
// takes the facet orientation from the volume marks, so that cavities come out facing
// inwards, and triangulates facets with holes without covering the holes.
#pragma once

#include "CGALExact.h"

namespace nefworkaround {

// Fills P (cleared first) with the surface of N, every facet a triangle. True when the
// surface builder refused the result or a facet could not be triangulated (those facets
// are missing). N must be simple: otherwise CGAL's precondition failure is raised.
bool convert_to_Polyhedron(const CGAL_Nef_polyhedron3 &N, CGAL_Polyhedron &P);

} // namespace nefworkaround
