// Instantiation and registration of the linear extrusion modules.
#include "LinearExtrudeModule.h"

#include "BuiltinModules.h"
#include "BuiltinRegistry.h"
#include "Context.h"
#include "EvalContext.h"
#include "GeometryHelpers.h"
#include "LibraryPath.h"
#include "LinearExtrudeNode.h"
#include "Messages.h"
#include "ModuleArguments.h"
#include "ModuleInstantiation.h"
#include "NodeFactory.h"

#include <cmath>

// Turns a linear_extrude call into a LinearExtrudeNode. instantiate binds the arguments in a
// context of its own, copies them into the node, raises bad values to their minimum and then works
// out the slices of a twist. The profile comes either from a drawing file or from the child
// modules, not from both.
LinearExtrudeModule::~LinearExtrudeModule() = default;

AbstractNode *LinearExtrudeModule::instantiate(const Context *ctx, const ModuleInstantiation *inst,
                                               const EvalContext *evalctx) const
{
  auto *node = new LinearExtrudeNode(inst);
  const AssignmentList parameters =
      parameterList({"file", "layer", "height", "origin", "scale", "center", "twist", "slices"});
  // The local context sits on top of the caller's, so the lookups below see the bound arguments.
  Context c(ctx);
  c.bind_parameters(parameters, evalctx);

  node->setResolution(readFragmentResolution(c));

  const ScriptValue file = c.lookup_variable("file");
  const ScriptValue layer = c.lookup_variable("layer", true);
  ScriptValue height = c.lookup_variable("height", true);
  const ScriptValue convexity = c.lookup_variable("convexity", true);
  const ScriptValue origin = c.lookup_variable("origin", true);
  const ScriptValue scale = c.lookup_variable("scale", true);
  const ScriptValue center = c.lookup_variable("center", true);
  const ScriptValue twist = c.lookup_variable("twist", true);
  const ScriptValue slices = c.lookup_variable("slices", true);

  if (file.type() == ScriptValue::Kind::String) {
    printDeprecationOnce("DEPRECATED: Support for reading files in linear_extrude will be removed in future releases. "
                         "Use a child import() instead.");
    node->filename = lookupImportedFile(file.toString(), inst->path, c.documentPath);
  }

  // linear_extrude(10): the 10 binds to file, where it means nothing, and is taken as
  // the height instead. Only an unnamed first argument qualifies.
  if (height.isUndefined() && evalctx && evalctx->argumentCount() > 0 && evalctx->argumentName(0).empty()) {
    // Only a number is taken over. In linear_extrude("a.dxf") the first value is a string, so it
    // stays the file and the height stays undefined.
    const ScriptValue first = evalctx->argumentValue(0);
    if (first.type() == ScriptValue::Kind::Number) height = first;
  }

  node->layername = layer.isUndefined() ? std::string() : layer.toString();
  height.getDouble(node->height);
  // A call without convexity gives 0 here and a NaN gives the most negative int; the minimum below
  // turns both into 1.
  node->convexity = truncateToInt(convexity.toDouble());
  origin.getVec2(node->origin_x, node->origin_y);
  // A single number scales both axes alike; anything else is read as an x and y pair.
  double both;
  if (scale.getDouble(both)) node->scale_x = node->scale_y = both;
  else scale.getVec2(node->scale_x, node->scale_y);
  if (center.type() == ScriptValue::Kind::Bool) node->center = center.toBool();

  // The minimums must come before the twist, which uses the height to count fragments.
  if (node->height <= 0) node->height = 0;
  if (node->convexity <= 0) node->convexity = 1;
  if (node->scale_x < 0) node->scale_x = 0;
  if (node->scale_y < 0) node->scale_y = 0;

  // Read before the twist so that a count given by the call wins over the derived one.
  if (slices.type() == ScriptValue::Kind::Number) node->slices = truncateToInt(slices.toDouble());

  // Slices are derived only if they are still 0. With 30 fragments, a twist of 90 or -90 gives
  // 7.5, cut to 7 slices, and a twist of 20 gives 1.67, raised to 2. A negative count from the
  // call is not derived anew but becomes 1 below.
  if (twist.getDouble(node->twist) && node->twist != 0) {
    if (node->slices == 0) {
      const int fragments = fragmentCountForRadius(node->height, node->resolution());
      // fmax takes 2 for a NaN product; a count beyond int becomes the least below.
      node->slices = truncateToInt(std::fmax(2.0, std::fabs(fragments * node->twist / 360)));
    }
    node->has_twist = true;
  }
  if (node->slices < 1) node->slices = 1;

  // In the file form the children are not even instantiated.
  if (node->filename.empty()) NodeFactory::instance().appendChildren(node, inst->instantiateBody(evalctx));
  return node;
}

void addBuiltinLinearExtrudeModules()
{
  BuiltinRegistry::registerModule("dxf_linear_extrude", new LinearExtrudeModule());
  BuiltinRegistry::registerModule("linear_extrude", new LinearExtrudeModule());
}
