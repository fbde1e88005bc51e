// The evaluator's core: evaluation through the caches, the cache rules, gathering and
// combining children, and the visits of groups, intersections, CSG operations, leaves,
// transforms and renders.
#include "GeometryEvaluator.h"

#include "AbstractIntersectionNode.h"
#include "AbstractNode.h"
#include "AbstractPolyNode.h"
#include "CGAL_Nef_polyhedron.h"
#include "CgaladvNode.h"
#include "ClipperUtils.h"
#include "CsgNode.h"
#include "GeometryCache.h"
#include "GeometryChecks.h"
#include "GeometryHelpers.h"
#include "LeafNode.h"
#include "Messages.h"
#include "ModuleInstantiation.h"
#include "NefPolyhedronCache.h"
#include "NodeTree.h"
#include "PolySet.h"
#include "Polygon2d.h"
#include "RenderNode.h"
#include "State.h"
#include "TransformNode.h"
#include "Traverser.h"

#include <boost/format.hpp>

namespace {
// A node without an instantiation record counts as an ordinary, non-background node.
bool isBackground(const AbstractNode &node) { return node.modinst && node.modinst->tagBackground; }

// The 2D part of a 3D matrix: the z row and column dropped.
Transform2 planarPart(const Transform3 &matrix)
{
  const auto &m = matrix.matrix();
  Transform2 t;
  // Rows and columns 0, 1 and 3 remain. A translation by (5, 7, 9) keeps 5 and 7 in the last
  // column and loses the 9, which stood in row 2.
  t.matrix() << m(0, 0), m(0, 1), m(0, 3), m(1, 0), m(1, 1), m(1, 3), m(3, 0), m(3, 1), m(3, 3);
  return t;
}
} // namespace

GeometryEvaluator::GeometryEvaluator(NodeTree &tree) : tree(tree) {}

GeometryEvaluator::~GeometryEvaluator() = default;

// The id string is the key of both caches, so nodes with equal id strings share one cached result.
const std::string &GeometryEvaluator::idOf(const AbstractNode &node) { return tree.getIdString(node); }

// Looks in the mesh cache, then in the Nef cache, and traverses the subtree when both miss. The
// traversal delivers its result through the member root, which passToParent sets at the top node.
std::shared_ptr<const Geometry> GeometryEvaluator::evaluate(const AbstractNode &node, bool allownef)
{
  const std::string key = idOf(node);
  // Presence is asked separately from the value because null is a legitimate entry: a node known
  // to yield nothing. This return ignores allownef, so a caller that allows a Nef polyhedron can
  // still get a mesh.
  if (GeometryCache::instance()->contains(key)) return GeometryCache::instance()->get(key);

  if (NefPolyhedronCache::instance()->contains(key)) {
    root = NefPolyhedronCache::instance()->get(key);
  }
  else {
    // A traversal that aborts sets no top result; the previous one must not stand in.
    root.reset();
    Traverser traverser(*this, node, TraversalOrder::PreAndPostOrder);
    traverser.run();
    // An aborted traversal can leave lists behind; in a later run they would be mixed with the new
    // children of the same node index.
    visitedchildren.clear();
  }

  if (!allownef) {
    if (auto nef = std::dynamic_pointer_cast<const CGAL_Nef_polyhedron>(root)) {
      root.reset(nef->toPolySet());
      // The converted mesh is no longer a Nef polyhedron, so it goes into the mesh cache under the
      // same key, and the next call returns at the first lookup without converting again.
      storeInCache(node, root);
    }
  }
  return root;
}

// A cached null counts as a hit too.
bool GeometryEvaluator::isInCache(const AbstractNode &node)
{
  const std::string &key = idOf(node);
  return GeometryCache::instance()->contains(key) || NefPolyhedronCache::instance()->contains(key);
}

// Null means either a miss or a cached empty result; isInCache tells the two apart.
std::shared_ptr<const Geometry> GeometryEvaluator::fetchFromCache(const AbstractNode &node, bool preferNef)
{
  const std::string &key = idOf(node);
  const bool inGeometryCache = GeometryCache::instance()->contains(key);
  // With both forms cached, preferNef decides: true gives the polyhedron, false the mesh. With one
  // form cached, that one is returned either way.
  if (NefPolyhedronCache::instance()->contains(key) && (preferNef || !inGeometryCache)) {
    return NefPolyhedronCache::instance()->get(key);
  }
  if (inGeometryCache) return GeometryCache::instance()->get(key);
  return nullptr;
}

// The dynamic type picks the cache: Nef polyhedra go to theirs, and everything else, null
// included, to the geometry cache.
void GeometryEvaluator::storeInCache(const AbstractNode &node, const std::shared_ptr<const Geometry> &geom)
{
  const std::string &key = idOf(node);
  if (auto nef = std::dynamic_pointer_cast<const CGAL_Nef_polyhedron>(geom)) {
    // A polyhedron too large for its cache is used without a word.
    if (!NefPolyhedronCache::instance()->contains(key)) NefPolyhedronCache::instance()->insert(key, nef);
    return;
  }
  // An entry already present under the key stays; it is not replaced.
  if (GeometryCache::instance()->contains(key)) return;
  if (!GeometryCache::instance()->insert(key, geom)) {
    printMessage("WARNING: GeometryEvaluator: Node didn't fit into cache");
  }
}

// Every finished node reports here. Its children's list is no longer needed, and its result is
// appended to the parent's list, so children stand there in the order they finished, which a
// difference depends on.
void GeometryEvaluator::passToParent(const State &state, const AbstractNode &node,
                                     const std::shared_ptr<const Geometry> &geom)
{
  visitedchildren.erase(node.index());
  if (state.parent()) {
    visitedchildren[state.parent()->index()].emplace_back(&node, geom);
  }
  else {
    // Other results are cached when the parent gathers its children. The top node has no parent to
    // do that, so it is cached here.
    storeInCache(node, geom);
    root = geom;
  }
}

ChildList GeometryEvaluator::gatherChildren3D(const AbstractNode &node)
{
  ChildList children;
  for (const auto &item : visitedchildren[node.index()]) {
    const AbstractNode &child = *item.first;
    const std::shared_ptr<const Geometry> &geom = item.second;
    // Skipped before the caching below, so a background child is neither combined nor stored by
    // this step.
    if (isBackground(child)) continue;
    // Stored before the null check, so that a child yielding nothing is remembered and need not be
    // evaluated again.
    storeInCache(child, geom);
    if (!geom) continue;
    // Empty geometry of whatever dimension is accepted without a warning and keeps its place among
    // the operands.
    if (geom->isEmpty() || geom->getDimension() == 3) {
      children.push_back(item);
    }
    else {
      printMessage("WARNING: Ignoring 2D child object for 3D operation");
    }
  }
  return children;
}

std::vector<std::shared_ptr<const Polygon2d>> GeometryEvaluator::gatherChildren2D(const AbstractNode &node)
{
  std::vector<std::shared_ptr<const Polygon2d>> children;
  for (const auto &item : visitedchildren[node.index()]) {
    const AbstractNode &child = *item.first;
    const std::shared_ptr<const Geometry> &geom = item.second;
    if (isBackground(child)) continue;
    storeInCache(child, geom);
    if (!geom) continue;
    auto polygon = std::dynamic_pointer_cast<const Polygon2d>(geom);
    // Both tests are needed for the clipping code, which takes Polygon2d: a PolySet of dimension 2
    // is turned away here as well.
    if (geom->getDimension() == 2 && polygon) {
      children.push_back(polygon);
    }
    else {
      printMessage("WARNING: Ignoring 3D child object for 2D operation");
    }
  }
  return children;
}

// The first child with geometry of a non-zero dimension settles whether the work is done in 2D or
// 3D.
GeometryResult GeometryEvaluator::combineChildren(const AbstractNode &node, CsgOperation op)
{
  unsigned int dim = 0;
  for (const auto &item : visitedchildren[node.index()]) {
    if (!item.second) continue;
    const unsigned int childDim = item.second->getDimension();
    if (dim == 0) {
      dim = childDim;
    }
    else if (childDim != dim) {
      printMessage("WARNING: Mixing 2D and 3D objects is not supported.");
      // Mixing does not stop the operation: it goes on in the dimension found first, and the
      // gathering step then drops the children that do not fit.
      break;
    }
  }
  if (dim == 2) return GeometryResult(std::shared_ptr<Geometry>(combineChildren2D(node, op)));
  if (dim == 3) return combineChildren3D(node, op);
  return GeometryResult();
}

// The caller owns the returned polygon; null means there is no result.
Polygon2d *GeometryEvaluator::combineChildren2D(const AbstractNode &node, CsgOperation op)
{
  // These two gather the children themselves, so they branch off before the gathering below.
  if (op == CsgOperation::Minkowski) return minkowski2D(node);
  if (op == CsgOperation::Hull) return hull2D(node);

  const auto children = gatherChildren2D(node);
  if (children.empty()) return nullptr;
  // The child is shared and const while the caller takes ownership, hence a copy.
  if (children.size() == 1) return new Polygon2d(*children.front());

  ClipperLib::ClipType clipType;
  switch (op) {
  case CsgOperation::Union: clipType = ClipperLib::ctUnion; break;
  case CsgOperation::Intersection: clipType = ClipperLib::ctIntersection; break;
  case CsgOperation::Difference: clipType = ClipperLib::ctDifference; break;
  default:
    printMessage(str(boost::format("Error: Unknown boolean operation %d") % static_cast<int>(op)));
    return nullptr;
  }
  std::vector<const Polygon2d *> polygons;
  // The raw pointers stay valid because the list of shared pointers lives until the function
  // returns.
  for (const auto &child : children) polygons.push_back(child.get());
  return ClipperAdapter::apply(polygons, clipType);
}

Polygon2d *GeometryEvaluator::minkowski2D(const AbstractNode &node)
{
  const auto children = gatherChildren2D(node);
  if (children.empty()) return nullptr;
  std::vector<const Polygon2d *> polygons;
  for (const auto &child : children) polygons.push_back(child.get());
  return ClipperAdapter::applyMinkowski(polygons);
}

Polygon2d *GeometryEvaluator::hull2D(const AbstractNode &node)
{
  const auto children = gatherChildren2D(node);
  if (children.empty()) return nullptr;
  std::vector<Vec2> points;
  for (const auto &child : children) {
    for (const PolygonOutline &outline : child->outlines()) {
      // Vertices of holes go in as well; they lie within the outer outline and so do not change
      // the hull.
      points.insert(points.end(), outline.vertices.begin(), outline.vertices.end());
    }
  }
  PolygonOutline hull;
  hull.vertices = CGALUtils::hull2d(points);
  if (hull.vertices.empty()) return nullptr;
  auto *result = new Polygon2d();
  result->addOutline(hull);
  return result;
}

GeometryResult GeometryEvaluator::combineChildren3D(const AbstractNode &node, CsgOperation op)
{
  const ChildList children = gatherChildren3D(node);
  if (children.empty()) return GeometryResult();

  // Has to precede the shortcut for a single child: the hull of one concave object is not that
  // object.
  if (op == CsgOperation::Hull) {
    auto hull = std::make_shared<PolySet>(3, true);
    if (!CGALUtils::hull(children, *hull)) return GeometryResult();
    return GeometryResult(std::shared_ptr<Geometry>(hull));
  }
  // A union, intersection or difference of one object is the object, untouched.
  if (children.size() == 1) return GeometryResult(children.front().second);
  // Reached with two or more children, so the Minkowski sum of a single 3D object is that object
  // too, whereas minkowski2D sends even one polygon through the clipping code.
  if (op == CsgOperation::Minkowski) {
    return GeometryResult(std::shared_ptr<Geometry>(CGALUtils::minkowski(children)));
  }
  auto nef = std::make_shared<CGAL_Nef_polyhedron>();
  CGALUtils::applyOperation(children, *nef, op);
  return GeometryResult(std::shared_ptr<Geometry>(nef));
}

// Tells whether a union's parts may go straight to a hull above it. A background union is excluded
// because it takes no part in the hull.
bool GeometryEvaluator::feedsHull(const State &state, const AbstractNode &node) const
{
  const AbstractNode *parent = state.parent();
  if (!parent || isBackground(node)) return false;
  // Prefix visits run from the top down, so an enclosing union is already marked when its children
  // ask. This lets nested unions pass their parts up through several levels.
  if (partsHandedUp.count(parent->index())) return true;
  const auto *hull = dynamic_cast<const CgaladvNode *>(parent);
  return hull && hull->type == CgaladvType::Hull;
}

// Moves the union's children into its parent's list in place of the union. For a hull over
// union(a, b) and c, the hull's list becomes a, b, c. When it returns false the children's list is
// unchanged and the union is computed in the ordinary way.
bool GeometryEvaluator::handUpParts(const State &state, const AbstractNode &node)
{
  // Cleared first, so the mark is gone on both ways out.
  partsHandedUp.erase(node.index());
  auto &parts = visitedchildren[node.index()];
  // Only 3D parts: a union of other dimensions keeps its own messages.
  for (const auto &item : parts) {
    if (isBackground(*item.first) || !item.second || item.second->isEmpty()) continue;
    if (item.second->getDimension() != 3) return false;
  }
  // The parent exists: a node is marked after feedsHull has found one.
  auto &siblings = visitedchildren[state.parent()->index()];
  // Background and null parts move up as well; the hull's own gathering skips them.
  siblings.insert(siblings.end(), parts.begin(), parts.end());
  // Must follow the insertion, because parts refers to the entry erased here.
  visitedchildren.erase(node.index());
  return true;
}

VisitResult GeometryEvaluator::visitUnion(State &state, const AbstractNode &node)
{
  // A union that only feeds a hull is not computed: the hull of a union is the hull of
  // its parts, which are handed up to the hull one by one (and cached as themselves).
  if (state.isPrefix() && !isInCache(node) && feedsHull(state, node)) partsHandedUp.insert(node.index());
  // The mark is tested before handUpParts is called, since that call changes the lists.
  if (state.isPostfix() && partsHandedUp.count(node.index()) && handUpParts(state, node)) {
    return VisitResult::Continue;
  }
  return visitOperator(state, node, [&] { return combineChildren(node, CsgOperation::Union).constptr(); });
}

VisitResult GeometryEvaluator::visit(State &state, const AbstractNode &node) { return visitUnion(state, node); }

VisitResult GeometryEvaluator::visit(State &state, const AbstractIntersectionNode &node)
{
  return visitOperator(state, node, [&] { return combineChildren(node, CsgOperation::Intersection).constptr(); });
}

VisitResult GeometryEvaluator::visit(State &state, const CsgNode &node)
{
  // Goes through visitUnion so that an explicit union under a hull can hand up its parts. The
  // other operations cannot: in A - B, the points of B would enlarge the hull.
  if (node.type == CsgOperation::Union) return visitUnion(state, node);
  return visitOperator(state, node, [&] { return combineChildren(node, node.type).constptr(); });
}

VisitResult GeometryEvaluator::visit(State &, const AbstractPolyNode &)
{
  // Every concrete class has a visit of its own; reaching this one is a class without.
  return VisitResult::Abort;
}

VisitResult GeometryEvaluator::visit(State &state, const RenderNode &node)
{
  return visitOperator(state, node, [&]() -> std::shared_ptr<const Geometry> {
    const GeometryResult result = combineChildren(node, CsgOperation::Union);
    const std::shared_ptr<const Geometry> geom = result.constptr();
    if (!geom) return nullptr;
    // Convexity is set on meshes and Nef polyhedra; a 2D polygon is passed on as it is.
    if (dynamic_cast<const PolySet *>(geom.get()) || dynamic_cast<const CGAL_Nef_polyhedron *>(geom.get())) {
      // With one child the result is the child's own geometry, which the children's list still
      // holds, so the change is made on what editable() returns and not through the const pointer.
      std::shared_ptr<Geometry> editable = result.editable();
      editable->convexity = node.convexity;
      return editable;
    }
    return geom;
  });
}

VisitResult GeometryEvaluator::visit(State &state, const TransformNode &node)
{
  return visitOperator(state, node, [&]() -> std::shared_ptr<const Geometry> {
    // Tested before the children are combined, so no Boolean work is spent on an object that is
    // removed anyway.
    if (hasInfiniteEntry(node.matrix) || hasNanEntry(node.matrix)) {
      printMessage("Warning: Transformation matrix contains Not-a-Number and/or Infinity - removing object.");
      return nullptr;
    }
    // The children are united first, and the matrix is then applied once to the result.
    const GeometryResult result = combineChildren(node, CsgOperation::Union);
    const std::shared_ptr<const Geometry> geom = result.constptr();
    if (!geom) return nullptr;
    const bool known = dynamic_cast<const Polygon2d *>(geom.get()) || dynamic_cast<const PolySet *>(geom.get()) ||
                       dynamic_cast<const CGAL_Nef_polyhedron *>(geom.get());
    // A geometry of another type is returned untransformed, before an editable form is requested.
    if (!known) return geom;
    const std::shared_ptr<Geometry> editable = result.editable();
    if (auto *polygon = dynamic_cast<Polygon2d *>(editable.get())) {
      // A polygon has no z, so it takes the planar part of the matrix; the 3D forms below take all
      // of it.
      polygon->transform(planarPart(node.matrix));
    }
    else if (auto *mesh = dynamic_cast<PolySet *>(editable.get())) {
      // A 2D mesh is not made by this system; only 3D meshes are moved.
      if (mesh->getDimension() == 3) mesh->transform(node.matrix);
    }
    else if (auto *nef = dynamic_cast<CGAL_Nef_polyhedron *>(editable.get())) {
      nef->transform(node.matrix);
    }
    // Finite entries can still move coordinates past the largest double; nothing below
    // (the exact kernel, the clipping library, the writers) can take those.
    if (!GeometryChecks::hasOnlyFiniteCoordinates(*editable)) {
      // For example, a coordinate of 1e200 scaled by 1e200 would be 1e400, beyond the largest
      // double of about 1.8e308, and becomes infinite although both factors are finite.
      printMessage("Warning: Transformation matrix contains Not-a-Number and/or Infinity - removing object.");
      return nullptr;
    }
    return editable;
  });
}

// Does all its work in the prefix visit, since a leaf has no children's results to wait for.
VisitResult GeometryEvaluator::visit(State &state, const LeafNode &node)
{
  if (state.isPrefix()) {
    std::shared_ptr<const Geometry> geom;
    if (isInCache(node)) {
      // False prefers the cached mesh or polygon to a Nef polyhedron.
      geom = fetchFromCache(node, false);
    }
    else {
      std::unique_ptr<Geometry> made(node.createGeometry());
      if (auto *polygon = dynamic_cast<Polygon2d *>(made.get())) {
        // The sanitised polygon is built before reset destroys the one it is made from.
        if (!polygon->isSanitized()) made.reset(ClipperAdapter::sanitize(*polygon));
      }
      geom = std::move(made);
    }
    // A null geometry is passed up too, so the parent can cache that this leaf yields nothing.
    passToParent(state, node, geom);
  }
  return VisitResult::Prune;
}
