// OFF files through CGAL's reader: a cube of quads, files the reader refuses, headers in
// the spellings the reader takes, and headers whose counts the reader's arithmetic or the
// file cannot hold.
#include "OffImport.h"

#include "PolySet.h"
#include "ScratchFolder.h"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {
struct Case
{
  const char *what;
  std::string text;
  size_t polygons;
};

size_t importedPolygons(const std::string &text)
{
  const ScratchFolder scratch;
  PolySet ps(3);
  importOffFile(scratch.write("f.off", text), ps);
  return ps.polygons.size();
}

const std::string cubeCorners = "0 0 0\n2 0 0\n2 2 0\n0 2 0\n0 0 2\n2 0 2\n2 2 2\n0 2 2\n";
const std::string cubeFacets = "4 0 3 2 1\n4 4 5 6 7\n4 0 1 5 4\n4 2 3 7 6\n4 0 4 7 3\n4 1 2 6 5\n";

std::string textCube(const std::string &counts) { return "OFF\n" + counts + "\n" + cubeCorners + cubeFacets; }

void appendBigEndian(std::string &s, uint32_t v)
{
  for (int shift = 24; shift >= 0; shift -= 8) s += char((v >> shift) & 0xff);
}

// The same cube in CGAL's binary form: big-endian counts, corners as floats, each facet
// its size, its indices and a colour count of 0.
std::string binaryCube(int32_t edges)
{
  std::string s = "OFF BINARY\n";
  for (int32_t count : {8, 6, edges}) appendBigEndian(s, uint32_t(count));
  const float corners[8][3] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}, {0, 0, 2}, {2, 0, 2}, {2, 2, 2}, {0, 2, 2}};
  for (const auto &corner : corners) {
    for (float c : corner) {
      uint32_t bits;
      std::memcpy(&bits, &c, 4);
      appendBigEndian(s, bits);
    }
  }
  const uint32_t facets[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 4, 7, 3}, {1, 2, 6, 5}};
  for (const auto &facet : facets) {
    appendBigEndian(s, 4);
    for (uint32_t i : facet) appendBigEndian(s, i);
    appendBigEndian(s, 0);
  }
  return s;
}

TEST(OffImport, AcceptedAndRefusedFiles)
{
  const Case cases[] = {
      {"a cube of quads", textCube("8 6 0"), 6},
      {"comments", "OFF\n# a tetrahedron\n4 4 0\n0 0 0\n1 0 0\n0 1 0\n0 0 1\n3 0 2 1\n3 0 1 3\n3 0 3 2\n3 1 2 3\n", 4},
      {"a facet of two vertices", "OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n2 0 1\n", 0},
      {"an index out of range", "OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 7\n", 0},
      {"not OFF", "solid x\n", 0},
      {"counts far beyond the file", "OFF\n2000000000 2000000000 0\n0 0 0\n", 0},
      {"a NaN coordinate", "OFF\n3 1 0\nnan 0 0\n1 0 0\n0 1 0\n3 0 1 2\n", 0},
      {"an infinite coordinate", "OFF\n3 1 0\n0 inf 0\n1 0 0\n0 1 0\n3 0 1 2\n", 0},
      {"fewer vertices than counted", "OFF\n5 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n", 0},
  };
  for (const Case &c : cases) EXPECT_EQ(importedPolygons(c.text), c.polygons) << c.what;
}

// The reader doubles the edge count, which the format ignores, in an int: from 2^30 on,
// and below -2^30, that overflows, so such a header is refused before the reader sees
// it; up to there the reader replaces the count by its own estimate and reads the file.
TEST(OffImport, EdgeCountsWhoseDoubleOverflows)
{
  const Case cases[] = {
      {"2^30 - 1", textCube("8 6 1073741823"), 6},
      {"2^30", textCube("8 6 1073741824"), 0},
      {"2^31 - 1", textCube("8 6 2147483647"), 0},
      {"-2^30", textCube("8 6 -1073741824"), 6},
      {"-2^30 - 1", textCube("8 6 -1073741825"), 0},
      {"beyond an int, which the reader refuses itself", textCube("8 6 99999999999"), 0},
      {"binary, 12", binaryCube(12), 6},
      {"binary, 2^30", binaryCube(1073741824), 0},
      {"binary, -2^31", binaryCube(INT32_MIN), 0},
  };
  for (const Case &c : cases) EXPECT_EQ(importedPolygons(c.text), c.polygons) << c.what;
}

// The header is read ahead of the reader to look at its counts; every spelling the
// reader takes must get through, and the counts must be taken from where it takes them.
TEST(OffImport, HeaderSpellingsTheReaderTakes)
{
  const Case cases[] = {
      {"comments and blank lines before the keyword and after it",
       "# made by hand\n\n# a cube\nOFF\n# counts follow\n\n8 6\n0\n" + cubeCorners + cubeFacets, 6},
      {"a comment between the counts, which the reader does not take",
       "OFF\n8 6\n# edges\n0\n" + cubeCorners + cubeFacets, 0},
      {"the counts on the keyword's line", "OFF 8 6 0\n" + cubeCorners + cubeFacets, 6},
      {"no edge count: the first corner's first number is taken for it", "OFF\n8 6\n" + cubeCorners + cubeFacets, 0},
      {"colours", "COFF\n8 6 0\n" + cubeCorners + cubeFacets, 6},
      {"normals",
       "NOFF\n8 6 0\n0 0 0 0 0 1\n2 0 0 0 0 1\n2 2 0 0 0 1\n0 2 0 0 0 1\n"
       "0 0 2 0 0 1\n2 0 2 0 0 1\n2 2 2 0 0 1\n0 2 2 0 0 1\n" +
           cubeFacets,
       6},
      {"homogeneous corners",
       "4OFF\n8 6 0\n0 0 0 1\n2 0 0 1\n2 2 0 1\n0 2 0 1\n0 0 2 1\n2 0 2 1\n2 2 2 1\n0 2 2 1\n" + cubeFacets, 6},
      {"a dimension before the counts", "nOFF\n3\n8 6 0\n" + cubeCorners + cubeFacets, 6},
      {"a negative vertex count after the dimension", "nOFF\n3 -8 6 0\n" + cubeCorners + cubeFacets, 0},
      {"a negative facet count", "OFF\n8 -6 0\n" + cubeCorners + cubeFacets, 0},
      {"a lower-case keyword", "off\n8 6 0\n" + cubeCorners + cubeFacets, 0},
      {"a keyword and nothing else", "OFF", 0},
      // Six bytes a vertex and eight a facet, separator included: a triangle packed as
      // tightly as the reader allows, its first corner on the counts' line and no final
      // line break, is just what its counts need.
      {"a triangle packed tightly", "OFF\n3 1 0 0 0 0\n1 0 0\n0 1 0\n3 0 1 2", 1},
  };
  for (const Case &c : cases) EXPECT_EQ(importedPolygons(c.text), c.polygons) << c.what;
}

TEST(OffImport, QuadsKeepTheirVertices)
{
  const ScratchFolder scratch;
  PolySet ps(3);
  importOffFile(scratch.write("f.off", textCube("8 6 0")), ps);
  ASSERT_EQ(ps.polygons.size(), 6u);
  for (const auto &p : ps.polygons) {
    EXPECT_EQ(p.size(), 4u);
    for (const Vec3 &v : p) EXPECT_TRUE((v.array() == 0 || v.array() == 2).all());
  }
}
} // namespace
