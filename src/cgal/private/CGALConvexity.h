// The convexity test of exact polyhedral surfaces used by the Minkowski sum. Internal
// to the bridge: it includes CGAL.
#pragma once

#include "CGALExact.h"

namespace CGALUtils {

// True when no edge is reflex by more than a squared distance of 1e-8 and every facet
// is reached from the first across edges (a single shell).
bool isWeaklyConvex(const CGAL_Polyhedron &p);

} // namespace CGALUtils
