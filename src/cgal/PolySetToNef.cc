// From meshes to Nef polyhedra. Convex meshes go through an inexact convex hull; all
// others are built face by face with snapped vertices, and when CGAL finds a face that
// is not planar the mesh is tried again with every face split into triangles.
#include "PolySetToNef.h"

#include "CGALFailureGuard.h"
#include "CGALUtils.h"
#include "GeometryChecks.h"
#include "GeometryHelpers.h"
#include "GridSnapper.h"
#include "Messages.h"
#include "PolySetTools.h"
#include "Polygon2d.h"

#include <CGAL/convex_hull_3.h>

#include <boost/format.hpp>
#include <memory>
#include <set>

void CGAL_Build_PolySet::operator()(CGAL_HDS &hds)
{
  CGAL::Polyhedron_incremental_builder_3<CGAL_HDS> builder(hds, true);
  GridSnapper3<int> grid(GRID_STEP_FINE);
  const std::vector<Vec3> vertices = PolySetTools::snappedCorners(ps, grid);
  builder.begin_surface(vertices.size(), ps.polygons.size());
  for (const auto &p : vertices) builder.add_vertex(CGAL_Point_3(CGAL_FT(p.x()), CGAL_FT(p.y()), CGAL_FT(p.z())));

  for (const auto &polygon : ps.polygons) {
    std::vector<size_t> indices;
    std::set<size_t> seen;
    bool repeats = false;
    for (const auto &v : polygon) {
      double x = v.x(), y = v.y(), z = v.z();
      const size_t index = size_t(grid.snap(x, y, z));
      repeats = repeats || !seen.insert(index).second;
      indices.push_back(index);
    }
    // Polygons that collapsed or would make the surface non-manifold are left out.
    if (repeats || !builder.test_facet(indices.begin(), indices.end())) continue;
    builder.add_facet(indices.begin(), indices.end());
  }
  // A corner of left-out polygons only is on no facet: CGAL's Nef construction would
  // follow its missing edge.
  builder.remove_unconnected_vertices();
  builder.end_surface();
}

namespace CGALUtils {

bool createPolyhedronFromPolySet(const PolySet &input, CGAL_Polyhedron &p)
{
  const std::shared_ptr<const PolySet> usable = GeometryChecks::usableFaces(input, GeometryChecks::SNAPPING_GRID_REACH);
  const PolySet &ps = *usable;
  CGALFailureGuard guard;
  try {
    CGAL_Build_PolySet builder(ps);
    p.delegate(builder);
  }
  catch (const CGAL::Assertion_exception &e) {
    printMessage(str(boost::format("CGAL error in CGALUtils::createPolyhedronFromPolySet: %s") % e.what()));
    return true;
  }
  return false;
}

namespace {

bool mentions(const std::string &text, const char *word) { return text.find(word) != std::string::npos; }

enum class NefFailure { NonplanarFace, PlaneConstruction, Other };

// The failure CGAL raises for a face whose corners are not in one plane: the plane
// construction's check, or in CGAL 5.5 the check in the mesh-to-Nef conversion that
// each corner lies on the circle of the face's plane.
NefFailure classify(const CGAL::Assertion_exception &e)
{
  const std::string text = e.what();
  const bool planeConstruction = mentions(text, "Plane_constructor");
  const bool meshConversion = mentions(e.filename(), "polygon_mesh_to_nef_3.h");
  if (mentions(text, "has_on") && (planeConstruction || meshConversion)) return NefFailure::NonplanarFace;
  if (planeConstruction) return NefFailure::PlaneConstruction;
  return NefFailure::Other;
}

CGAL_Nef_polyhedron3 *nefFromConvexPolySet(const PolySet &ps)
{
  std::set<InexactPoint> points;
  for (const auto &polygon : ps.polygons) {
    for (const auto &v : polygon) points.insert(InexactPoint(v.x(), v.y(), v.z()));
  }
  if (points.size() <= 3) return nullptr;
  InexactPolyhedron hull;
  CGAL::convex_hull_3(points.begin(), points.end(), hull);
  CGAL_Polyhedron exact;
  Copy_polyhedron_to<InexactPolyhedron, CGAL_Polyhedron> copier(hull);
  exact.delegate(copier);
  return new CGAL_Nef_polyhedron3(exact);
}

CGAL_Nef_polyhedron3 *nefFromTriangulatedPolySet(const PolySet &ps)
{
  PolySet triangles(3);
  PolySetTools::triangulateFaces(ps, triangles);
  CGAL_Polyhedron p;
  if (createPolyhedronFromPolySet(triangles, p)) return nullptr;
  return new CGAL_Nef_polyhedron3(p);
}

} // namespace

CGAL_Nef_polyhedron *nefFromPolySet(const PolySet &input)
{
  const std::shared_ptr<const PolySet> usable = GeometryChecks::usableFaces(input);
  const PolySet &ps = *usable;
  if (ps.isEmpty()) return new CGAL_Nef_polyhedron();

  if (ps.isConvex()) {
    // A flat or otherwise degenerate hull can still fail in CGAL; that is reported and
    // gives an empty result instead of ending the program.
    CGALFailureGuard guard;
    try {
      return new CGAL_Nef_polyhedron(nefFromConvexPolySet(ps));
    }
    catch (const CGAL::Failure_exception &e) {
      printMessage(str(boost::format("CGAL error in CGAL_Nef_polyhedron3(): %s") % e.what()));
      return new CGAL_Nef_polyhedron();
    }
  }

  CGALFailureGuard guard;
  CGAL_Nef_polyhedron3 *N = nullptr;
  bool alternate = false;
  try {
    CGAL_Polyhedron p;
    if (!createPolyhedronFromPolySet(ps, p)) N = new CGAL_Nef_polyhedron3(p);
  }
  catch (const CGAL::Assertion_exception &e) {
    switch (classify(e)) {
    case NefFailure::NonplanarFace:
      printMessage("PolySet has nonplanar faces. Attempting alternate construction");
      alternate = true;
      break;
    case NefFailure::PlaneConstruction: break;
    case NefFailure::Other:
      printMessage(str(boost::format("CGAL error in CGAL_Nef_polyhedron3(): %s") % e.what()));
      break;
    }
  }
  catch (const CGAL::Failure_exception &e) {
    // Preconditions and the like: reported the same way rather than left to abort.
    printMessage(str(boost::format("CGAL error in CGAL_Nef_polyhedron3(): %s") % e.what()));
  }

  if (alternate) {
    try {
      N = nefFromTriangulatedPolySet(ps);
    }
    catch (const CGAL::Failure_exception &e) {
      printMessage(
          str(boost::format("Alternate construction failed. CGAL error in CGAL_Nef_polyhedron3(): %s") % e.what()));
    }
  }
  return new CGAL_Nef_polyhedron(N);
}

CGAL_Nef_polyhedron *nefFromGeometry(const Geometry &geom)
{
  if (const auto *ps = dynamic_cast<const PolySet *>(&geom)) return nefFromPolySet(*ps);
  if (const auto *poly = dynamic_cast<const Polygon2d *>(&geom)) {
    std::unique_ptr<PolySet> tessellated(poly->tesselate());
    if (!tessellated) return nullptr;
    return nefFromPolySet(*tessellated);
  }
  return nullptr;
}

} // namespace CGALUtils
