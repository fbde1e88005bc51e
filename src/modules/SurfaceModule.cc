// Instantiation and registration of surface.
#include "SurfaceModule.h"

#include "BuiltinModules.h"
#include "BuiltinRegistry.h"
#include "Context.h"
#include "LibraryPath.h"
#include "ModuleArguments.h"
#include "ModuleInstantiation.h"
#include "ScriptValue.h"
#include "SurfaceNode.h"

// Fills a SurfaceNode from one call and registers the keyword. The parameters are bound in a
// context of the call's own, and a value goes into its field only if it has the expected type,
// except the file, which is turned into text and resolved to a path at once. The heights are read
// later, when the node makes its geometry.
SurfaceModule::~SurfaceModule() = default;

AbstractNode *SurfaceModule::instantiate(const Context *ctx, const ModuleInstantiation *inst,
                                         const EvalContext *evalctx) const
{
  auto *node = new SurfaceNode(inst);
  Context c(ctx);
  c.bind_parameters(parameterList({"file", "center", "convexity"}), evalctx);

  const ScriptValue file = c.lookup_variable("file", true);
  node->filename =
      lookupImportedFile(file.isUndefined() ? std::string() : file.toString(), inst->path, ctx->documentPath);

  const ScriptValue center = c.lookup_variable("center", true);
  // Any other type keeps the default, so center = 1 leaves the surface uncentred.
  if (center.type() == ScriptValue::Kind::Bool) node->center = center.toBool();

  const ScriptValue convexity = c.lookup_variable("convexity", true);
  if (convexity.type() == ScriptValue::Kind::Number) node->convexity = truncateToInt(convexity.toDouble());

  // Not a parameter: only a named argument of this call sets it.
  if (c.has_own_variable("invert")) {
    const ScriptValue invert = c.lookup_variable("invert", true);
    if (invert.type() == ScriptValue::Kind::Bool) node->invert = invert.toBool();
  }
  return node;
}

void addBuiltinSurfaceModule() { BuiltinRegistry::registerModule("surface", new SurfaceModule()); }
