// Instantiation and registration of the import modules.
#include "ImportModule.h"

#include "BuiltinModules.h"
#include "BuiltinRegistry.h"
#include "Context.h"
#include "LibraryPath.h"
#include "Messages.h"
#include "ModuleArguments.h"
#include "ModuleInstantiation.h"
#include "ScriptValue.h"

#include <boost/algorithm/string/case_conv.hpp>
#include <boost/filesystem/path.hpp>

namespace {
// The value of name, or of its old spelling with a notice when name is undef.
ScriptValue lookupWithOldName(const Context &c, const char *name, const char *oldName, const char *notice)
{
  // The newer spelling wins: when both are given, the old one is not even read and no notice
  // appears.
  ScriptValue value = c.lookup_variable(name, true);
  if (!value.isUndefined()) return value;
  value = c.lookup_variable(oldName, true);
  // The notice depends on a value being found, so a call that uses neither spelling gets undef
  // back quietly.
  if (!value.isUndefined()) printDeprecationOnce(notice);
  return value;
}

// Turns a missing argument into empty text before toString can see the undef, so an absent file or
// layer reaches the node as an empty string.
std::string textOf(const ScriptValue &value) { return value.isUndefined() ? std::string() : value.toString(); }

// Judges by the last extension alone, in any letter case, and never opens the file: "Part.STL"
// gives Stl, while "part.stl.bak" gives Unknown, as does a name without an extension.
ImportType typeFromSuffix(const std::string &filename)
{
  const std::string suffix = boost::algorithm::to_lower_copy(boost::filesystem::path(filename).extension().string());
  if (suffix == ".stl") return ImportType::Stl;
  if (suffix == ".off") return ImportType::Off;
  if (suffix == ".dxf") return ImportType::Dxf;
  return ImportType::Unknown;
}
} // namespace

ImportModule::~ImportModule() = default;

AbstractNode *ImportModule::instantiate(const Context *ctx, const ModuleInstantiation *inst,
                                        const EvalContext *evalctx) const
{
  Context c(ctx);
  c.bind_parameters(parameterList({"file", "layer", "convexity", "origin", "scale", "filename", "layername"}), evalctx);

  const ScriptValue file =
      lookupWithOldName(c, "file", "filename", "DEPRECATED: filename= is deprecated. Please use file=");
  const std::string filename = lookupImportedFile(textOf(file), inst->path, ctx->documentPath);
  const ImportType actual = type == ImportType::Unknown ? typeFromSuffix(filename) : type;

  auto *node = new ImportNode(inst, actual);
  node->setResolution(readFragmentResolution(c));
  node->filename = filename;
  node->layername =
      textOf(lookupWithOldName(c, "layer", "layername", "DEPRECATED: layername= is deprecated. Please use layer="));

  const int convexity = truncateToInt(c.lookup_variable("convexity", true).toDouble());
  node->convexity = convexity <= 0 ? 1 : convexity;

  node->origin_x = node->origin_y = 0;
  c.lookup_variable("origin", true).getVec2(node->origin_x, node->origin_y);

  const double scale = c.lookup_variable("scale", true).toDouble();
  node->scale = scale <= 0 ? 1 : scale;
  return node;
}

void addBuiltinImportModules()
{
  BuiltinRegistry::registerModule("import_stl", new ImportModule(ImportType::Stl));
  BuiltinRegistry::registerModule("import_off", new ImportModule(ImportType::Off));
  BuiltinRegistry::registerModule("import_dxf", new ImportModule(ImportType::Dxf));
  // Unknown here means "decide by suffix"; instantiate replaces it for each call, so one object
  // serves files of different formats.
  BuiltinRegistry::registerModule("import", new ImportModule(ImportType::Unknown));
}
