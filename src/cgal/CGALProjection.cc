// Projection of exact solids onto the plane z = 0. The shadow projects every face of the
// solid's mesh; the cut intersects the solid with the plane and collects the upward
// facets of the section into an exact 2D Nef polyhedron, whose faces become outlines.
#include "CGALExact.h"
#include "CGALFailureGuard.h"
#include "CGALUtils.h"
#include "Messages.h"
#include "PolySetTools.h"
#include "Polygon2d.h"
#include "svg.h"

#include <CGAL/Extended_cartesian.h>
#include <CGAL/Nef_polyhedron_2.h>
#include <CGAL/convex_hull_3.h>
#include <CGAL/Polygon_2_algorithms.h>

#include <boost/format.hpp>
#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace CGALUtils {

namespace {

const char *const debugSource = "src/cgalutils";

using Nef2Kernel = CGAL::Extended_cartesian<CGAL::Gmpq>;
using Nef2 = CGAL::Nef_polyhedron_2<Nef2Kernel>;
using Explorer = Nef2::Explorer;
using Point2 = CGAL_Kernel3::Point_2;

// Drops the points that repeat their predecessor, the closing edge included.
void dropRepeatedPoints(std::vector<Nef2::Point> &points)
{
  points.erase(std::unique(points.begin(), points.end()), points.end());
  while (points.size() > 1 && points.front() == points.back()) points.pop_back();
}

// The even-odd fill of a closed polygon that may touch or cross itself, closed: the fan
// triangles from its first point taken in exclusive or, pairwise so that the sets being
// combined stay of like size, then regularised to drop the fan's shared edges.
Nef2 evenOddRegion(const std::vector<Nef2::Point> &points)
{
  std::vector<Nef2> parts;
  for (size_t i = 1; i + 1 < points.size(); ++i) {
    std::array<Nef2::Point, 3> triangle = {points[0], points[i], points[i + 1]};
    const CGAL::Orientation turn = CGAL::orientation(triangle[0], triangle[1], triangle[2]);
    if (turn == CGAL::COLLINEAR) continue;
    // The polygon constructor keeps the left side of the path: counterclockwise, the inside.
    if (turn == CGAL::CLOCKWISE) std::swap(triangle[1], triangle[2]);
    parts.emplace_back(triangle.begin(), triangle.end(), Nef2::INCLUDED);
  }
  if (parts.empty()) return Nef2(Nef2::EMPTY);
  while (parts.size() > 1) {
    std::vector<Nef2> combined;
    for (size_t i = 0; i + 1 < parts.size(); i += 2) combined.push_back(parts[i] ^ parts[i + 1]);
    if (parts.size() % 2) combined.push_back(parts.back());
    parts.swap(combined);
  }
  return parts.front().interior().closure();
}

// The 2D set a contour of an upward facet stands for, boundary included: a body is the
// polygon, a hole everything but the polygon's inside. The section's points are exact,
// the contour's are rounded to doubles: near neighbours fall together (a sphere's ring
// next to the plane), a sliver loses its area or turns over, a contour comes to touch
// itself. The polygon constructor wants a simple polygon and crashes on others, and it
// takes one that turns over for its complement. So repeated points go; a contour left
// without area in doubles gives null, as it adds or removes nothing one could draw; and
// one that is not simple is filled by the even-odd rule.
std::shared_ptr<Nef2> contourRegion(std::vector<Nef2::Point> &points, bool body)
{
  dropRepeatedPoints(points);
  if (points.size() < 3) return nullptr;
  if (CGAL::is_simple_2(points.begin(), points.end(), Nef2Kernel::Standard_kernel())) {
    const auto area = CGAL::polygon_area_2(points.begin(), points.end(), Nef2Kernel::Standard_kernel());
    // A body runs counterclockwise seen from above, a hole clockwise.
    if (body ? area <= 0 : area >= 0) return nullptr;
    return std::make_shared<Nef2>(points.begin(), points.end(), Nef2::INCLUDED);
  }
  printDebugFormatted(debugSource, " <!-- contour not simple in doubles. even-odd fill -->");
  const Nef2 region = evenOddRegion(points);
  if (region.is_empty()) return nullptr;
  return std::make_shared<Nef2>(body ? region : region.interior().complement());
}

// Visits the objects of one shell of a section; only its upward halffacets count. Each
// facet's outer cycle is added to the accumulated 2D set, each hole cycle cuts it.
class ZRemover
{
public:
  using Nef3 = CGAL_Nef_polyhedron3;

  void visit(Nef3::Vertex_const_handle) {}
  void visit(Nef3::Halfedge_const_handle) {}
  void visit(Nef3::SHalfedge_const_handle) {}
  void visit(Nef3::SHalfloop_const_handle) {}
  void visit(Nef3::SFace_const_handle) {}
  void visit(Nef3::Halffacet_const_handle facet)
  {
    printDebugFormatted(debugSource, " <!-- ZRemover Halffacet visit. Mark: %i --> ", facet->mark());
    if (facet->plane().orthogonal_direction() != up) {
      printDebugFormatted(debugSource, "  <!-- ZRemover down-facing half-facet. skipping -->");
      printDebugFormatted(debugSource, " <!-- ZRemover Halffacet visit end-->");
      return;
    }
    int contourCounter = 0;
    for (auto cycle = facet->facet_cycles_begin(); cycle != facet->facet_cycles_end(); ++cycle) {
      if (!cycle.is_shalfedge()) {
        printDebugFormatted(debugSource, " <!-- ZRemover trivial facet cycle skipped -->");
        printDebugFormatted(debugSource, " <!-- ZRemover Halffacet cycle end -->");
        continue;
      }
      printDebugFormatted(debugSource, " <!-- ZRemover Halffacet cycle begin -->");
      std::vector<Point2> contour;
      Nef3::SHalfedge_around_facet_const_circulator c(cycle), end(c);
      CGAL_For_all(c, end)
      {
        const CGAL_Point_3 &p = c->source()->center_vertex()->point();
        contour.emplace_back(CGAL_FT(toDouble(p.x())), CGAL_FT(toDouble(p.y())));
      }
      if (contour.empty()) continue;
      if (!debugOption.empty()) {
        printDebugFormatted(debugSource, " <!-- is_simple_2: %i -->",
                            CGAL::is_simple_2(contour.begin(), contour.end(), CGAL_Kernel3()));
      }
      std::vector<Nef2::Point> points;
      for (const Point2 &p : contour) {
        points.push_back(Nef2::Point(CGAL::Gmpq(toDouble(p.x())), CGAL::Gmpq(toDouble(p.y()))));
      }
      const bool body = contourCounter == 0;
      if (body) ++contourCounter;
      contourPolygon = contourRegion(points, body);
      if (!contourPolygon) {
        printDebugFormatted(debugSource, " <!-- contour has no area in doubles. skipped -->");
      }
      else if (body) {
        printDebugFormatted(debugSource, " <!-- contour is a body. make union(). %i  points -->", points.size());
        *accumulated = *accumulated + *contourPolygon;
      }
      else {
        printDebugFormatted(debugSource, " <!-- contour is a hole. make intersection(). %i  points -->", points.size());
        *accumulated = *accumulated * *contourPolygon;
      }
      printDebugFormatted(debugSource, " <!-- ZRemover Halffacet cycle end -->");
    }
    printDebugFormatted(debugSource, " <!-- ZRemover Halffacet visit end -->");
  }

  const Nef2 &result() const { return *accumulated; }

private:
  std::shared_ptr<Nef2> contourPolygon;
  // Starts empty, the neutral element of the union, and is shared by all facets of all shells the
  // same object visits.
  std::shared_ptr<Nef2> accumulated = std::make_shared<Nef2>(Nef2::EMPTY);
  CGAL_Kernel3::Direction_3 up = CGAL_Kernel3::Direction_3(0, 0, 1);
};

// One outline from a face cycle of the 2D set; the frame's points at infinity are left out.
void appendFaceCycle(bool positive, Polygon2d &polygon, Explorer::Halfedge_around_face_const_circulator cycle,
                     const Explorer &explorer)
{
  PolygonOutline outline;
  auto c = cycle;
  do {
    // The extended kernel bounds the plane with a frame whose vertices have no ordinary
    // coordinates; point() may be asked only for standard vertices.
    if (explorer.is_standard(c->vertex())) {
      const auto p = explorer.point(c->vertex());
      outline.vertices.emplace_back(CGAL::to_double(p.x()), CGAL::to_double(p.y()));
    }
  } while (++c != cycle);
  if (outline.vertices.empty()) return;
  outline.positive = positive;
  polygon.addOutline(outline);
}

} // namespace

Polygon2d *project(const CGAL_Nef_polyhedron &N, bool cut)
{
  if (N.getDimension() != 3) return nullptr;
  if (!cut) {
    std::unique_ptr<PolySet> ps(N.toPolySet());
    if (!ps) return nullptr;
    return PolySetTools::projectToPolygon2d(*ps);
  }

  // The handlers below rely on CGAL throwing. The shadow has already returned by now, so it runs
  // under the caller's failure behaviour.
  CGALFailureGuard guard;
  CGAL_Nef_polyhedron3 section;
  bool haveSection = false;
  // The solid may hold only a mesh; the Nef form has to exist before it can be intersected.
  N.makeNef();
  if (N.nef) {
    try {
      // The plane is 0x + 0y + 1z + 0 = 0. PLANE_ONLY intersects with the plane itself rather than
      // a half-space, so the section is flat.
      section = N.nef->intersection(CGAL_Nef_polyhedron3::Plane_3(0, 0, 1, 0), CGAL_Nef_polyhedron3::PLANE_ONLY);
      haveSection = true;
    }
    catch (const CGAL::Failure_exception &e) {
      printMessage(str(boost::format("CGALUtils::project during plane intersection: %s") % e.what()));
      printMessage("Trying alternative intersection using very large thin box: ");
      try {
        std::vector<CGAL_Point_3> corners;
        const double inf = 100000000, eps = 0.001;
        // The bits of i pick the signs: i = 5 (binary 101) gives (inf, -inf, eps). The box spans z
        // from -0.001 to 0.001, so this section is a thin slab whose height is lost when it is
        // flattened.
        for (int i = 0; i < 8; ++i) {
          corners.emplace_back((i & 1) ? inf : -inf, (i & 2) ? inf : -inf, (i & 4) ? eps : -eps);
        }
        CGAL_Polyhedron box;
        CGAL::convex_hull_3(corners.begin(), corners.end(), box);
        const CGAL_Nef_polyhedron3 thinBox(box);
        section = N.nef->intersection(thinBox);
        haveSection = true;
      }
      catch (const CGAL::Failure_exception &e2) {
        printMessage(str(boost::format("CGAL error in CGALUtils::project during bigbox intersection: %s") % e2.what()));
      }
    }
  }
  // A solid that misses the plane, say one from z = 1 to z = 2, ends here just like a failed
  // intersection.
  if (!haveSection || section.is_empty()) {
    printMessage("WARNING: projection() failed.");
    return nullptr;
  }

  try {
    printDebugFormatted(debugSource, "%s", svgHeader(480, 100000));
    ZRemover remover;
    // Volume marks are only printed, not tested: a flat section encloses no volume, so its facets
    // hang on the unmarked outer one.
    for (auto volume = section.volumes_begin(); volume != section.volumes_end(); ++volume) {
      printDebugFormatted(debugSource, "<!-- volume. mark: %s -->", volume->mark());
      for (auto shell = volume->shells_begin(); shell != volume->shells_end(); ++shell) {
        printDebugFormatted(debugSource, "<!-- shell. (vol mark was: %i)", volume->mark());
        CGAL_Nef_polyhedron3::SFace_const_handle sface = shell;
        section.visit_shell_objects(sface, remover);
        printDebugFormatted(debugSource, "<!-- shell. end. -->");
      }
      printDebugFormatted(debugSource, "<!-- volume end. -->");
    }

    auto result = std::make_unique<Polygon2d>();
    const Explorer explorer = remover.result().explorer();
    for (auto face = explorer.faces_begin(); face != explorer.faces_end(); ++face) {
      // Unmarked faces are the outside and the holes. An island inside a hole is a marked face of
      // its own and gets its own positive outline.
      if (!explorer.mark(face)) continue;
      appendFaceCycle(true, *result, explorer.face_cycle(face), explorer);
      for (auto hole = explorer.holes_begin(face); hole != explorer.holes_end(face); ++hole) {
        appendFaceCycle(false, *result, Explorer::Halfedge_around_face_const_circulator(hole), explorer);
      }
    }
    // The outlines come from the faces of a single planar subdivision, which do not overlap one
    // another.
    result->setSanitized(true);
    printDebugFormatted(debugSource, "</svg>");
    return result.release();
  }
  catch (const CGAL::Failure_exception &e) {
    // A failure while flattening discards the partial outlines with their unique_ptr; the closing
    // tag is still printed so that the debug drawing ends properly.
    printMessage(str(boost::format("CGAL error in CGALUtils::project while flattening: %s") % e.what()));
    printDebugFormatted(debugSource, "</svg>");
    return nullptr;
  }
}

} // namespace CGALUtils
