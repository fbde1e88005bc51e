// Instantiation and registration of the colour module. Its warnings go out at once,
// not into the capture of a library being compiled.
#include "ColorModule.h"

#include "BuiltinModules.h"
#include "BuiltinRegistry.h"
#include "ColorNames.h"
#include "ColorNode.h"
#include "Context.h"
#include "EvalContext.h"
#include "Messages.h"
#include "ModuleArguments.h"
#include "ModuleInstantiation.h"
#include "NodeFactory.h"
#include "NumberFormat.h"
#include "ScriptValue.h"

#include <boost/format.hpp>

// Builds a ColorNode from a call's "c" and "alpha" arguments. The type of "c" picks the path: a
// vector is read component by component, a string is looked up as a name, and anything else leaves
// the node's initial colour. Alpha is applied after either path, and the body's children are
// attached last.
const char *const colorNamesPage = "https://www.w3.org/TR/css-color-3/#svg-color";

namespace {
// Only A to Z change, whatever the process locale.
std::string lowerCase(std::string text)
{
  for (char &c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

void readComponents(const ScriptValue::List &components, Rgba &color)
{
  for (size_t i = 0; i < 4; ++i) {
    if (i >= components.size()) {
      color[i] = 1.0f;
      continue;
    }
    color[i] = static_cast<float>(components[i].toDouble());
    if (color[i] > 1.0f) {
      outputMessage(
          str(boost::format("WARNING: color() expects numbers between 0.0 and 1.0. Value of %s is too large.") %
              formatFixedNumber(static_cast<double>(color[i]), 1)));
    }
  }
}

void readName(const std::string &text, Rgba &color)
{
  // The table's keys are lower case, so "Red" has to become "red" before the search. The warning
  // shows this lowered form too.
  const std::string name = lowerCase(text);
  if (findColorName(name, color)) return;
  outputMessage(str(boost::format("WARNING: Color name \"%s\" unknown. Please see") % name));
  outputMessage(std::string("WARNING: ") + colorNamesPage);
}
} // namespace

ColorModule::~ColorModule() = default;

AbstractNode *ColorModule::instantiate(const Context *ctx, const ModuleInstantiation *inst,
                                       const EvalContext *evalctx) const
{
  auto *node = new ColorNode(inst);
  const AssignmentList parameters = parameterList({"c", "alpha"});
  // Stays live while the children are made, so the call's own "$" arguments reach them.
  Context c(ctx);
  c.bind_parameters(parameters, evalctx);

  const ScriptValue given = c.lookup_variable("c");
  if (given.type() == ScriptValue::Kind::Vector) readComponents(given.toVector(), node->color);
  else if (given.type() == ScriptValue::Kind::String) readName(given.toString(), node->color);

  double alpha;
  if (c.lookup_variable("alpha").getDouble(alpha)) node->color[3] = static_cast<float>(alpha);

  NodeFactory::instance().appendChildren(node, inst->instantiateBody(evalctx));
  return node;
}

void addBuiltinColorModule() { BuiltinRegistry::registerModule("color", new ColorModule()); }
