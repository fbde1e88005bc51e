// The SVG debug dump of Nef polyhedra: its fixed pieces, the frame and the markers of
// volumes, shells, facets and cycles, the oblique projection, and empty objects.
#include "CgalTestSupport.h"

#include "svg.h"

#include <algorithm>
#include <map>
#include <sstream>

namespace {

const auto *const environment = ::testing::AddGlobalTestEnvironment(new cgaltest::AbortOutsideGuards);

using cgaltest::nefOf;

std::vector<std::string> linesOf(const std::string &text)
{
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

size_t countOf(const std::string &text, const std::string &piece)
{
  size_t count = 0;
  for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++count;
  return count;
}

// The start and end points of one drawn line, as written.
struct Segment
{
  std::string x1, y1, x2, y2;
};

std::string attribute(const std::string &line, const std::string &name)
{
  const std::string key = " " + name + "=\"";
  const size_t from = line.find(key);
  if (from == std::string::npos) return "?";
  const size_t start = from + key.size();
  return line.substr(start, line.find('"', start) - start);
}

// The lines of every facet cycle, in order.
std::vector<std::vector<Segment>> cyclesOf(const std::string &dump)
{
  std::vector<std::vector<Segment>> cycles;
  for (const std::string &line : linesOf(dump)) {
    if (line == "   <!-- Halffacet cycle begin: -->") cycles.emplace_back();
    if (line.rfind("     <line ", 0) == 0) {
      cycles.back().push_back(
          {attribute(line, "x1"), attribute(line, "y1"), attribute(line, "x2"), attribute(line, "y2")});
    }
  }
  return cycles;
}

// The number of shells in each volume block, in order.
std::vector<int> shellsPerVolume(const std::string &dump)
{
  std::vector<int> shells;
  for (const std::string &line : linesOf(dump)) {
    if (line == " <!--Volume begin-->") shells.push_back(0);
    if (line == "  <!--Shell begin-->") ++shells.back();
  }
  return shells;
}

// Where the point written as the vertex comment is drawn: the start of the line after
// each such comment. Every occurrence must agree.
std::string drawnAt(const std::string &dump, const std::string &vertex)
{
  const std::vector<std::string> lines = linesOf(dump);
  std::string place;
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i] != "     <!-- " + vertex + " -->") continue;
    const std::string here = attribute(lines[i + 1], "x1") + "," + attribute(lines[i + 1], "y1");
    if (!place.empty() && place != here) return "drawn at " + place + " and at " + here;
    place = here;
  }
  return place.empty() ? "not drawn" : place;
}

const char *const expectedFrame =
    "<!--CGAL_Nef_polyhedron3 dump begin-->\n"
    "<svg width=\"480px\" height=\"480px\" xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\">\n"
    " <!-- border -->\n"
    "  <polyline points=\"0,0 480,0 480,480 0,480\" style=\"fill:none;stroke:black\" />\n"
    " <!-- /border -->\n"
    "\t<style type=\"text/css\">\n"
    "\t.halfedge_f0_b1_m0 { stroke: gold; stroke-width: 0.05px } \n"
    "\t.halfedge_f0_b1_m1 { stroke: gold; stroke-width: 0.05px } \n"
    "\t.halfedge_f0_b0_m0 { stroke: green; stroke-width: 0.05px } \n"
    "\t.halfedge_f0_b0_m1 { stroke: green; stroke-width: 0.05px } \n"
    "\t.halfedge_f1_b1_m0 { stroke: gold; stroke-width: 0.05px } \n"
    "\t.halfedge_f1_b1_m1 { stroke: gold; stroke-width: 0.05px } \n"
    "\t.halfedge_f1_b0_m0 { stroke: green; stroke-width: 0.05px } \n"
    "\t.halfedge_f1_b0_m1 { stroke: green; stroke-width: 0.05px } \n"
    "\t</style>\n"
    " <!-- axes -->\n"
    "  <polyline points=\"10,455 10,475 10,465 18,465 2,465 10,465 14,461 6,469 10,465\" "
    "style=\"fill:none;stroke:black;\" />\n"
    " <!-- /axes -->\n";

const char *const expectedEnd = "<!--CGAL_Nef_polyhedron3 dump end-->\n</svg>";

TEST(SvgPieces, TextsAsTheDrawingsUseThem)
{
  EXPECT_EQ(svgHeader(480, 100000),
            "<svg width='480px' height='100000px' xmlns='http://www.w3.org/2000/svg' version='1.1'>");
  EXPECT_EQ(svgBorder(), " <!-- border -->\n"
                         "  <polyline points='0,0 480,0 480,480 0,480' style='fill:none;stroke:black' />\n"
                         " <!-- /border -->");
  EXPECT_EQ(svgAxes(), " <!-- axes -->\n"
                       "  <polyline points='10,455 10,475 10,465 18,465 2,465 10,465 14,461 6,469 10,465'"
                       " style='fill:none;stroke:black;' />\n"
                       " <!-- /axes -->");
  EXPECT_EQ(svgLabel("a b"), "   <text fill='black' x='20' y='40' font-size='24'>a b</text>");
  // The sheet is 574 characters with its placeholder; each of the eight gets the width.
  const std::string style = svgStyle("__STROKEW__");
  EXPECT_EQ(style.size(), 574u);
  EXPECT_EQ(countOf(style, "__STROKEW__"), 8u);
  const std::string wide = svgStyle("12.5");
  EXPECT_EQ(countOf(wide, "stroke-width: 12.5px } \n"), 8u);
  EXPECT_EQ(wide.size(), 574u - 8 * (11 - 4));
}

TEST(NefSvgDump, CubeHasFrameVolumesShellsAndSolidGoldFacets)
{
  const std::string dump = nefOf(*shapes::cube(10))->dump();
  EXPECT_EQ(dump.find('\''), std::string::npos);
  EXPECT_EQ(dump.rfind(expectedFrame, 0), 0u) << dump.substr(0, 1200);
  ASSERT_GE(dump.size(), std::string(expectedEnd).size());
  EXPECT_EQ(dump.substr(dump.size() - std::string(expectedEnd).size()), expectedEnd);

  // The outer volume and the inside of the cube, one shell each.
  EXPECT_EQ(shellsPerVolume(dump), std::vector<int>({1, 1}));
  EXPECT_EQ(countOf(dump, " <!--Volume end-->\n"), 2u);
  EXPECT_EQ(countOf(dump, "  <!--Shell end-->\n"), 2u);
  EXPECT_EQ(countOf(dump, "  <!--Mark: 0-->\n"), 1u);
  EXPECT_EQ(countOf(dump, "  <!--Mark: 1-->\n"), 1u);
  // Six facets seen from both sides, each one body contour of four lines.
  EXPECT_EQ(countOf(dump, "  <!-- Halffacet visit. Mark: 1 -->\n"), 12u);
  EXPECT_EQ(countOf(dump, "  <!-- Halffacet visit end -->\n"), 12u);
  EXPECT_EQ(countOf(dump, "    <!-- Body contour:--> \n"), 12u);
  EXPECT_EQ(countOf(dump, "Hole contour"), 0u);
  EXPECT_EQ(countOf(dump, "  stroke=\"gold\" />\n"), 48u);
  EXPECT_EQ(countOf(dump, "<line "), 48u);
  EXPECT_EQ(countOf(dump, "dasharray"), 0u);
}

TEST(NefSvgDump, EachLineEndsWhereTheNextOfItsCycleStarts)
{
  const auto cycles = cyclesOf(nefOf(*shapes::box(0, 0, 0, 20, 10, 10))->dump());
  ASSERT_EQ(cycles.size(), 12u);
  for (const auto &cycle : cycles) {
    ASSERT_EQ(cycle.size(), 4u);
    std::multiset<std::pair<std::string, std::string>> starts, ends;
    for (const Segment &s : cycle) {
      EXPECT_FALSE(s.x1 == s.x2 && s.y1 == s.y2);
      starts.insert({s.x1, s.y1});
      ends.insert({s.x2, s.y2});
    }
    EXPECT_EQ(starts, ends);
  }
}

TEST(NefSvgDump, ObliqueProjectionScaledByTheLargestExtent)
{
  // Box 20 x 10 x 10: x has the largest extent; the centre is (10, 5, 5).
  const std::string slab = nefOf(*shapes::box(0, 0, 0, 20, 10, 10))->dump();
  EXPECT_EQ(drawnAt(slab, "20,10,10"), "425.831,128.334");
  EXPECT_EQ(drawnAt(slab, "0,0,0"), "54.1687,351.666");
  EXPECT_EQ(drawnAt(slab, "20,0,10"), "350.831,203.334");

  // The middle of the box's +x face: only x moves it, by half the canvas over 1.618.
  auto octahedron = std::make_shared<PolySet>(3, true);
  octahedron->beginPolygon();
  for (const Vec3 &v :
       {Vec3(1, 0, 0), Vec3(-1, 0, 0), Vec3(0, 0.5, 0), Vec3(0, -0.5, 0), Vec3(0, 0, 0.5), Vec3(0, 0, -0.5)}) {
    octahedron->addVertex(v);
  }
  EXPECT_EQ(drawnAt(nefOf(*octahedron)->dump(), "1,0,0"), "388.331,240");

  // Two cubes meeting at one corner, the centre of their box.
  auto corner = cgaltest::combine(cgaltest::Union, {shapes::cube(1), shapes::cube(1, 1, 1, 1)});
  EXPECT_EQ(drawnAt(corner->dump(), "1,1,1"), "240,240");
}

TEST(NefSvgDump, CavityGivesTwoShellsAndDashedGreenFacets)
{
  // The cube taken out is closed, so the cavity's faces are not part of the result.
  auto hollow = cgaltest::combine(cgaltest::Difference, {shapes::cube(10), shapes::cube(6, 2, 2, 2)});
  const std::string dump = hollow->dump();
  std::vector<int> shells = shellsPerVolume(dump);
  std::sort(shells.begin(), shells.end());
  EXPECT_EQ(shells, std::vector<int>({1, 1, 2}));
  EXPECT_EQ(countOf(dump, "  <!-- Halffacet visit. Mark: 1 -->\n"), 12u);
  EXPECT_EQ(countOf(dump, "  <!-- Halffacet visit. Mark: 0 -->\n"), 12u);
  EXPECT_EQ(countOf(dump, "  stroke=\"gold\" />\n"), 48u);
  EXPECT_EQ(countOf(dump, "  stroke=\"green\" stroke-dasharray=\"4 4\" />\n"), 48u);
}

TEST(NefSvgDump, EmptyObjectsDumpTheirFrameOnly)
{
  // No vertex, so the box is a single point; nothing may be divided by its size.
  const std::string expected =
      std::string(expectedFrame) + " <!--Volume begin-->\n  <!--Mark: 0-->\n" + " <!--Volume end-->\n" + expectedEnd;
  EXPECT_EQ(CGAL_Nef_polyhedron().dump(), expected);
  auto nothing = cgaltest::combine(cgaltest::Difference, {shapes::cube(10), shapes::cube(10)});
  ASSERT_FALSE(nothing->isEmpty());
  EXPECT_EQ(nothing->dump(), expected);
}

} // namespace
