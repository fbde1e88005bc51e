// Instantiation and registration of the offset module.
#include "OffsetModule.h"

#include "BuiltinModules.h"
#include "BuiltinRegistry.h"
#include "Context.h"
#include "EvalContext.h"
#include "Messages.h"
#include "ModuleArguments.h"
#include "ModuleInstantiation.h"
#include "NodeFactory.h"
#include "OffsetNode.h"

#include <boost/format.hpp>

// Turns an offset call into an OffsetNode: the arguments are bound and copied over the node's
// defaults, the join word is translated, and the child modules are added last as the shape to
// offset.
OffsetModule::~OffsetModule() = default;

AbstractNode *OffsetModule::instantiate(const Context *ctx, const ModuleInstantiation *inst,
                                        const EvalContext *evalctx) const
{
  auto *node = new OffsetNode(inst);
  // Only delta can be given by position. The miter limit and join type are looked up by name,
  // silently when absent.
  const AssignmentList parameters = parameterList({"delta"});
  Context c(ctx);
  c.bind_parameters(parameters, evalctx);

  node->setResolution(readFragmentResolution(c));

  const ScriptValue delta = c.lookup_variable("delta");
  const ScriptValue miterLimit = c.lookup_variable("miter_limit", true);
  const ScriptValue joinType = c.lookup_variable("join_type", true);

  delta.getDouble(node->delta);
  miterLimit.getDouble(node->miter_limit);

  // A join type that is not a string is passed over without a warning, and the node keeps its
  // miter join.
  if (joinType.type() == ScriptValue::Kind::String) {
    const std::string word = joinType.toString();
    if (word == "bevel") node->join_type = JoinType::Bevel;
    else if (word == "round") node->join_type = JoinType::Round;
    else if (word == "miter") node->join_type = JoinType::Miter;
    else printMessage(str(boost::format("WARNING: Unknown join_type for offset(): '%s'") % word));

    // This tests the node's join and not the word. An unknown word leaves the default miter join,
    // for which the limit counts, so it gets only the warning above. The limit stays stored in the
    // node either way.
    if ((node->join_type == JoinType::Bevel || node->join_type == JoinType::Round) && !miterLimit.isUndefined()) {
      printMessage(str(boost::format("WARNING: miter_limit is ignored in offset() for join_type: '%s'") % word));
    }
  }

  NodeFactory::instance().appendChildren(node, inst->instantiateBody(evalctx));
  return node;
}

void addBuiltinOffsetModule() { BuiltinRegistry::registerModule("offset", new OffsetModule()); }
