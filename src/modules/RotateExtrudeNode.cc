// Text and dispatch of the rotational extrusion node.
#include "RotateExtrudeNode.h"

#include "LibraryPath.h"
#include "NumberFormat.h"
#include "ScriptValue.h"
#include "Visitor.h"

#include <sstream>

// Writes the node's parameters as text and passes the node to visitors. The text has a longer form
// when a file name is set.
RotateExtrudeNode::RotateExtrudeNode(const ModuleInstantiation *mi) : AbstractPolyNode(mi), ResolutionFields(0, 0, 0)
{
  NodeBaseLink<RotateExtrudeNode, AbstractPolyNode>::install();
}

VisitResult RotateExtrudeNode::accept(State &state, Visitor &visitor) const { return visitor.visit(state, *this); }

std::string RotateExtrudeNode::toString() const
{
  std::ostringstream text;
  text << name() << "(";
  // Without a file, layer, origin and scale stay out, so calls differing only in those give equal
  // texts.
  if (!filename.empty()) {
    text << "file = ";
    writeQuotedRelativePath(text, filename);
    text << ", layer = ";
    writeQuotedString(text, layername);
    text << ", origin = [" << formatGeneralNumber(origin_x) << ", " << formatGeneralNumber(origin_y)
         << "], scale = " << formatGeneralNumber(scale) << ", ";
  }
  // Written in both forms, closing the parenthesis opened after the name.
  text << "convexity = " << convexity << ", $fn = " << formatGeneralNumber(fn) << ", $fa = " << formatGeneralNumber(fa)
       << ", $fs = " << formatGeneralNumber(fs) << ")";
  return text.str();
}
