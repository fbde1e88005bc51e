// The vertex comparison of the canonical mesh order for exact points, of any CGAL
// kernel (the Gmpq kernel of our Nef polyhedra as well as a lazy exact one). Only
// sources of this folder include it: it pulls in CGAL.
#pragma once

#include "CanonicalMesh.h"

#include <CGAL/Kernel/global_functions_3.h>

namespace CanonicalMesh {

// x first, then y, then z, compared exactly.
struct ExactPointLess
{
  template <typename Point>
  bool operator()(const Point &a, const Point &b) const
  {
    return CGAL::compare_xyz(a, b) == CGAL::SMALLER;
  }
};

} // namespace CanonicalMesh
