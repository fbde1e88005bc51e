// The visitor that turns a node tree into geometry: leaves make their own, operator
// nodes combine their children's results (2D through the clipping adapter, 3D through
// the CGAL bridge), and every result is kept by node id in the two geometry caches, so
// that a subtree met again, here or in a later evaluation, is not evaluated again.
#pragma once

#include "CGALUtils.h"
#include "GeometryResult.h"
#include "State.h"
#include "Visitor.h"

#include <map>
#include <set>
#include <memory>

class Geometry;
class NodeTree;
class Polygon2d;

class GeometryEvaluator : public Visitor
{
public:
  // The tree gives each node its id; it is not owned and must outlive the evaluator.
  explicit GeometryEvaluator(NodeTree &tree);
  ~GeometryEvaluator() override;

  // The node's geometry, from the caches when its id is there, otherwise by a traversal
  // that is pruned at every cached subtree; null when the node yields nothing. With
  // allownef false an exact polyhedron comes back as a mesh, which is cached in its place.
  std::shared_ptr<const Geometry> evaluate(const AbstractNode &node, bool allownef);

  VisitResult visit(State &state, const AbstractNode &node) override;
  VisitResult visit(State &state, const AbstractIntersectionNode &node) override;
  VisitResult visit(State &state, const AbstractPolyNode &node) override;
  VisitResult visit(State &state, const LeafNode &node) override;
  // Text makes its own geometry: its glyphs united, in the prefix visit
  // (GeometryEvaluatorText.cc).
  VisitResult visit(State &state, const TextNode &node) override;
  VisitResult visit(State &state, const CsgNode &node) override;
  VisitResult visit(State &state, const RenderNode &node) override;
  VisitResult visit(State &state, const TransformNode &node) override;
  // The shape-making operations (GeometryEvaluatorOperations.cc).
  VisitResult visit(State &state, const CgaladvNode &node) override;
  VisitResult visit(State &state, const LinearExtrudeNode &node) override;
  VisitResult visit(State &state, const RotateExtrudeNode &node) override;
  VisitResult visit(State &state, const ProjectionNode &node) override;
  VisitResult visit(State &state, const OffsetNode &node) override;

  bool isInCache(const AbstractNode &node);
  // Every visit asks with preferNef false, so a node cached in both takes the mesh.
  std::shared_ptr<const Geometry> fetchFromCache(const AbstractNode &node, bool preferNef);
  // Exact polyhedra into their own cache, everything else (null too) into the geometry
  // cache; an id already present there is left as it is.
  void storeInCache(const AbstractNode &node, const std::shared_ptr<const Geometry> &geom);
  // Once per finished node: to the parent's list of finished children, or, for the top
  // node of the traversal, into the caches and as the result.
  void passToParent(const State &state, const AbstractNode &node, const std::shared_ptr<const Geometry> &geom);

  // The node's finished children for a 3D or 2D operation: background children left out,
  // the others stored in the caches, results of the wrong dimension dropped with a warning.
  ChildList gatherChildren3D(const AbstractNode &node);
  std::vector<std::shared_ptr<const Polygon2d>> gatherChildren2D(const AbstractNode &node);

  // The children's results combined with the operation, in the dimension of the first
  // child that has one.
  GeometryResult combineChildren(const AbstractNode &node, CsgOperation op);
  // A new outline set owned by the caller, or null.
  Polygon2d *combineChildren2D(const AbstractNode &node, CsgOperation op);
  GeometryResult combineChildren3D(const AbstractNode &node, CsgOperation op);
  Polygon2d *minkowski2D(const AbstractNode &node);
  Polygon2d *hull2D(const AbstractNode &node);

private:
  // The visit pattern of every operator node: prune cached subtrees in the prefix visit;
  // in the postfix visit take the cached result or compute it, and hand it on.
  template <class Compute> VisitResult visitOperator(State &state, const AbstractNode &node, Compute compute)
  {
    if (state.isPrefix()) return isInCache(node) ? VisitResult::Prune : VisitResult::Continue;
    if (state.isPostfix()) {
      const std::shared_ptr<const Geometry> geom = isInCache(node) ? fetchFromCache(node, false) : compute();
      passToParent(state, node, geom);
    }
    return VisitResult::Continue;
  }

  // The 2D profile of an extrusion without a drawing: the union of the children's
  // results; a new set owned by the caller, or null.
  Polygon2d *extrusionProfile(const AbstractNode &node);
  std::shared_ptr<const Geometry> shadowProjection(const ProjectionNode &node);
  std::shared_ptr<const Geometry> cutProjection(const ProjectionNode &node);

  const std::string &idOf(const AbstractNode &node);

  // Groups and unions (plain groups, `for` results, union()) whose result only feeds a
  // hull, directly or through other such unions: their parts go up instead.
  VisitResult visitUnion(State &state, const AbstractNode &node);
  bool feedsHull(const State &state, const AbstractNode &node) const;
  // Appends the node's finished children to its parent's; false, nothing moved, when
  // one of them is not 3D.
  bool handUpParts(const State &state, const AbstractNode &node);
  std::set<int> partsHandedUp;

  // The finished children of every node under way, by node index.
  std::map<int, ChildList> visitedchildren;
  NodeTree &tree;
  // The top result of the last traversal.
  std::shared_ptr<const Geometry> root;
};
