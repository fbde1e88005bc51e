// Text and dispatch of the linear extrusion node.
#include "LinearExtrudeNode.h"

#include "LibraryPath.h"
#include "NumberFormat.h"
#include "ScriptValue.h"
#include "Visitor.h"

#include <sstream>

// Writes the extrusion as text and hands the node to visitors. The zero resolution set here is a
// placeholder that the module replaces through setResolution.
LinearExtrudeNode::LinearExtrudeNode(const ModuleInstantiation *mi) : AbstractPolyNode(mi), ResolutionFields(0, 0, 0)
{
  NodeBaseLink<LinearExtrudeNode, AbstractPolyNode>::install();
}

VisitResult LinearExtrudeNode::accept(State &state, Visitor &visitor) const { return visitor.visit(state, *this); }

// As this text is the cache key, a new member that changes the geometry must be written here too,
// or two different extrusions would share one result.
std::string LinearExtrudeNode::toString() const
{
  std::ostringstream text;
  text << name() << "(";
  // Layer and origin matter only when a drawing is read, so the child form leaves them out.
  if (!filename.empty()) {
    text << "file = ";
    writeQuotedRelativePath(text, filename);
    text << ", layer = ";
    writeQuotedString(text, layername);
    text << ", origin = [" << formatGeneralNumber(origin_x) << ", " << formatGeneralNumber(origin_y) << "], ";
  }
  text << "height = " << formatGeneralNumber(height) << ", center = " << (center ? "true" : "false")
       << ", convexity = " << convexity;
  if (has_twist) text << ", twist = " << formatGeneralNumber(twist);
  // One slice is the minimum the module sets, so leaving it out is unambiguous: no slices entry
  // means one.
  if (slices > 1) text << ", slices = " << slices;
  text << ", scale = [" << formatGeneralNumber(scale_x) << ", " << formatGeneralNumber(scale_y) << "]";
  text << ", $fn = " << formatGeneralNumber(fn) << ", $fa = " << formatGeneralNumber(fa)
       << ", $fs = " << formatGeneralNumber(fs) << ")";
  return text.str();
}
