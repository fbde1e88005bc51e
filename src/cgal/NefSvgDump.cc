// The SVG debug dump of a Nef polyhedron: volume by volume, shell by shell, every
// halffacet's cycles drawn through the oblique projection.
#include "NefSvgDump.h"

#include "NumberFormat.h"
#include "svg.h"

#include <algorithm>
#include <sstream>

namespace {
std::string number(const CGAL_FT &value) { return formatGeneralNumber(CGALUtils::toDouble(value)); }
} // namespace

// Works in exact numbers and rounds to double only for the returned point. Dividing all offsets
// from the centre by the one largest extent keeps the proportions and puts points of the box
// between -0.5 and 0.5. For a box from 0 to 10 on each axis, (10, 5, 5) gives q = (0.5, 0, 0), so
// x is about 0.81 of the width and y is half the height.
CGAL_Point_2 svgProject3(const CGAL_Point_3 &p, const CGAL_Iso_cuboid_3 &box)
{
  using Q = CGAL_FT;
  const Q width(svgCanvasWidth);
  const Q height(svgCanvasHeight);
  Q extent[3], centre[3], q[3];
  for (int i = 0; i < 3; ++i) {
    extent[i] = box.max_coord(i) - box.min_coord(i);
    centre[i] = box.min_coord(i) + extent[i] / 2;
  }
  Q d = std::max({extent[0], extent[1], extent[2]});
  // A box of one point has no scale; dividing by zero would end the process.
  if (d == 0) d = 1;
  for (int i = 0; i < 3; ++i) q[i] = (p.cartesian(i) - centre[i]) / d;
  const Q golden(1.618);
  const Q oblique(3.2);
  const Q x = width / 2 + q[0] * width / golden + q[1] * height / oblique;
  // SVG's y axis points down, so z is subtracted to put higher points higher. Depth q[1] shifts a
  // point right and up by equal amounts.
  const Q y = height / 2 - q[2] * height / golden - q[1] * height / oblique;
  return CGAL_Point_2(CGALUtils::toDouble(x), CGALUtils::toDouble(y));
}

void NefSvgShellVisitor::visit(CGAL_Nef_polyhedron3::Halffacet_const_handle facet)
{
  using Nef = CGAL_Nef_polyhedron3;
  // The set is searched by address, so an entry counts only if it points at a halffacet of the
  // very polyhedron being drawn, not of a copy.
  const bool marked = facet->mark() && !unmarked.count(&*facet);
  out << "  <!-- Halffacet visit. Mark: " << (marked ? 1 : 0) << " -->\n";
  const char *const colour = marked ? "gold" : "green";
  int cycle = 0;
  for (auto c = facet->facet_cycles_begin(); c != facet->facet_cycles_end(); ++c, ++cycle) {
    out << "   <!-- Halffacet cycle begin: -->\n";
    out << (cycle == 0 ? "    <!-- Body contour:--> \n" : "    <!-- Hole contour:--> \n");
    if (c.is_shalfedge()) {
      Nef::SHalfedge_const_handle first = c;
      Nef::SHalfedge_around_facet_const_circulator h(first), end(h);
      // h and end start out equal, so a plain loop would stop at once; the macro compares them
      // only after advancing.
      CGAL_For_all(h, end)
      {
        // h->source() is itself a halfedge of the polyhedron: its source is the vertex s, and its
        // twin's source is the far end t.
        const CGAL_Point_3 &s = h->source()->source()->point();
        const CGAL_Point_3 &t = h->source()->twin()->source()->point();
        out << "     <!-- " << number(s.x()) << "," << number(s.y()) << "," << number(s.z()) << " -->\n";
        const CGAL_Point_2 a = svgProject3(s, box);
        const CGAL_Point_2 b = svgProject3(t, box);
        out << "     <line "
            << "x1='" << number(a.x()) << "' "
            << "y1='" << number(a.y()) << "' "
            << "x2='" << number(b.x()) << "' "
            << "y2='" << number(b.y()) << "' "
            << " stroke='" << colour << "'" << (marked ? " />\n" : " stroke-dasharray='4 4' />\n");
      }
    }
    out << "   <!-- Halffacet cycle end -->\n";
  }
  out << "  <!-- Halffacet visit end -->\n";
}

std::string nefPolyhedron3ToSvg(const CGAL_Nef_polyhedron3 &N, const std::set<const void *> &unmarked)
{
  std::ostringstream out;
  out << "<!--CGAL_Nef_polyhedron3 dump begin-->\n";
  out << svgHeader(svgCanvasWidth, svgCanvasHeight) << "\n"
      << svgBorder() << "\n"
      << svgStyle("0.05") << "\n"
      << svgAxes() << "\n";
  const CGAL_Iso_cuboid_3 box = CGALUtils::boundingBox(N);
  for (auto volume = N.volumes_begin(); volume != N.volumes_end(); ++volume) {
    out << " <!--Volume begin-->\n";
    out << "  <!--Mark: " << (volume->mark() ? 1 : 0) << "-->\n";
    for (auto shell = volume->shells_begin(); shell != volume->shells_end(); ++shell) {
      out << "  <!--Shell begin-->\n";
      NefSvgShellVisitor visitor(out, box, unmarked);
      // A facet between two volumes is drawn twice, since each of its two halffacets belongs to a
      // shell of a different volume.
      N.visit_shell_objects(CGAL_Nef_polyhedron3::SFace_const_handle(shell), visitor);
      out << "  <!--Shell end-->\n";
    }
    out << " <!--Volume end-->\n";
  }
  out << "<!--CGAL_Nef_polyhedron3 dump end-->\n"
      << "</svg>";
  std::string text = out.str();
  // Turns the single quotes around the attributes above into double ones, throughout the text.
  std::replace(text.begin(), text.end(), '\'', '"');
  return text;
}
