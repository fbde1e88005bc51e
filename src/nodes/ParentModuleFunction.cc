// Builtin parent_module. Index 0 names the innermost module being instantiated, 1 the
// module whose body called it, and so on; indices off the stack are reported.
#include "ParentModuleFunction.h"

#include "BuiltinArguments.h"
#include "EvalContext.h"
#include "Messages.h"
#include "Module.h"

#include <boost/format.hpp>

ScriptValue builtinParentModule(const Context *, const EvalContext *evalctx)
{
  const size_t count = evalctx->argumentCount();
  int n = 1;
  if (count == 1) {
    double x;
    if (!numberArgument(evalctx, 0, x)) return ScriptValue();
    n = truncateToInt32(x);
  }
  else if (count > 1) {
    return ScriptValue();
  }

  if (n < 0) {
    printMessage(str(boost::format("WARNING: Negative parent module index (%d) not allowed") % n));
    return ScriptValue();
  }
  const std::deque<std::string> &stack = Module::callStack;
  if (static_cast<size_t>(n) < stack.size()) return ScriptValue(stack[stack.size() - 1 - n]);
  printMessage(
      str(boost::format("WARNING: Parent module index (%d) greater than the number of modules on the stack") % n));
  return ScriptValue();
}
