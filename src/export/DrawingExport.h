// The writers of 2D results as drawings: DXF (one LINE entity per outline edge) and SVG
// (one path holding every outline). Each outline is written as stored, vertex by vertex;
// whether it is a hole is not written. They write to a stream the caller opened.
#pragma once

#include <ostream>

class Polygon2d;

void writeDxf(const Polygon2d &polygon, std::ostream &output);
void writeSvg(const Polygon2d &polygon, std::ostream &output);
