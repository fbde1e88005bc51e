// The visitor that turns a node tree into a CSG term tree for previews: operator nodes
// become unions, intersections and differences of their children's terms, transforms
// and colours reach the leaves through the traversal state, and every node that makes
// its geometry by itself becomes one leaf whose geometry the geometry evaluator gives.
// Highlighted objects are also listed; background objects are listed and taken out.
#pragma once

#include "CSGTerm.h"
#include "Visitor.h"

#include <map>
#include <memory>
#include <vector>

class GeometryEvaluator;
class NodeTree;

class CSGTermEvaluator : public Visitor
{
public:
  // Without a geometry evaluator no node gets a leaf, so every result is null.
  CSGTermEvaluator(const NodeTree &tree, GeometryEvaluator *geomevaluator = nullptr);
  ~CSGTermEvaluator() override;

  // The term of node's subtree, null when it yields none; the two lists get the terms
  // of the highlighted and of the background objects, in the order they were finished.
  std::shared_ptr<CSGTerm> evaluate(const AbstractNode &node, std::vector<std::shared_ptr<CSGTerm>> &highlights,
                                    std::vector<std::shared_ptr<CSGTerm>> &background);

  VisitResult visit(State &state, const AbstractNode &node) override;
  VisitResult visit(State &state, const AbstractIntersectionNode &node) override;
  VisitResult visit(State &state, const AbstractPolyNode &node) override;
  VisitResult visit(State &state, const CgaladvNode &node) override;
  VisitResult visit(State &state, const CsgNode &node) override;
  VisitResult visit(State &state, const RenderNode &node) override;
  VisitResult visit(State &state, const TransformNode &node) override;
  VisitResult visit(State &state, const ColorNode &node) override;

private:
  // The children's terms joined left to right by the operation.
  void applyToChildren(State &state, const AbstractNode &node, CSGTerm::Type type);
  // A leaf term from the node's own geometry.
  void evaluatePrimitive(State &state, const AbstractNode &node);
  // Lists the term of a highlighted or background node; a background node's term is
  // taken out of the model.
  std::shared_ptr<CSGTerm> applyModifiers(const AbstractNode &node, std::shared_ptr<CSGTerm> term);
  void addToParent(const State &state, const AbstractNode &node);

  // By node index: the children that finished their postfix visit, in that order.
  std::map<int, std::vector<const AbstractNode *>> visitedChildren;
  // By node index; null allowed.
  std::map<int, std::shared_ptr<CSGTerm>> storedTerms;
  std::vector<std::shared_ptr<CSGTerm>> highlightTerms;
  std::vector<std::shared_ptr<CSGTerm>> backgroundTerms;
  const NodeTree &tree;
  GeometryEvaluator *geometryEvaluator;
};
