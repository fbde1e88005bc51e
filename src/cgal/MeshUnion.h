// The union that applyOperation makes of its operands, for the bridge's own callers (the
// Minkowski sum unites its convex parts with it). Internal to the bridge.
#pragma once

#include "CGAL_Nef_polyhedron.h"

#include <vector>

namespace CGALUtils {

// The union of the operands (at least one, none empty): those whose boxes are apart
// from all others' are joined as meshes without a Boolean, each group of overlapping
// boxes is united as one prism or a balanced tree of mesh Booleans run side by side,
// Nef polyhedra where meshes cannot serve. Groups are kept in the order of their first
// member.
CGAL_Nef_polyhedron uniteAll(const std::vector<CGAL_Nef_polyhedron> &operands);

} // namespace CGALUtils
