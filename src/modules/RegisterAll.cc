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
  // Step 12, addBuiltinProjectionModule: "projection".
  addBuiltinCgaladvModules();
  // Step 14, addBuiltinOffsetModule: "offset".
  // Step 15, addBuiltinLinearExtrudeModules: "dxf_linear_extrude", "linear_extrude".
  // Step 16, addBuiltinRotateExtrudeModules: "dxf_rotate_extrude", "rotate_extrude".
  addBuiltinTextModule();

  addDeprecations();
}
