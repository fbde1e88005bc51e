// Instantiation and registration of the text module.
#include "TextModule.h"

#include "BuiltinModules.h"
#include "BuiltinRegistry.h"
#include "Context.h"
#include "Feature.h"
#include "FontCache.h"
#include "GeometryHelpers.h"
#include "ModuleArguments.h"
#include "TextNode.h"

TextModule::TextModule() : AbstractModule(&Feature::textFeature) {}

TextModule::~TextModule() = default;

AbstractNode *TextModule::instantiate(const Context *ctx, const ModuleInstantiation *inst,
                                      const EvalContext *evalctx) const
{
  auto *node = new TextNode(inst);
  // The other names are read only when given by name.
  const AssignmentList parameters = parameterList({"text", "size", "font"});
  Context c(ctx);
  c.bind_parameters(parameters, evalctx);

  const FragmentResolution resolution = readFragmentResolution(c);

  FreetypeRenderer::Params &params = node->params;
  params.size = lookupNumberOrDefault(&c, "size", 10);
  const int segments = fragmentCountForRadius(params.size, resolution) / 6 + 2;
  params.segments = segments < 2 ? 2 : segments;
  params.spacing = lookupNumberOrDefault(&c, "spacing", 1);
  params.text = lookupStringOrDefault(&c, "text", "");
  params.font = lookupStringOrDefault(&c, "font", "");
  params.direction = lookupStringOrDefault(&c, "direction", "ltr");
  params.language = lookupStringOrDefault(&c, "language", "en");
  params.script = lookupStringOrDefault(&c, "script", "latin");
  params.halign = lookupStringOrDefault(&c, "halign", "left");
  params.valign = lookupStringOrDefault(&c, "valign", "baseline");
  // The outlines are the node's own geometry: nothing written inside the call runs.
  return node;
}

void addBuiltinTextModule()
{
  BuiltinRegistry::registerModule("text", new TextModule());
  // Fonts named by use reach the cache from now on, and --info can list its folders.
  FontCache::installHooks();
}
