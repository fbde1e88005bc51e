// Builtin version and version_num. The version is the release date 2014.07.22.
#include "VersionFunctions.h"

#include "EvalContext.h"

namespace {
ScriptValue versionVector()
{
  return ScriptValue(ScriptValue::List{ScriptValue(2014), ScriptValue(7), ScriptValue(22)});
}
} // namespace

ScriptValue builtinVersion(const Context *, const EvalContext *)
{
  // Arguments are ignored and never evaluated.
  return versionVector();
}

ScriptValue builtinVersionNum(const Context *, const EvalContext *evalctx)
{
  const ScriptValue version = evalctx->argumentCount() == 0 ? versionVector() : evalctx->argumentValue(0);
  double year, month, day;
  // Two numbers mean day 0.
  if (!version.getVec3(year, month, day, 0)) return ScriptValue();
  return ScriptValue(year * 10000 + month * 100 + day);
}
