// The registration routines of the geometry module families. BuiltinRegistry::registerAll
// calls each once, in its fixed order; every routine hands new module objects to
// BuiltinRegistry::registerModule, which owns them from then on.
#pragma once

// "union", "difference", "intersection".
void addBuiltinCsgModules();
// "scale", "rotate", "mirror", "translate", "multmatrix".
void addBuiltinTransformModules();
// "color".
void addBuiltinColorModule();
// "cube", "sphere", "cylinder", "polyhedron", "square", "circle", "polygon".
void addBuiltinPrimitiveModules();
// "surface".
void addBuiltinSurfaceModule();
// "render".
void addBuiltinRenderModule();
// "import_stl", "import_off", "import_dxf", "import".
void addBuiltinImportModules();
// "minkowski", "glide", "subdiv", "hull", "resize".
void addBuiltinCgaladvModules();
// "projection".
void addBuiltinProjectionModule();
// "offset".
void addBuiltinOffsetModule();
// "dxf_linear_extrude", "linear_extrude".
void addBuiltinLinearExtrudeModules();
// "dxf_rotate_extrude", "rotate_extrude".
void addBuiltinRotateExtrudeModules();
// "text", guarded by the feature "text"; also connects the font cache to the file
// modules and the build report.
void addBuiltinTextModule();
