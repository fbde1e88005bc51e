// The registry's filling as this test program has it. The real registerAll lives with
// the geometry modules, a library this program must not link: the visitor tests define
// stand-ins under the names of that library's node classes. So here it runs the steps
// of the node tree's own families, in their places, and leaves the geometry families
// out; the modules' tests check the real one.
#include "BuiltinRegistry.h"

#include "AbstractModule.h"
#include "BuiltinFunctions.h"
#include "ControlModule.h"

void BuiltinRegistry::registerAll()
{
  addBuiltinFunctions();
  registerModule("group", new AbstractModule());
  addBuiltinControlModules();
  addDeprecations();
}
