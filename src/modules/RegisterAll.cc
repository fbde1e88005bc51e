// The filling of the builtin registry. It lives with the geometry modules because it
// calls the registration routine of every builtin family, and this is the lowest layer
// from which all of them are visible.
#include "BuiltinRegistry.h"

#include "AbstractModule.h"
#include "BuiltinFunctions.h"
#include "BuiltinModules.h"
#include "ControlModule.h"
#include "DxfDimFunctions.h"

void BuiltinRegistry::registerAll()
{
  addBuiltinFunctions();
  addBuiltinDxfFunctions();
  registerModule("group", new AbstractModule());
  addBuiltinCsgModules();
  addBuiltinTransformModules();
  addBuiltinColorModule();
  addBuiltinPrimitiveModules();
  addBuiltinSurfaceModule();
  addBuiltinControlModules();
  addBuiltinRenderModule();
  addBuiltinImportModules();
  // Step 12, addBuiltinProjectionModule: "projection".
  addBuiltinCgaladvModules();
  // Step 14, addBuiltinOffsetModule: "offset".
  // Step 15, addBuiltinLinearExtrudeModules: "dxf_linear_extrude", "linear_extrude".
  // Step 16, addBuiltinRotateExtrudeModules: "dxf_rotate_extrude", "rotate_extrude".
  // Step 17, addBuiltinTextModule: "text", guarded by the feature "text".

  addDeprecations();
}
