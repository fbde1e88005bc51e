// Text and dispatch of the colour node.
#include "ColorNode.h"

#include "NumberFormat.h"
#include "Visitor.h"

// Starts with negative red, green and blue as the "not given" mark but an alpha of 1, and writes
// all four components as text, so an unset colour shows its -1 values.
ColorNode::ColorNode(const ModuleInstantiation *mi) : AbstractNode(mi), color(-1.0f, -1.0f, -1.0f, 1.0f)
{
  NodeBaseLink<ColorNode, AbstractNode>::install();
}

VisitResult ColorNode::accept(State &state, Visitor &visitor) const { return visitor.visit(state, *this); }

std::string ColorNode::toString() const
{
  std::string text = "color([";
  for (int i = 0; i < 4; ++i) {
    if (i > 0) text += ", ";
    text += formatGeneralNumber(static_cast<double>(color[i]));
  }
  return text + "])";
}

std::string ColorNode::name() const { return "color"; }
