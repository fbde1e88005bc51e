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
