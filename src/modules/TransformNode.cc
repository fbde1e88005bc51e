// Text and dispatch of the transform node.
#include "TransformNode.h"

#include "ScriptValue.h"
#include "Visitor.h"

#include <sstream>

// Starts each node at the identity matrix, so a node whose matrix is never assigned leaves its
// children where they are. The text is written row by row with all sixteen elements, the last row
// included, and each number goes through ScriptValue for its formatting.
TransformNode::TransformNode(const ModuleInstantiation *mi) : AbstractNode(mi), matrix(Transform3::Identity())
{
  NodeBaseLink<TransformNode, AbstractNode>::install();
}

VisitResult TransformNode::accept(State &state, Visitor &visitor) const { return visitor.visit(state, *this); }

std::string TransformNode::toString() const
{
  std::ostringstream stream;
  stream << "multmatrix([";
  for (int row = 0; row < 4; ++row) {
    if (row > 0) stream << ", ";
    stream << "[";
    for (int column = 0; column < 4; ++column) {
      if (column > 0) stream << ", ";
      stream << ScriptValue(matrix.matrix()(row, column));
    }
    stream << "]";
  }
  stream << "])";
  return stream.str();
}

std::string TransformNode::name() const { return "transform"; }
