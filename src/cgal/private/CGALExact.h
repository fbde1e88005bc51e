// The exact CGAL types of the bridge and the small helpers its sources share. Only
// sources of this folder include it: it pulls in CGAL's Nef headers, which are slow to
// compile. Our volume marking must be seen before CGAL's Nef headers, hence first.
#pragma once

#include "CGAL_workaround_Mark_bounded_volumes.h"

#include "CGAL_Nef_polyhedron.h"
#include "PolySet.h"

#include <CGAL/Exact_predicates_exact_constructions_kernel.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Nef_polyhedron_3.h>
#include <CGAL/Polyhedron_3.h>

// Exact rationals, evaluated lazily: intervals first, the rational only when they cannot decide.
using CGAL_Kernel3 = CGAL::Epeck;
using CGAL_FT = CGAL_Kernel3::FT;
using CGAL_Point_3 = CGAL_Kernel3::Point_3;
using CGAL_Iso_cuboid_3 = CGAL_Kernel3::Iso_cuboid_3;
using CGAL_Aff_transformation = CGAL_Kernel3::Aff_transformation_3;
using CGAL_Polyhedron = CGAL::Polyhedron_3<CGAL_Kernel3>;
using CGAL_HDS = CGAL_Polyhedron::HalfedgeDS;

using InexactKernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using InexactPoint = InexactKernel::Point_3;
using InexactPolyhedron = CGAL::Polyhedron_3<InexactKernel>;

static_assert(
    std::is_same<CGAL_Nef_polyhedron3, CGAL::Nef_polyhedron_3<CGAL_Kernel3, CGAL::SNC_indexed_items, bool>>::value,
    "the forward declaration in CGAL_Nef_polyhedron.h names the Nef type");

namespace CGALUtils {

// An exact number as the writers print it: the double of its rational, whatever its
// interval happens to be at the time.
inline double toDouble(const CGAL_FT &x)
{
  double d;
  // A rational zero has no sign, but the interval of a computed zero may end at -0,
  // which the writers would print as "-0".
  if (CGAL::fit_in_double(x.approx(), d)) return d == 0 ? 0.0 : d;
  return CGAL::to_double(x.exact());
}
inline double toDouble(double x) { return x; }

// The exact box of the polyhedron's vertices; the box (0,0,0)-(0,0,0) when it has none.
CGAL_Iso_cuboid_3 boundingBox(const CGAL_Nef_polyhedron3 &N);

// Appends one polygon per facet, the facet's vertices in border order as doubles.
// Works on exact and inexact surfaces; nothing else of the mesh is touched.
template <typename Polyhedron> bool polySetFromPolyhedron(const Polyhedron &p, PolySet &ps)
{
  for (auto f = p.facets_begin(); f != p.facets_end(); ++f) {
    ps.beginPolygon();
    auto h = f->facet_begin();
    do {
      const auto &point = h->vertex()->point();
      ps.addVertex(toDouble(point.x()), toDouble(point.y()), toDouble(point.z()));
    } while (++h != f->facet_begin());
  }
  return false;
}

} // namespace CGALUtils
