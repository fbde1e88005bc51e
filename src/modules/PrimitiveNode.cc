// Names, texts and dispatch of the primitive node.
#include "PrimitiveNode.h"

#include "NumberFormat.h"
#include "Visitor.h"

#include <sstream>

// Serves seven keywords with one node class by switching on the stored type. The constructor
// stores that type, accept hands the node to a visitor, and toString starts with the result of
// name and appends the parameters chosen for the type. Fields left out, such as z for a square,
// can differ without changing the text.
PrimitiveNode::PrimitiveNode(const ModuleInstantiation *mi, PrimitiveType type)
    : LeafNode(mi), ResolutionFields(0, 2, 12), type(type)
{
  NodeBaseLink<PrimitiveNode, LeafNode>::install();
}

VisitResult PrimitiveNode::accept(State &state, Visitor &visitor) const { return visitor.visit(state, *this); }

std::string PrimitiveNode::name() const
{
  switch (type) {
  case PrimitiveType::Cube: return "cube";
  case PrimitiveType::Sphere: return "sphere";
  case PrimitiveType::Cylinder: return "cylinder";
  case PrimitiveType::Polyhedron: return "polyhedron";
  case PrimitiveType::Square: return "square";
  case PrimitiveType::Circle: return "circle";
  case PrimitiveType::Polygon: return "polygon";
  }
  // Reached only if type holds a value outside the enumeration, since each enumerator returns
  // above.
  return "cube";
}

std::string PrimitiveNode::toString() const
{
  const auto number = formatGeneralNumber;
  const auto flag = [](bool value) { return value ? "true" : "false"; };
  // Built for every type but written only for sphere, circle and cylinder.
  const std::string resolution = "$fn = " + number(fn) + ", $fa = " + number(fa) + ", $fs = " + number(fs);
  std::ostringstream text;
  text << name();
  switch (type) {
  case PrimitiveType::Cube:
    text << "(size = [" << number(x) << ", " << number(y) << ", " << number(z) << "], center = " << flag(center) << ")";
    break;
  // Both share one layout, so only the leading name tells a sphere of radius 5 from a circle of
  // radius 5.
  case PrimitiveType::Sphere:
  case PrimitiveType::Circle: text << "(" << resolution << ", r = " << number(r1) << ")"; break;
  case PrimitiveType::Cylinder:
    text << "(" << resolution << ", h = " << number(h) << ", r1 = " << number(r1) << ", r2 = " << number(r2)
         << ", center = " << flag(center) << ")";
    break;
  case PrimitiveType::Polyhedron:
    text << "(points = " << points << ", faces = " << faces << ", convexity = " << std::to_string(convexity) << ")";
    break;
  case PrimitiveType::Square:
    text << "(size = [" << number(x) << ", " << number(y) << "], center = " << flag(center) << ")";
    break;
  case PrimitiveType::Polygon:
    text << "(points = " << points << ", paths = " << paths << ", convexity = " << std::to_string(convexity) << ")";
    break;
  }
  return text.str();
}
