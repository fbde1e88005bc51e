// Instantiation and registration of the advanced operation modules.
#include "CgaladvModule.h"

#include "BuiltinModules.h"
#include "BuiltinRegistry.h"
#include "Context.h"
#include "EvalContext.h"
#include "ModuleArguments.h"
#include "ModuleInstantiation.h"
#include "NodeFactory.h"

CgaladvModule::~CgaladvModule() = default;

namespace {
// The names here must match the strings that instantiate looks up, and a keyword should list each
// name it reads there.
AssignmentList parametersOf(CgaladvType type)
{
  switch (type) {
  case CgaladvType::Minkowski: return parameterList({"convexity"});
  case CgaladvType::Glide: return parameterList({"path", "convexity"});
  case CgaladvType::Subdiv: return parameterList({"type", "level", "convexity"});
  case CgaladvType::Hull: return parameterList({});
  case CgaladvType::Resize: return parameterList({"newsize", "auto"});
  }
  // Reached only by a value outside the enumerators; it gives such a type no parameters.
  return parameterList({});
}
} // namespace

AbstractNode *CgaladvModule::instantiate(const Context *ctx, const ModuleInstantiation *inst,
                                         const EvalContext *evalctx) const
{
  // Made before its children, so it takes the lower node index.
  auto *node = new CgaladvNode(inst, type);
  const AssignmentList parameters = parametersOf(type);
  // Stays live while the children are made, so the call's own "$" arguments reach them.
  Context c(ctx);
  // Has to come before the lookups below, which read the call's arguments through c.
  c.bind_parameters(parameters, evalctx);

  // Each keyword reads only the names it lists; the rest stay undef.
  const bool readsConvexity =
      type == CgaladvType::Minkowski || type == CgaladvType::Glide || type == CgaladvType::Subdiv;
  const ScriptValue convexity = readsConvexity ? c.lookup_variable("convexity") : ScriptValue();
  const ScriptValue path = type == CgaladvType::Glide ? c.lookup_variable("path") : ScriptValue();
  const ScriptValue subdivType = type == CgaladvType::Subdiv ? c.lookup_variable("type") : ScriptValue();
  const ScriptValue level = type == CgaladvType::Subdiv ? c.lookup_variable("level") : ScriptValue();

  if (type == CgaladvType::Resize) {
    const ScriptValue newsize = c.lookup_variable("newsize");
    const ScriptValue autosize = c.lookup_variable("auto");
    // Anything but a vector leaves the node's zeros, which request no size on any axis.
    if (newsize.type() == ScriptValue::Kind::Vector) {
      const auto &v = newsize.toVector();
      // Short vectors are fine and extra entries are ignored: [10, 20] sets x and y and leaves z
      // at 0.
      for (size_t i = 0; i < 3 && i < v.size(); ++i) node->newsize[i] = v[i].toDouble();
    }
    if (autosize.type() == ScriptValue::Kind::Vector) {
      const auto &v = autosize.toVector();
      for (size_t i = 0; i < 3 && i < v.size(); ++i) node->autosize[i] = v[i].toBool();
    }
    else if (autosize.type() == ScriptValue::Kind::Bool) {
      // A single flag stands for all three axes, so auto = true equals [true, true, true].
      node->autosize.setConstant(autosize.toBool());
    }
  }

  // Undef gives 0 through toDouble, so a call without convexity keeps 0.
  node->convexity = truncateToInt(convexity.toDouble());
  node->path = path;
  node->subdiv_type = subdivType.toString();
  const int levelValue = truncateToInt(level.toDouble());
  // The lowest level is 1: an omitted level reads as 0 and becomes 1, as does -3, while 5 stays 5.
  node->level = levelValue < 2 ? 1 : levelValue;

  NodeFactory::instance().appendChildren(node, inst->instantiateBody(evalctx));
  return node;
}

// A further keyword needs its enumerator, a case in parametersOf and in the node's name and
// toString, and a registration here. The objects differ only in their type.
void addBuiltinCgaladvModules()
{
  BuiltinRegistry::registerModule("minkowski", new CgaladvModule(CgaladvType::Minkowski));
  BuiltinRegistry::registerModule("glide", new CgaladvModule(CgaladvType::Glide));
  BuiltinRegistry::registerModule("subdiv", new CgaladvModule(CgaladvType::Subdiv));
  BuiltinRegistry::registerModule("hull", new CgaladvModule(CgaladvType::Hull));
  BuiltinRegistry::registerModule("resize", new CgaladvModule(CgaladvType::Resize));
}
