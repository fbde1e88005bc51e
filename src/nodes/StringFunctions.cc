// Builtin len and str. String lengths count UTF-8 characters, not bytes.
#include "StringFunctions.h"

#include "EvalContext.h"
#include "Utf8.h"

#include <boost/variant/get.hpp>

// Both functions evaluate their arguments through the context; len yields undef for a wrong
// argument count or an unsuitable type, while str takes any number of values.
ScriptValue builtinLen(const Context *, const EvalContext *evalctx)
{
  if (evalctx->argumentCount() != 1) return ScriptValue();
  const ScriptValue value = evalctx->argumentValue(0);
  switch (value.type()) {
  case ScriptValue::Kind::Vector: return ScriptValue(static_cast<double>(value.toVector().size()));
  case ScriptValue::Kind::String:
    // The case label guarantees that the variant holds a string; "é" is two bytes but counts as 1.
    return ScriptValue(static_cast<double>(utf8Length(boost::get<std::string>(value.variant()))));
  default: return ScriptValue();
  }
}

ScriptValue builtinStr(const Context *, const EvalContext *evalctx)
{
  // Stays empty without arguments, so the result is then an empty string, not undef.
  std::string text;
  const size_t count = evalctx->argumentCount();
  for (size_t i = 0; i < count; ++i) text += evalctx->argumentValue(i).toString();
  return ScriptValue(std::move(text));
}
