// The filling of the builtin registry. It lives with the geometry modules because it
// calls the registration routine of every builtin family, and this is the lowest layer
// from which all of them are visible.
#include "BuiltinRegistry.h"

#include "AbstractModule.h"
#include "BuiltinFunctions.h"
#include "BuiltinModules.h"
#include "ControlModule.h"

void BuiltinRegistry::registerAll()
{
  addBuiltinFunctions();
  // Step 2, addBuiltinDxfFunctions: "dxf_dim", "dxf_cross", with the DXF reader.
  registerModule("group", new AbstractModule());
  addBuiltinCsgModules();
  addBuiltinTransformModules();
  addBuiltinColorModule();
  addBuiltinPrimitiveModules();
  // Step 8, addBuiltinSurfaceModule: "surface".
  addBuiltinControlModules();
  addBuiltinRenderModule();
  // Step 11, addBuiltinImportModules: "import_stl", "import_off", "import_dxf", "import".
  addBuiltinProjectionModule();
  addBuiltinCgaladvModules();
  addBuiltinOffsetModule();
  addBuiltinLinearExtrudeModules();
  addBuiltinRotateExtrudeModules();
  // Step 17, addBuiltinTextModule: "text", guarded by the feature "text".

  addDeprecations();
}
