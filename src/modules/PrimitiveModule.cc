// Instantiation and registration of the primitive modules.
#include "PrimitiveModule.h"

#include "BuiltinModules.h"
#include "BuiltinRegistry.h"
#include "Context.h"
#include "EvalContext.h"
#include "Messages.h"
#include "ModuleArguments.h"
#include "NumberFormat.h"
#include "ScriptValue.h"

#include <boost/format.hpp>

namespace {
// Turns the calls of seven shape keywords into PrimitiveNodes. One class serves them all: its type
// selects the parameter list in parametersOf and the branch of readParameters. instantiate binds
// the arguments, then sets the resolution, the shape's own values and the convexity. Sizes and
// points are stored unchecked, because the node judges them when it builds its geometry. This
// constant is the least $fs and $fa a primitive accepts.
const double smallestResolution = 0.01;

// The order decides what positional arguments mean: cylinder(10, 5, 3) has height 10, bottom
// radius 5 and top radius 3. Diameters, and the common radius of a cylinder, are not listed and
// are looked up by name.
AssignmentList parametersOf(PrimitiveType type)
{
  switch (type) {
  case PrimitiveType::Cube: return parameterList({"size", "center"});
  case PrimitiveType::Sphere: return parameterList({"r"});
  case PrimitiveType::Cylinder: return parameterList({"h", "r1", "r2", "center"});
  case PrimitiveType::Polyhedron: return parameterList({"points", "faces", "convexity"});
  case PrimitiveType::Square: return parameterList({"size", "center"});
  case PrimitiveType::Circle: return parameterList({"r"});
  case PrimitiveType::Polygon: return parameterList({"points", "paths", "convexity"});
  }
  return AssignmentList();
}

// Zero and negative values are raised as well, and so is a value that is not a number, which was
// read as 0. $fn is not passed through here.
void clampResolution(double &value, const char *name)
{
  // A NaN is left alone.
  if (value < smallestResolution) {
    printMessage(
        str(boost::format("WARNING: %s too small - clamping to %s") % name % formatFixedNumber(smallestResolution, 6)));
    value = smallestResolution;
  }
}

// Only a real boolean counts; center = 1 leaves the node as it was.
void readCenter(const Context &c, PrimitiveNode &node)
{
  const ScriptValue center = c.lookup_variable("center");
  if (center.type() == ScriptValue::Kind::Bool) node.center = center.toBool();
}

// The success flag is dropped on purpose of the callers' order: a value that is no number is meant
// to leave the member with what it held before.
void readNumber(const ScriptValue &value, double &member) { value.getDouble(member); }

void readParameters(const Context &c, PrimitiveNode &node)
{
  switch (node.type) {
  case PrimitiveType::Cube: {
    const ScriptValue size = c.lookup_variable("size");
    double edge;
    // One number gives a cube with equal edges; otherwise size is read as a vector with an edge
    // per axis.
    if (size.getDouble(edge)) node.x = node.y = node.z = edge;
    else size.getVec3(node.x, node.y, node.z, 0.0);
    readCenter(c, node);
    break;
  }
  case PrimitiveType::Sphere:
  // Both shapes keep their radius in r1, where createSphere and createCircle read it.
  case PrimitiveType::Circle: readNumber(lookupRadius(c, "d", "r"), node.r1); break;
  case PrimitiveType::Cylinder: {
    readNumber(c.lookup_variable("h"), node.h);
    const ScriptValue r = lookupRadius(c, "d", "r");
    const ScriptValue r1 = lookupRadius(c, "d1", "r1");
    const ScriptValue r2 = lookupRadius(c, "d2", "r2");
    double both;
    // The common radius goes in first so that the ends can overwrite it. With r = 5 and r2 = 0
    // both become 5 and then the top becomes 0, which gives a cone.
    if (r.getDouble(both)) node.r1 = node.r2 = both;
    // The radii of each end win over the common one.
    readNumber(r1, node.r1);
    readNumber(r2, node.r2);
    readCenter(c, node);
    break;
  }
  case PrimitiveType::Polyhedron:
    node.points = c.lookup_variable("points");
    node.faces = c.lookup_variable("faces");
    // The old name is consulted only when faces is undefined, so faces wins if a call gives both.
    if (node.faces.isUndefined()) {
      // Not silent: a call with neither name hears about "triangles".
      node.faces = c.lookup_variable("triangles");
      if (!node.faces.isUndefined()) {
        printDeprecationOnce("DEPRECATED: polyhedron(triangles=[]) will be removed in future releases. "
                             "Use polyhedron(faces=[]) instead.");
      }
    }
    break;
  case PrimitiveType::Square: {
    const ScriptValue size = c.lookup_variable("size");
    double edge;
    if (size.getDouble(edge)) node.x = node.y = edge;
    else size.getVec2(node.x, node.y);
    readCenter(c, node);
    break;
  }
  case PrimitiveType::Polygon:
    node.points = c.lookup_variable("points");
    // Paths may be left out; createPolygon then joins all points in order.
    node.paths = c.lookup_variable("paths");
    break;
  }
}
} // namespace

// Reads a radius that may be given as a diameter. The diameter wins, so d = 10 with r = 3 gives 5
// and a warning. If neither is a number the result is undefined, which readParameters relies on to
// tell a missing radius from one of 0.
ScriptValue lookupRadius(const Context &ctx, const std::string &diameterName, const std::string &radiusName)
{
  // Both lookups are silent, as a call normally gives one of the two names at most.
  const ScriptValue diameter = ctx.lookup_variable(diameterName, true);
  const ScriptValue radius = ctx.lookup_variable(radiusName, true);
  double d;
  if (diameter.getDouble(d)) {
    if (radius.type() == ScriptValue::Kind::Number) {
      printMessage(str(boost::format("WARNING: Ignoring radius variable '%s' as diameter '%s' is defined too.") %
                       radiusName % diameterName));
    }
    return ScriptValue(d / 2);
  }
  if (radius.type() == ScriptValue::Kind::Number) return radius;
  return ScriptValue();
}

PrimitiveModule::~PrimitiveModule() = default;

AbstractNode *PrimitiveModule::instantiate(const Context *ctx, const ModuleInstantiation *inst,
                                           const EvalContext *evalctx) const
{
  auto *node = new PrimitiveNode(inst, type);
  const AssignmentList parameters = parametersOf(type);
  Context c(ctx);
  c.bind_parameters(parameters, evalctx);

  // Clamped in this local copy before it is stored, so the node never holds the smaller values.
  FragmentResolution resolution = readFragmentResolution(c);
  clampResolution(resolution.fs, "$fs");
  clampResolution(resolution.fa, "$fa");
  node->setResolution(resolution);

  readParameters(c, *node);

  // Looked up silently because most of the shapes do not list it. A missing value counts as 0 and
  // becomes 1, as do negative values and NaN; 2.9 becomes 2.
  const int convexity = truncateToInt(c.lookup_variable("convexity", true).toDouble());
  node->convexity = convexity < 1 ? 1 : convexity;
  return node;
}

// The objects differ only in their type, so a new shape needs a type, a line here, and a case in
// parametersOf, readParameters and createGeometry.
void addBuiltinPrimitiveModules()
{
  BuiltinRegistry::registerModule("cube", new PrimitiveModule(PrimitiveType::Cube));
  BuiltinRegistry::registerModule("sphere", new PrimitiveModule(PrimitiveType::Sphere));
  BuiltinRegistry::registerModule("cylinder", new PrimitiveModule(PrimitiveType::Cylinder));
  BuiltinRegistry::registerModule("polyhedron", new PrimitiveModule(PrimitiveType::Polyhedron));
  BuiltinRegistry::registerModule("square", new PrimitiveModule(PrimitiveType::Square));
  BuiltinRegistry::registerModule("circle", new PrimitiveModule(PrimitiveType::Circle));
  BuiltinRegistry::registerModule("polygon", new PrimitiveModule(PrimitiveType::Polygon));
}
