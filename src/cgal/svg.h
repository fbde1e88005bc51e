// The SVG debug text of exact polyhedra: the fixed pieces of the drawing (header, border,
// axes, style sheet, label) and the whole dump of a Nef polyhedron as a wire drawing with
// comments spelling out its volumes, shells, facets and marks. Only strings are made.
// CGAL-free: the Nef type is only declared (see CGAL_Nef_polyhedron.h).
#pragma once

#include "CGAL_Nef_polyhedron.h"

#include <set>
#include <string>

// The fixed canvas of the dumps, in pixels.
constexpr int svgCanvasWidth = 480;
constexpr int svgCanvasHeight = 480;

// The opening <svg> tag of a drawing of the given size.
std::string svgHeader(int width, int height);
// A black frame around the canvas, inside its own comment markers.
std::string svgBorder();
// The small axis cross in the lower left corner.
std::string svgAxes();
// The style sheet of the eight halfedge classes, every stroke of the given width.
std::string svgStyle(const std::string &strokeWidth);
// One line of text at the top left of the canvas.
std::string svgLabel(const std::string &text);

// The whole dump, with every apostrophe turned into a double quote. The halffacets in
// `unmarked` are drawn as unmarked: a solid kept as an exact mesh carries the facet marks
// of its Booleans on its faces, not on the Nef polyhedron made from it.
std::string nefPolyhedron3ToSvg(const CGAL_Nef_polyhedron3 &N, const std::set<const void *> &unmarked = {});
