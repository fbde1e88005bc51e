// The visits of the CSG term evaluator: prefix visits pass transforms and colours down,
// postfix visits build the terms bottom-up.
#include "CSGTermEvaluator.h"

#include "AbstractIntersectionNode.h"
#include "AbstractNode.h"
#include "AbstractPolyNode.h"
#include "CgaladvNode.h"
#include "ColorNode.h"
#include "CsgNode.h"
#include "Geometry.h"
#include "GeometryEvaluator.h"
#include "ModuleInstantiation.h"
#include "RenderNode.h"
#include "State.h"
#include "TransformNode.h"
#include "Traverser.h"

#include <string>

// Walks the node tree once and builds a term for each visited node from the terms below it. On the
// way down, transform and colour nodes change the traversal state; on the way up, leaves read that
// state and operators join what their children left behind. Two maps keyed by node index carry the
// results: one lists a node's finished children, the other holds terms until the parent takes
// them. A node therefore has to store its term before it registers with its parent.
CSGTermEvaluator::CSGTermEvaluator(const NodeTree &tree, GeometryEvaluator *geomevaluator)
    : tree(tree), geometryEvaluator(geomevaluator)
{}

CSGTermEvaluator::~CSGTermEvaluator() = default;

std::shared_ptr<CSGTerm> CSGTermEvaluator::evaluate(const AbstractNode &node,
                                                    std::vector<std::shared_ptr<CSGTerm>> &highlights,
                                                    std::vector<std::shared_ptr<CSGTerm>> &background)
{
  Traverser traverser(*this, node, TraversalOrder::PreAndPostOrder);
  traverser.run();
  highlights = highlightTerms;
  background = backgroundTerms;
  // Parents remove their children's terms as they use them; the start node has no parent in this
  // traversal, so its term is still stored here.
  const auto found = storedTerms.find(node.index());
  return found == storedTerms.end() ? nullptr : found->second;
}

std::shared_ptr<CSGTerm> CSGTermEvaluator::applyModifiers(const AbstractNode &node, std::shared_ptr<CSGTerm> term)
{
  // An object that yields no term is not listed, whatever its modifiers.
  if (!term || !node.modinst) return term;
  if (node.modinst->tagHighlight) {
    // The flag goes on the term itself, which may be a child's own term when a group has a single
    // child. A node with both tags ends up in both lists, flagged, and leaves the model.
    term->flag = CSGTerm::Highlight;
    highlightTerms.push_back(term);
  }
  if (node.modinst->tagBackground) {
    backgroundTerms.push_back(term);
    term.reset();
  }
  return term;
}

void CSGTermEvaluator::applyToChildren(State &state, const AbstractNode &node, CSGTerm::Type type)
{
  std::shared_ptr<CSGTerm> t;
  // Once the running result is pruned away (an intersection of objects apart) it stays
  // away: the children after it must not take its place.
  bool started = false;
  for (const AbstractNode *child : visitedChildren[node.index()]) {
    std::shared_ptr<CSGTerm> term;
    const auto found = storedTerms.find(child->index());
    if (found != storedTerms.end()) {
      term = found->second;
      storedTerms.erase(found);
    }
    // A child without a term, such as a background one, does not count as the start. With a
    // background A, difference of A, B and C therefore gives B - C.
    if (!term) continue;
    if (!started) {
      t = term;
      started = true;
    }
    else if (t) {
      t = CSGTerm::combine(type, t, term);
    }
  }
  storedTerms[node.index()] = applyModifiers(node, t);
  // Comes last because it erases the list the loop above runs over.
  addToParent(state, node);
}

void CSGTermEvaluator::evaluatePrimitive(State &state, const AbstractNode &node)
{
  std::shared_ptr<CSGTerm> t;
  if (geometryEvaluator) {
    // Passing false asks for a mesh instead of a Nef polyhedron.
    const std::shared_ptr<const Geometry> geom = geometryEvaluator->evaluate(node, false);
    node.progressStep();
    // The geometry is in the node's own coordinates, so the accumulated matrix travels beside it.
    // A node named cube with index 5 gets the label "cube5".
    t = std::make_shared<CSGTerm>(geom, state.matrix(), state.color(), node.name() + std::to_string(node.index()));
  }
  storedTerms[node.index()] = applyModifiers(node, t);
  addToParent(state, node);
}

void CSGTermEvaluator::addToParent(const State &state, const AbstractNode &node)
{
  // For a node evaluated as one leaf this also drops the list of its children, whose terms do not
  // enter the leaf.
  visitedChildren.erase(node.index());
  if (state.parent()) visitedChildren[state.parent()->index()].push_back(&node);
}

VisitResult CSGTermEvaluator::visit(State &state, const AbstractNode &node)
{
  if (state.isPostfix()) applyToChildren(state, node, CSGTerm::Union);
  return VisitResult::Continue;
}

VisitResult CSGTermEvaluator::visit(State &state, const AbstractIntersectionNode &node)
{
  if (state.isPostfix()) applyToChildren(state, node, CSGTerm::Intersection);
  return VisitResult::Continue;
}

VisitResult CSGTermEvaluator::visit(State &state, const AbstractPolyNode &node)
{
  if (state.isPostfix()) evaluatePrimitive(state, node);
  return VisitResult::Continue;
}

VisitResult CSGTermEvaluator::visit(State &state, const CgaladvNode &node)
{
  if (state.isPostfix()) evaluatePrimitive(state, node);
  return VisitResult::Continue;
}

VisitResult CSGTermEvaluator::visit(State &state, const RenderNode &node)
{
  if (state.isPostfix()) evaluatePrimitive(state, node);
  return VisitResult::Continue;
}

VisitResult CSGTermEvaluator::visit(State &state, const CsgNode &node)
{
  if (state.isPostfix()) {
    // Mapped by name since the two enums are numbered differently; an operation other than
    // intersection or difference is drawn as a union.
    CSGTerm::Type type = CSGTerm::Union;
    if (node.type == CsgOperation::Intersection) type = CSGTerm::Intersection;
    else if (node.type == CsgOperation::Difference) type = CSGTerm::Difference;
    applyToChildren(state, node, type);
  }
  return VisitResult::Continue;
}

VisitResult CSGTermEvaluator::visit(State &state, const TransformNode &node)
{
  // The inner matrix stands on the right and acts first: a scale by 2 inside a translation by 10
  // takes x = 1 to 2 and then to 12.
  if (state.isPrefix()) state.setMatrix(state.matrix() * node.matrix);
  if (state.isPostfix()) applyToChildren(state, node, CSGTerm::Union);
  return VisitResult::Continue;
}

VisitResult CSGTermEvaluator::visit(State &state, const ColorNode &node)
{
  // The outermost colour wins: an inner one applies only where none is in force yet.
  if (state.isPrefix() && (state.color().array() < 0).any()) state.setColor(node.color);
  if (state.isPostfix()) applyToChildren(state, node, CSGTerm::Union);
  return VisitResult::Continue;
}
