// Registration of the thirty builtin functions; their bodies live in the files of
// their families.
#include "BuiltinFunctions.h"

#include "BuiltinFunction.h"
#include "BuiltinRegistry.h"
#include "LookupFunction.h"
#include "MinMaxFunctions.h"
#include "NumberFunctions.h"
#include "ParentModuleFunction.h"
#include "RandomFunctions.h"
#include "SearchFunction.h"
#include "StringFunctions.h"
#include "TrigFunctions.h"
#include "VectorFunctions.h"
#include "VersionFunctions.h"

// Walks one table of script names and callbacks, wraps each callback in its own BuiltinFunction
// and gives that object to the registry, which owns it from then on. The first registration
// creates the registry if nothing has done so yet, so no setup call has to come before this one.
// Names must stay unique, because registering a name twice puts the later function in the place of
// the earlier.
void addBuiltinFunctions()
{
  struct Entry
  {
    const char *name;
    BuiltinFunctionCallback callback;
  };
  static const Entry entries[] = {
      {"abs", builtinAbs},       {"sign", builtinSign},       {"rands", builtinRands},
      {"min", builtinMin},       {"max", builtinMax},         {"sin", builtinSin},
      {"cos", builtinCos},       {"asin", builtinAsin},       {"acos", builtinAcos},
      {"tan", builtinTan},       {"atan", builtinAtan},       {"atan2", builtinAtan2},
      {"round", builtinRound},   {"ceil", builtinCeil},       {"floor", builtinFloor},
      {"pow", builtinPow},       {"sqrt", builtinSqrt},       {"exp", builtinExp},
      {"len", builtinLen},       {"log", builtinLog},         {"ln", builtinLn},
      {"str", builtinStr},       {"concat", builtinConcat},   {"lookup", builtinLookup},
      {"search", builtinSearch}, {"version", builtinVersion}, {"version_num", builtinVersionNum},
      {"norm", builtinNorm},     {"cross", builtinCross},     {"parent_module", builtinParentModule},
  };
  // Registration follows the order of the rows, so moving a row changes the order the registry
  // sees.
  for (const Entry &entry : entries) {
    BuiltinRegistry::registerFunction(entry.name, new BuiltinFunction(entry.callback));
  }
}
