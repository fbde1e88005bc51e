// Writing an evaluated result to a file: the mesh writers (STL, OFF, AMF) for 3D
// results and the dispatch that also routes 2D results to the drawing writers (DXF,
// SVG, in DrawingExport.h). The driver calls writeGeometryFile after its dimension
// check; a false result means the file was not written as asked, and the run fails.
#pragma once

#include <ostream>

class CGAL_Nef_polyhedron;
class Geometry;
class OutputFile;
class PolySet;

enum class ExportFormat { STL = 0, OFF = 1, AMF = 2, DXF = 3, SVG = 4 };

// Opens the output and writes the geometry. False after the output's open or write
// failure report (a full disk), or when the writer could not convert the geometry; the
// target is then left as it was.
bool writeGeometryFile(const Geometry *geometry, ExportFormat format, OutputFile &output);

// The writer chosen by the geometry's class and the format; false for a pairing the
// driver's dimension check excludes, or when the writer failed.
bool writeGeometry(const Geometry *geometry, std::ostream &output, ExportFormat format);

// Each returns false when it wrote nothing or not everything, after its message.
bool writeStlFromNef(const CGAL_Nef_polyhedron &nef, std::ostream &output);
bool writeStlFromPolySet(const PolySet &ps, std::ostream &output);
bool writeOff(const CGAL_Nef_polyhedron &nef, std::ostream &output);
bool writeOffFromPolySet(const PolySet &ps, std::ostream &output);
bool writeAmf(const CGAL_Nef_polyhedron &nef, std::ostream &output);
bool writeAmfFromPolySet(const PolySet &ps, std::ostream &output);
