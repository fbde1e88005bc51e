// The seven control modules and the helpers they share.
#include "ControlModule.h"

#include "AbstractIntersectionNode.h"
#include "AbstractNode.h"
#include "BuiltinRegistry.h"
#include "Context.h"
#include "EvalContext.h"
#include "Messages.h"
#include "ModuleContext.h"
#include "ModuleInstantiation.h"
#include "NodeFactory.h"
#include "ScriptValue.h"

#include <boost/format.hpp>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

namespace {
// Truncation toward zero; what has no int value becomes the most negative int, which
// every caller then refuses as negative.
int indexFromNumber(double number)
{
  // NaN has to be caught first: both range comparisons below are false for it, and converting it
  // to int is undefined.
  if (std::isnan(number)) return INT_MIN;
  const double truncated = std::trunc(number);
  // The range test looks at the truncated value, so fractions are gone before it: 2.7 gives 2, and
  // -0.5 gives 0 and is accepted as the first child. 3e9 does not fit and gives INT_MIN, which the
  // callers' warnings then print as the index.
  if (truncated < static_cast<double>(INT_MIN) || truncated > static_cast<double>(INT_MAX)) return INT_MIN;
  return static_cast<int>(truncated);
}

// The child's own node, evaluated in the context of the call that was given it.
AbstractNode *evaluateChild(const EvalContext *call, size_t index) { return call->child(index)->evaluate(call); }

// Returns the chosen child's own node without a group around it. The index stays 0 when there is
// no argument or the argument is not a number, so child() and child("x") both pick the first
// child. Null means that no node was made: the index was refused, or no module call encloses this
// one.
AbstractNode *instantiateChild(const EvalContext *evalctx)
{
  printDeprecationOnce("DEPRECATED: child() will be removed in future releases. Use children() instead.");
  int index = 0;
  if (evalctx->argumentCount() > 0) {
    double number;
    if (evalctx->argumentValue(0).getDouble(number)) {
      index = indexFromNumber(number);
      if (index < 0) {
        printMessage(str(boost::format("WARNING: Negative child index (%d) not allowed") % index));
        return nullptr;
      }
    }
  }
  const EvalContext *call = enclosingModuleCall(evalctx);
  if (!call) return nullptr;
  const size_t count = call->childCount();
  // Negative indexes have already returned, so the cast to size_t cannot wrap around.
  if (static_cast<size_t>(index) < count) return evaluateChild(call, index);
  printMessage(str(boost::format("WARNING: Child index (%d) out of bounds (%d children)") % index % count));
  return nullptr;
}

void printBadChildrenParameter(const ScriptValue &value)
{
  printMessage(str(boost::format("WARNING: Bad parameter type (%s) for children, only accept: empty, number, "
                                 "vector, range.") %
                   value.toString()));
}

// Selects among the children given to the enclosing module call. A number returns that child's
// node directly, while an empty argument list, a vector or a range collects the nodes in a new
// group. The result is null outside a module call, for a refused single index, for a range that is
// too long and for an argument of another type.
AbstractNode *instantiateChildren(const ModuleInstantiation *inst, const EvalContext *evalctx)
{
  const EvalContext *call = enclosingModuleCall(evalctx);
  if (!call) return nullptr;

  if (evalctx->argumentCount() == 0) {
    AbstractNode *node = new AbstractNode(inst);
    for (size_t i = 0; i < call->childCount(); ++i) {
      // Children that produce no node are left out, so the list never holds a null pointer.
      if (AbstractNode *child = evaluateChild(call, i)) node->children.push_back(child);
    }
    return node;
  }

  const ScriptValue value = evalctx->argumentValue(0);
  switch (value.type()) {
  case ScriptValue::Kind::Number: return childByIndex(value, call);
  case ScriptValue::Kind::Vector: {
    AbstractNode *node = new AbstractNode(inst);
    for (const ScriptValue &element : value.toVector()) {
      // Each element is evaluated separately, in vector order and with repeats: [2, 0, 0] builds
      // child 2 once and child 0 twice, as separate nodes that the group can own. A bad element
      // only prints its warning, and the rest still go in.
      if (AbstractNode *child = childByIndex(element, call)) node->children.push_back(child);
    }
    return node;
  }
  case ScriptValue::Kind::Range: {
    const ValueRange range = value.toRange();
    const uint32_t steps = range.stepCount();
    // Checked before the group exists, so the early return leaves nothing to delete. 9999 steps
    // are still accepted.
    if (steps >= 10000) {
      printMessage(str(boost::format("WARNING: Bad range parameter for children: too many elements (%lu).") % steps));
      return nullptr;
    }
    AbstractNode *node = new AbstractNode(inst);
    for (auto it = range.beginIterator(); it != range.endIterator(); ++it) {
      if (AbstractNode *child = childByIndex(ScriptValue(*it), call)) node->children.push_back(child);
    }
    return node;
  }
  default: printBadChildrenParameter(value); return nullptr;
  }
}

// Joins the arguments in call order into one message, with the name in front of those that have
// one: echo("a", x = true) prints ECHO: "a", x = true.
void printEcho(const EvalContext *evalctx)
{
  std::string text = "ECHO: ";
  for (size_t i = 0; i < evalctx->argumentCount(); ++i) {
    if (i > 0) text += ", ";
    const std::string name = evalctx->argumentName(i);
    if (!name.empty()) text += name + " = ";
    const ScriptValue value = evalctx->argumentValue(i);
    // A string argument is quoted but not escaped; strings inside vectors are both.
    if (value.type() == ScriptValue::Kind::String) text += "\"" + value.toString() + "\"";
    else text += value.toString();
  }
  printMessage(text);
}

// Runs the body in a context layered over the call's own, in which the named arguments are
// variables. Arguments without a name are skipped and not evaluated. The context is local, so the
// body has to be instantiated before this function returns.
void instantiateAssign(AbstractNode *node, const ModuleInstantiation *inst, const EvalContext *evalctx)
{
  Context assigned(evalctx);
  for (size_t i = 0; i < evalctx->argumentCount(); ++i) {
    const std::string name = evalctx->argumentName(i);
    // Evaluated where assign was called, so one argument does not see another.
    if (!name.empty()) assigned.define_variable(name, evalctx->argumentValue(i));
  }
  NodeFactory::instance().appendChildren(node, inst->instantiateBody(&assigned));
}

// Instantiates just one of the two branches into node. A call without arguments counts as false
// and goes to the else branch.
void instantiateIf(AbstractNode *node, const ModuleInstantiation *inst, const EvalContext *evalctx)
{
  if (evalctx->argumentCount() > 0 && evalctx->argumentValue(0).toBool()) {
    NodeFactory::instance().appendChildren(node, inst->instantiateBody(evalctx));
    return;
  }
  // The parser makes every if statement an if-else call; the else branch may be empty.
  if (const auto *ifElse = dynamic_cast<const IfElseModuleInstantiation *>(inst)) {
    NodeFactory::instance().appendChildren(node, ifElse->instantiateOtherwise(evalctx));
  }
}
} // namespace

ControlModule::~ControlModule() = default;

// Climbs from the parent of ctx, not from ctx itself, to the nearest module context and returns
// the call that module was given. The first one found ends the search, so inside nested modules
// the innermost call supplies the children. A null ctx, or a chain without a module context, gives
// null, which callers must test for.
const EvalContext *enclosingModuleCall(const Context *ctx)
{
  for (const Context *c = ctx ? ctx->parent : nullptr; c; c = c->parent) {
    if (const auto *module = dynamic_cast<const ModuleContext *>(c)) return module->evalContext;
  }
  return nullptr;
}

// Returns the node of one child of call, or null after a warning when the index is not a number,
// is negative or is past the last child. The call must not be null, as it is used unchecked. With
// 3 children, 2.9 selects the last one and 3 is out of bounds.
AbstractNode *childByIndex(const ScriptValue &index, const EvalContext *call)
{
  double number;
  if (!index.getDouble(number)) {
    printBadChildrenParameter(index);
    return nullptr;
  }
  const int n = indexFromNumber(number);
  if (n < 0) {
    printMessage(str(boost::format("WARNING: Negative children index (%d) not allowed") % n));
    return nullptr;
  }
  const size_t count = call->childCount();
  if (static_cast<size_t>(n) < count) return evaluateChild(call, n);
  printMessage(str(boost::format("WARNING: Children index (%d) out of bounds (%d children)") % n % count));
  return nullptr;
}

// Handles one loop argument per recursion level and instantiates the body once every argument has
// a value. For i = [0, 1] and j = [5, 6] the body runs with (0,5), (0,6), (1,5) and (1,6), the
// last argument changing fastest. All results go straight into the one node, with no group per
// iteration, so intersection_for intersects the separate body nodes.
void instantiateForLoop(AbstractNode *node, const ModuleInstantiation *inst, unsigned depth, const Context *ctx,
                        const EvalContext *evalctx)
{
  const size_t count = evalctx->argumentCount();
  if (depth < count) {
    const std::string name = evalctx->argumentName(depth);
    // Evaluated in ctx: a later argument sees the loop variables of the earlier ones.
    const ScriptValue value = evalctx->argumentValue(depth, ctx);
    Context loop(ctx);
    switch (value.type()) {
    case ScriptValue::Kind::Range: {
      const ValueRange range = value.toRange();
      const uint32_t steps = range.stepCount();
      if (steps >= 10000) {
        printMessage(
            str(boost::format("WARNING: Bad range parameter in for statement: too many elements (%lu).") % steps));
        // Leaves without recursing, so the body does not run for this value; when an outer
        // argument is looping, the warning comes again on each of its rounds.
        break;
      }
      for (auto it = range.beginIterator(); it != range.endIterator(); ++it) {
        // One context serves all rounds of this level. The variable is set anew before the
        // recursion, which finishes its part of the tree before the next round changes it.
        loop.define_variable(name, ScriptValue(*it));
        instantiateForLoop(node, inst, depth + 1, &loop, evalctx);
      }
      break;
    }
    case ScriptValue::Kind::Vector:
      for (const ScriptValue &element : value.toVector()) {
        loop.define_variable(name, element);
        instantiateForLoop(node, inst, depth + 1, &loop, evalctx);
      }
      break;
    // An undefined value means no iterations, unlike other single values, which give one.
    case ScriptValue::Kind::Undefined: break;
    default:
      // A single value, a string included, is one iteration.
      loop.define_variable(name, value);
      instantiateForLoop(node, inst, depth + 1, &loop, evalctx);
      break;
    }
    return;
  }
  // Depth 0 here means a call without arguments, which makes no children. Otherwise ctx is the
  // innermost loop context, through whose parents the body sees every loop variable.
  if (depth > 0) NodeFactory::instance().appendChildren(node, inst->instantiateBody(ctx));
}

// Works from evalctx alone and leaves the first context unused. child and children return early
// because they choose their own node and may return null; the other keywords always return a node,
// even one with no children.
AbstractNode *ControlModule::instantiate(const Context *, const ModuleInstantiation *inst,
                                         const EvalContext *evalctx) const
{
  switch (type) {
  case ControlType::Child: return instantiateChild(evalctx);
  case ControlType::Children: return instantiateChildren(inst, evalctx);
  default: break;
  }

  // Made before any child, so it takes the lower node index.
  AbstractNode *node =
      type == ControlType::IntersectionFor ? new AbstractIntersectionNode(inst) : new AbstractNode(inst);
  switch (type) {
  case ControlType::Echo:
    // The children of echo are never instantiated.
    printEcho(evalctx);
    break;
  case ControlType::Assign: instantiateAssign(node, inst, evalctx); break;
  case ControlType::For:
  // The call's context is passed twice: as the scope in which the first argument is evaluated, and
  // as the source of the arguments at every depth.
  case ControlType::IntersectionFor: instantiateForLoop(node, inst, 0, evalctx, evalctx); break;
  case ControlType::If: instantiateIf(node, inst, evalctx); break;
  default: break;
  }
  return node;
}

// Creates one object per keyword, differing only in its type, and hands each to the registry,
// which owns it. Statements such as if and for are thus found by name like other modules.
void addBuiltinControlModules()
{
  BuiltinRegistry::registerModule("child", new ControlModule(ControlType::Child));
  BuiltinRegistry::registerModule("children", new ControlModule(ControlType::Children));
  BuiltinRegistry::registerModule("echo", new ControlModule(ControlType::Echo));
  BuiltinRegistry::registerModule("assign", new ControlModule(ControlType::Assign));
  BuiltinRegistry::registerModule("for", new ControlModule(ControlType::For));
  BuiltinRegistry::registerModule("intersection_for", new ControlModule(ControlType::IntersectionFor));
  BuiltinRegistry::registerModule("if", new ControlModule(ControlType::If));
}
