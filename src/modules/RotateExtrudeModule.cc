// Instantiation and registration of the rotational extrusion modules.
#include "RotateExtrudeModule.h"

#include "BuiltinModules.h"
#include "BuiltinRegistry.h"
#include "Context.h"
#include "EvalContext.h"
#include "LibraryPath.h"
#include "Messages.h"
#include "ModuleArguments.h"
#include "ModuleInstantiation.h"
#include "NodeFactory.h"
#include "RotateExtrudeNode.h"

// Builds the node for both rotational extrusion keywords. The call's arguments are bound in a
// local context first, because the resolution and all parameters are read from it. The profile
// then comes either from a named file or from the children, and the resolved file name decides
// which.
RotateExtrudeModule::~RotateExtrudeModule() = default;

AbstractNode *RotateExtrudeModule::instantiate(const Context *ctx, const ModuleInstantiation *inst,
                                               const EvalContext *evalctx) const
{
  auto *node = new RotateExtrudeNode(inst);
  const AssignmentList parameters = parameterList({"file", "layer", "origin", "scale"});
  Context c(ctx);
  c.bind_parameters(parameters, evalctx);

  node->setResolution(readFragmentResolution(c));

  const ScriptValue file = c.lookup_variable("file");
  const ScriptValue layer = c.lookup_variable("layer", true);
  const ScriptValue convexity = c.lookup_variable("convexity", true);
  const ScriptValue origin = c.lookup_variable("origin", true);
  const ScriptValue scale = c.lookup_variable("scale", true);

  // Any value but undef names a file here; a positional number is a file name.
  if (!file.isUndefined()) {
    printDeprecationOnce("DEPRECATED: Support for reading files in rotate_extrude will be removed in future releases. "
                         "Use a child import() instead.");
    // Resolved with both the path of the call and that of the document; the result is what the
    // test before the children looks at.
    node->filename = lookupImportedFile(file.toString(), inst->path, c.documentPath);
  }

  node->layername = layer.isUndefined() ? std::string() : layer.toString();
  node->convexity = truncateToInt(convexity.toDouble());
  origin.getVec2(node->origin_x, node->origin_y);
  node->scale = scale.toDouble();

  // Corrected after truncation, so a convexity of 0.5 becomes 0 and then 1; likewise a scale of -2
  // becomes 1.
  if (node->convexity <= 0) node->convexity = 1;
  if (node->scale <= 0) node->scale = 1;

  // Children are instantiated only without a file name, so filename must be set before this point.
  if (node->filename.empty()) NodeFactory::instance().appendChildren(node, inst->instantiateBody(evalctx));
  return node;
}

void addBuiltinRotateExtrudeModules()
{
  // Each keyword gets its own module object, yet both create the same kind of node.
  BuiltinRegistry::registerModule("dxf_rotate_extrude", new RotateExtrudeModule());
  BuiltinRegistry::registerModule("rotate_extrude", new RotateExtrudeModule());
}
