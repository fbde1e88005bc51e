// The 3D Boolean fold over a node's children and the convex hulls. Unions are merged
// pairwise in a balanced way, so that most unions are between polyhedra of similar size.
// Children that are meshes enter as exact meshes where they can, so that the Booleans
// take the corefinement of meshes and fall back to Nef polyhedra only where it cannot.
#include "CGALUtils.h"

#include "AbstractNode.h"
#include "CGALExact.h"
#include "CGALFailureGuard.h"
#include "ExactMesh.h"
#include "Messages.h"

#include <CGAL/convex_hull_2.h>
#include <CGAL/convex_hull_3.h>

#include <boost/format.hpp>
#include <list>
#include <memory>
#include <set>

namespace CGALUtils {

namespace {

constexpr CsgOperation opUnion = CsgOperation(0);
constexpr CsgOperation opIntersection = CsgOperation(1);
constexpr CsgOperation opDifference = CsgOperation(2);
constexpr CsgOperation opMinkowski = CsgOperation(3);

const char *operationName(CsgOperation op)
{
  switch (op) {
  case opUnion: return "union";
  case opIntersection: return "intersection";
  case opDifference: return "difference";
  case opMinkowski: return "minkowski";
  default: return "UNKNOWN";
  }
}

// The child's result as exact geometry: itself when it is, a conversion of a mesh
// (kept alive in owned; an exact mesh when it can be one, else a Nef polyhedron), an
// empty one for anything else, such as an empty 2D result the evaluator passes through.
const CGAL_Nef_polyhedron *childNef(const Geometry *geom, std::unique_ptr<CGAL_Nef_polyhedron> &owned)
{
  if (const auto *nef = dynamic_cast<const CGAL_Nef_polyhedron *>(geom)) return nef;
  if (const auto *ps = dynamic_cast<const PolySet *>(geom)) {
    if (auto mesh = exactMeshFromPolySet(*ps)) owned = std::make_unique<CGAL_Nef_polyhedron>(mesh);
    else owned.reset(nefFromPolySet(*ps));
  }
  else {
    owned = std::make_unique<CGAL_Nef_polyhedron>();
  }
  return owned.get();
}

// Queued operands share their meshes and Nef polyhedra with the children; a union
// replaces the front's pointers (a copy) rather than changing what they point to.
using UnionQueue = std::list<CGAL_Nef_polyhedron>;

void mergeFront(UnionQueue &queue)
{
  CGAL_Nef_polyhedron a = queue.front();
  queue.pop_front();
  const CGAL_Nef_polyhedron b = queue.front();
  queue.pop_front();
  a += b;
  queue.push_front(a);
}

} // namespace

void applyOperation(const ChildList &children, CGAL_Nef_polyhedron &dest, CsgOperation op)
{
  std::unique_ptr<CGAL_Nef_polyhedron> N;
  UnionQueue queue;
  size_t unionCount = 0;

  for (const auto &child : children) {
    std::unique_ptr<CGAL_Nef_polyhedron> owned;
    const CGAL_Nef_polyhedron *C = childNef(child.second.get(), owned);

    if (op == opUnion) {
      if (C->isEmpty()) continue;
      CGALFailureGuard guard;
      try {
        // Merged on a copy (handles are cheap), so a failure leaves the queue as it was.
        UnionQueue next = queue;
        next.push_front(*C);
        const size_t pushed = unionCount + 1;
        for (size_t m = 2; pushed % m == 0; m *= 2) mergeFront(next);
        queue.swap(next);
        ++unionCount;
      }
      catch (const CGAL::Failure_exception &e) {
        printMessage(str(boost::format("CGAL error in CGALUtils::applyBinaryOperator union: %s") % e.what()));
      }
      continue;
    }

    if (!N) {
      N = std::make_unique<CGAL_Nef_polyhedron>(*C);
      continue;
    }
    if (C->isEmpty()) {
      if (op == opIntersection) N = std::make_unique<CGAL_Nef_polyhedron>(*C);
      continue;
    }
    if (N->isEmpty()) continue;

    {
      CGALFailureGuard guard;
      try {
        switch (op) {
        case opIntersection: *N *= *C; break;
        case opDifference: *N -= *C; break;
        case opMinkowski: N->minkowski(*C); break;
        default: printMessage(str(boost::format("ERROR: Unsupported CGAL operator: %d") % int(op))); break;
        }
      }
      catch (const CGAL::Failure_exception &e) {
        printMessage(str(boost::format("CGAL error in CGALUtils::applyBinaryOperator %s: %s") % operationName(op) %
                         e.what()));
        // A failed sum leaves the running result as it was; the others restart from C.
        if (op != opMinkowski) N = std::make_unique<CGAL_Nef_polyhedron>(*C);
      }
    }
    if (child.first) child.first->progressStep();
  }

  if (op == opUnion && unionCount > 0) {
    CGALFailureGuard guard;
    try {
      while (queue.size() > 1) mergeFront(queue);
      N = std::make_unique<CGAL_Nef_polyhedron>(queue.front());
    }
    catch (const CGAL::Failure_exception &e) {
      printMessage(str(boost::format("CGAL error in CGALUtils::applyBinaryOperator %s: %s") % "union" % e.what()));
    }
  }

  if (N) {
    dest.convexity = N->convexity;
    dest.nef = N->nef;
    dest.mesh = N->mesh;
  }
}

bool hull(const ChildList &children, PolySet &result)
{
  std::set<InexactPoint> points;
  for (const auto &child : children) {
    const Geometry *geom = child.second.get();
    if (const auto *nef = dynamic_cast<const CGAL_Nef_polyhedron *>(geom)) {
      if (nef->isEmpty()) continue;
      // The Nef polyhedron's vertices, not the mesh's: a mesh has more, inside flat faces,
      // and each of them rounded could add a hull vertex.
      nef->makeNef();
      for (auto v = nef->nef->vertices_begin(); v != nef->nef->vertices_end(); ++v) {
        const auto &p = v->point();
        points.insert(InexactPoint(toDouble(p.x()), toDouble(p.y()), toDouble(p.z())));
      }
    }
    else if (const auto *ps = dynamic_cast<const PolySet *>(geom)) {
      for (const auto &polygon : ps->polygons) {
        for (const auto &v : polygon) points.insert(InexactPoint(v.x(), v.y(), v.z()));
      }
    }
  }
  if (points.size() < 4) return false;
  InexactPolyhedron r;
  CGAL::convex_hull_3(points.begin(), points.end(), r);
  polySetFromPolyhedron(r, result);
  return true;
}

std::vector<Vec2> hull2d(const std::vector<Vec2> &points)
{
  using Point2 = InexactKernel::Point_2;
  std::vector<Point2> in, out;
  for (const auto &p : points) in.emplace_back(p.x(), p.y());
  CGAL::convex_hull_2(in.begin(), in.end(), std::back_inserter(out));
  std::vector<Vec2> result;
  for (const auto &p : out) result.emplace_back(p.x(), p.y());
  return result;
}

void abortOnFailure()
{
  CGAL::set_error_behaviour(CGAL::ABORT);
}

} // namespace CGALUtils
