// The 3D Boolean fold over a node's children and the convex hulls. Children that are
// meshes enter as exact meshes where they can, so that the Booleans take the
// corefinement of meshes and fall back to Nef polyhedra only where it cannot. Unions
// join children whose boxes are apart without a Boolean and unite the rest as a
// balanced tree, the independent pairs of each level on the machine's cores.
#include "CGALUtils.h"

#include "AbstractNode.h"
#include "CGALExact.h"
#include "CGALFailureGuard.h"
#include "ConvexHull.h"
#include "DisjointSets.h"
#include "ExactMesh.h"
#include "Messages.h"
#include "MeshUnion.h"
#include "OperandShells.h"
#include "ParallelJobs.h"

#include <CGAL/convex_hull_2.h>
#include <CGAL/convex_hull_3.h>

#include <boost/format.hpp>
#include <algorithm>
#include <memory>
#include <set>
#include <vector>

namespace CGALUtils {

namespace {

const char *operationName(CsgOperation op)
{
  switch (op) {
  case CsgOperation::Union: return "union";
  case CsgOperation::Intersection: return "intersection";
  case CsgOperation::Difference: return "difference";
  case CsgOperation::Minkowski: return "minkowski";
  default: return "UNKNOWN";
  }
}

// The child's result as a Nef polyhedron: itself when it is one, a conversion of a
// mesh (kept alive in owned), an empty one for anything else, such as an empty 2D
// result the evaluator passes through.
const CGAL_Nef_polyhedron *childNef(const Geometry *geom, std::unique_ptr<CGAL_Nef_polyhedron> &owned)
{
  if (const auto *nef = dynamic_cast<const CGAL_Nef_polyhedron *>(geom)) return nef;
  if (const auto *ps = dynamic_cast<const PolySet *>(geom)) owned.reset(nefFromPolySet(*ps));
  else owned = std::make_unique<CGAL_Nef_polyhedron>();
  return owned.get();
}

// The union of two operands as Nef polyhedra, for pairs the meshes could not take;
// a failure keeps the first operand.
CGAL_Nef_polyhedron nefUnion(const CGAL_Nef_polyhedron &a, const CGAL_Nef_polyhedron &b)
{
  CGAL_Nef_polyhedron result = a;
  CGALFailureGuard guard;
  try {
    result.makeNef();
    b.makeNef();
    *result.nef = *result.nef + *b.nef;
    result.mesh.reset();
  }
  catch (const CGAL::Failure_exception &e) {
    printMessage(str(boost::format("CGAL error in CGALUtils::applyBinaryOperator union: %s") % e.what()));
    return a;
  }
  return result;
}

// A balanced tree of unions: neighbours are united pairwise, level by level, and the
// pairs of one level are independent, so their mesh Booleans run at the same time.
CGAL_Nef_polyhedron unionTree(std::vector<CGAL_Nef_polyhedron> level)
{
  while (level.size() > 1) {
    const size_t pairs = level.size() / 2;
    std::vector<std::shared_ptr<const ExactMesh>> merged(pairs);
    runInParallel(pairs, [&](size_t k) {
      const CGAL_Nef_polyhedron &a = level[2 * k], &b = level[2 * k + 1];
      if (!a.mesh || !b.mesh) return;
      try {
        if (!meshBoolean(*a.mesh, *b.mesh, MeshOperation::Union, merged[k])) merged[k].reset();
      }
      catch (...) {
        merged[k].reset(); // out of memory and the like: the Nef path says what it is
      }
    });
    std::vector<CGAL_Nef_polyhedron> next;
    for (size_t k = 0; k < pairs; ++k) {
      if (merged[k]) next.emplace_back(merged[k]);
      else next.push_back(nefUnion(level[2 * k], level[2 * k + 1]));
    }
    if (level.size() % 2 == 1) next.push_back(level.back());
    level.swap(next);
  }
  return level.front();
}

// One group of overlapping operands: as one prism when all are upright prisms over one
// height range, else as a balanced tree.
CGAL_Nef_polyhedron uniteGroup(std::vector<CGAL_Nef_polyhedron> group)
{
  if (group.size() > 1 &&
      std::all_of(group.begin(), group.end(), [](const CGAL_Nef_polyhedron &g) { return bool(g.mesh); })) {
    std::vector<const ExactMesh *> meshes;
    for (const auto &g : group) meshes.push_back(g.mesh.get());
    CGALFailureGuard guard;
    try {
      if (auto prism = prismUnion(meshes)) return CGAL_Nef_polyhedron(prism);
    }
    catch (const CGAL::Failure_exception &) {
      // the tree meets the same trouble and says what it is
    }
  }
  return unionTree(std::move(group));
}

// One step of an intersection, difference or Minkowski sum on the running result. A
// failed step leaves the running result as it was: restarting from C would hand on the
// subtracted or intersected child as the result.
void applyStep(CGAL_Nef_polyhedron &N, const CGAL_Nef_polyhedron &C, CsgOperation op)
{
  CGALFailureGuard guard;
  try {
    switch (op) {
    case CsgOperation::Intersection: N *= C; break;
    case CsgOperation::Difference: N -= C; break;
    case CsgOperation::Minkowski: N.minkowski(C); break;
    default: printMessage(str(boost::format("ERROR: Unsupported CGAL operator: %d") % int(op))); break;
    }
  }
  catch (const CGAL::Failure_exception &e) {
    printMessage(
        str(boost::format("CGAL error in CGALUtils::applyBinaryOperator %s: %s") % operationName(op) % e.what()));
  }
}

// The running difference less the meshes held back for it, emptied: their union at
// once when they unite as a mesh, else one by one.
void subtractTogether(CGAL_Nef_polyhedron &N, std::vector<CGAL_Nef_polyhedron> &subtrahends)
{
  std::vector<CGAL_Nef_polyhedron> parts;
  parts.swap(subtrahends);
  if (parts.size() > 1) {
    CGAL_Nef_polyhedron united = uniteAll(parts);
    if (united.mesh) parts = {united};
  }
  for (const auto &part : parts) applyStep(N, part, CsgOperation::Difference);
}

} // namespace

CGAL_Nef_polyhedron uniteAll(const std::vector<CGAL_Nef_polyhedron> &operands)
{
  const size_t n = operands.size();
  std::vector<BoundingBox> boxes;
  for (const auto &o : operands) boxes.push_back(o.getBoundingBox());
  // Rounding to doubles keeps the order of coordinates, so boxes that meet exactly still
  // meet here; touching boxes count as overlapping.
  DisjointSets overlapping(n);
  for (size_t i = 0; i < n; ++i) {
    for (size_t j = i + 1; j < n; ++j) {
      if (boxes[i].intersects(boxes[j])) overlapping.join(i, j);
    }
  }
  std::vector<std::vector<CGAL_Nef_polyhedron>> groups;
  std::vector<size_t> slot(n, n);
  for (size_t i = 0; i < n; ++i) {
    const size_t r = overlapping.find(i);
    if (slot[r] == n) {
      slot[r] = groups.size();
      groups.emplace_back();
    }
    groups[slot[r]].push_back(operands[i]);
  }
  std::vector<CGAL_Nef_polyhedron> united;
  for (auto &g : groups) united.push_back(uniteGroup(std::move(g)));

  const bool allMeshes =
      std::all_of(united.begin(), united.end(), [](const CGAL_Nef_polyhedron &u) { return bool(u.mesh); });
  if (!allMeshes) return unionTree(std::move(united));
  if (united.size() == 1) return united.front();
  auto joined = std::make_shared<ExactMesh>(*united.front().mesh);
  for (size_t i = 1; i < united.size(); ++i) joined->surface += united[i].mesh->surface;
  return CGAL_Nef_polyhedron(std::shared_ptr<const ExactMesh>(joined));
}

void applyOperation(const ChildList &children, CGAL_Nef_polyhedron &dest, CsgOperation op)
{
  std::unique_ptr<CGAL_Nef_polyhedron> N;
  std::vector<CGAL_Nef_polyhedron> unionOperands, subtrahends;

  // The children's meshes become exact meshes side by side; what cannot is converted
  // after, in child order, so that the Nef conversion's messages keep their order.
  // A mesh that cannot be one is looked at for a surface that crosses itself, which the
  // Nef conversion cannot take.
  std::vector<std::shared_ptr<const ExactMesh>> converted(children.size());
  std::vector<OperandShells> shells(children.size());
  runInParallel(children.size(), [&](size_t i) {
    const auto *ps = dynamic_cast<const PolySet *>(children[i].second.get());
    if (!ps) return;
    try {
      converted[i] = exactMeshFromPolySet(*ps);
      if (!converted[i]) shells[i] = operandShells(*ps);
    }
    catch (...) {
      converted[i].reset();
      shells[i] = OperandShells();
    }
  });

  for (size_t index = 0; index < children.size(); ++index) {
    const auto &child = children[index];
    std::unique_ptr<CGAL_Nef_polyhedron> owned;
    const CGAL_Nef_polyhedron *C = nullptr;
    if (converted[index]) {
      owned = std::make_unique<CGAL_Nef_polyhedron>(converted[index]);
      C = owned.get();
    }
    else if (shells[index].form == OperandShells::Form::Shells) {
      // Closed shells that overlap (two solids in one file): the operand is their union.
      std::vector<CGAL_Nef_polyhedron> parts;
      for (const auto &shell : shells[index].shells) parts.emplace_back(shell);
      owned = std::make_unique<CGAL_Nef_polyhedron>(uniteAll(parts));
      C = owned.get();
    }
    else if (shells[index].form == OperandShells::Form::Refused) {
      printMessage(str(boost::format("WARNING: Ignoring a child object of %s whose surface intersects itself.") %
                       operationName(op)));
      owned = std::make_unique<CGAL_Nef_polyhedron>();
      C = owned.get();
    }
    else {
      C = childNef(child.second.get(), owned);
    }

    if (op == CsgOperation::Union) {
      if (!C->isEmpty()) unionOperands.push_back(*C);
      continue;
    }

    if (!N) {
      N = std::make_unique<CGAL_Nef_polyhedron>(*C);
      continue;
    }
    if (C->isEmpty()) {
      if (op == CsgOperation::Intersection) N = std::make_unique<CGAL_Nef_polyhedron>(*C);
      continue;
    }
    if (N->isEmpty()) continue;
    if (op == CsgOperation::Difference && N->mesh && C->mesh) {
      // Subtracted together below: united first (apart ones are joined without a
      // Boolean), the first operand is cut once instead of once for each.
      subtrahends.push_back(*C);
      if (child.first) child.first->progressStep();
      continue;
    }
    subtractTogether(*N, subtrahends);
    applyStep(*N, *C, op);
    if (child.first) child.first->progressStep();
  }

  if (N) subtractTogether(*N, subtrahends);
  if (op == CsgOperation::Union && !unionOperands.empty())
    N = std::make_unique<CGAL_Nef_polyhedron>(uniteAll(unionOperands));

  if (N) {
    dest.convexity = N->convexity;
    dest.nef = N->nef;
    dest.mesh = N->mesh;
  }
}

bool hull(const ChildList &children, PolySet &result)
{
  std::vector<InexactPoint> points;
  for (const auto &child : children) {
    const Geometry *geom = child.second.get();
    if (const auto *nef = dynamic_cast<const CGAL_Nef_polyhedron *>(geom)) {
      if (nef->isEmpty()) continue;
      if (nef->mesh) {
        // The mesh's extreme points, found exactly: a corner on a flat face's border,
        // rounded, could add a hull facet. No Nef polyhedron is made for this.
        std::vector<CGAL_Point_3> extreme;
        const auto &corners = nef->mesh->surface.points();
        CGAL::extreme_points_3(std::vector<CGAL_Point_3>(corners.begin(), corners.end()), std::back_inserter(extreme));
        for (const auto &p : extreme) points.emplace_back(toDouble(p.x()), toDouble(p.y()), toDouble(p.z()));
        continue;
      }
      // The Nef polyhedron's vertices are its corners: none lies inside a flat face.
      for (auto v = nef->nef->vertices_begin(); v != nef->nef->vertices_end(); ++v) {
        const auto &p = v->point();
        points.emplace_back(toDouble(p.x()), toDouble(p.y()), toDouble(p.z()));
      }
    }
    else if (const auto *ps = dynamic_cast<const PolySet *>(geom)) {
      for (const auto &polygon : ps->polygons) {
        for (const auto &v : polygon) points.emplace_back(v.x(), v.y(), v.z());
      }
    }
  }
  HullFaces h;
  if (!convexHull(std::move(points), h)) return false;
  appendHull(h, result);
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

void abortOnFailure() { CGAL::set_error_behaviour(CGAL::ABORT); }

} // namespace CGALUtils
