// The STL reader: which files are binary, text or neither, the text line rules, and the
// facets it drops instead of handing NaN or infinite coordinates on.
// The tables below are laid out by hand, row by row: no automatic layout.
// clang-format off
#include "StlImport.h"

#include "Dependencies.h"
#include "MeshChecks.h"
#include "PolySet.h"
#include "ScratchFolder.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <memory>

namespace {
// Composes STL files in memory, writes them to a scratch folder and checks the facets and messages
// that importStl() gives for them. The small byte helpers build up to binary(), while facet and
// padded() serve the text files. Most rules are rows of one table, each run with its own folder
// and message collector so that nothing carries over between cases. Two further tests cover vertex
// order and a missing file.
std::string le32(uint32_t v)
{
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[i] = char((v >> (8 * i)) & 0xff);
  return s;
}

// Copies the bit pattern, not the value: 1.0f is 0x3f800000 and comes out as the bytes 00 00 80
// 3f.
std::string leFloat(float f)
{
  uint32_t bits;
  std::memcpy(&bits, &f, 4);
  return le32(bits);
}

// One facet takes 50 bytes: 12 for the normal, 36 for three vertices and 2 zero bytes at the end.
std::string record(float z)
{
  std::string r = leFloat(0) + leFloat(0) + leFloat(1);
  for (float v : {0.f, 0.f, z, 1.f, 0.f, z, 0.f, 1.f, z}) r += leFloat(v);
  return r + std::string(2, '\0');
}

// The number of facets written and the count stated are separate, so a file can disagree with its
// own header. The size is 84 + 50 * facets, 234 bytes for three.
std::string binary(const std::string &header, int facets, uint32_t count)
{
  std::string bytes = header;
  // Fills a short header with spaces and would cut a longer one to 80 bytes.
  bytes.resize(80, ' ');
  bytes += le32(count);
  for (int i = 0; i < facets; ++i) bytes += record(float(i));
  return bytes;
}

const std::string facet = "facet normal 0 0 1\n outer loop\n  vertex 0 0 0\n  vertex 1 0 0\n  vertex 0 1 0\n"
                          " endloop\nendfacet\n";

// Blank lines add no vertices. A text of 200 bytes or more stays as it is, such as the one with
// two facets at 207 bytes.
std::string padded(std::string text)
{
  // Long enough to hold a binary header, and not of a size that a binary count would explain.
  while (text.size() < 200) text += "\n";
  return text;
}

struct Case
{
  const char *what;
  std::string bytes;
  size_t polygons;
  // The complete list of expected messages; an empty one demands that nothing is printed.
  std::vector<std::string> messages;
};

TEST(StlImport, RecognitionAndTextRules)
{
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // States three facets but holds two; the damaged record appended below makes size and count
  // agree, so the file is still read as binary.
  std::string nanFile = binary("binary", 2, 3);
  std::string bad = record(0);
  // Skips the 12 bytes of the normal and 4 more for x, and so replaces the first vertex's y.
  std::memcpy(&bad[12 + 4], leFloat(nan).data(), 4);
  nanFile += bad;
  std::string infText = facet;
  // 12 is the length of the text being replaced.
  infText.replace(infText.find("vertex 1 0 0"), 12, "vertex 1 inf 0");

  const std::vector<Case> cases{
      {"binary", binary("binary", 3, 3), 3, {}},
      {"binary with a header beginning with solid", binary("solid name", 2, 2), 2, {}},
      {"binary of no facets", binary("", 0, 0), 0, {}},
      {"one byte longer than the count asks", binary("binary", 1, 1) + "x", 0, {}},
      {"a NaN coordinate drops its facet", nanFile, 2,
       {"WARNING: Ignoring 1 facet(s) with non-finite coordinates in import file 'f.stl'."}},
      {"text", padded("solid s\n" + facet + facet + "endsolid s\n"), 2, {}},
      {"text with CR LF", [] {
         std::string t = "solid s\n" + facet + "endsolid s\n", out;
         for (char ch : t) out += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
         return padded(out);
       }(), 1, {}},
      {"text shorter than a binary header", "solid\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\n", 1, {}},
      {"text that does not begin with solid", padded("facet\n" + facet), 0, {}},
      {"four numbers use three, two numbers are no vertex",
       padded("solid\nouter loop\nvertex 0 0 0 5\nvertex 9 9\nvertex 1 0 0\nvertex 0 1 0\nendloop\n"), 1, {}},
      {"a fourth vertex adds nothing", padded("solid\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\n"
                                              "vertex 5 5 5\nendloop\n"), 1, {}},
      {"a bad vertex drops its facet, the next facet is read",
       padded("solid\nouter loop\nvertex 0 0 0\nvertex 1 0 x\nvertex 0 1 0\nendloop\n" + facet), 1,
       {"WARNING: Can't parse vertex line 'vertex 1 0 x'."}},
      {"an infinite coordinate is a bad vertex", padded("solid s\n" + infText), 0,
       {"WARNING: Can't parse vertex line 'vertex 1 inf 0'."}},
  };
  for (const Case &c : cases) {
    CurrentScratchFolder scratch;
    CollectedMessages messages;
    scratch.write("f.stl", c.bytes);
    std::unique_ptr<PolySet> ps(importStl("f.stl"));
    EXPECT_EQ(ps->getDimension(), 3u) << c.what;
    EXPECT_EQ(ps->polygons.size(), c.polygons) << c.what;
    EXPECT_EQ(messages.lines, c.messages) << c.what;
    for (const auto &polygon : ps->polygons) {
      EXPECT_EQ(polygon.size(), 3u) << c.what;
      for (const Vec3 &v : polygon) EXPECT_TRUE(v.allFinite()) << c.what;
    }
  }
}

TEST(StlImport, VertexOrderIsKept)
{
  CurrentScratchFolder scratch;
  scratch.write("f.stl", binary("b", 1, 1));
  std::unique_ptr<PolySet> ps(importStl("f.stl"));
  ASSERT_EQ(ps->polygons.size(), 1u);
  EXPECT_EQ(ps->polygons[0][0], Vec3(0, 0, 0));
  EXPECT_EQ(ps->polygons[0][1], Vec3(1, 0, 0));
  EXPECT_EQ(ps->polygons[0][2], Vec3(0, 1, 0));
}

TEST(StlImport, MissingFileIsRecordedAndWarns)
{
  CurrentScratchFolder scratch;
  // The list is shared by the whole program, so it is emptied first to make the count below exact,
  // and again at the end for later tests.
  dependencies.clear();
  CollectedMessages messages;
  std::unique_ptr<PolySet> ps(importStl("absent.stl"));
  EXPECT_TRUE(ps->polygons.empty());
  EXPECT_EQ(messages.lines, std::vector<std::string>{"WARNING: Can't open import file 'absent.stl'."});
  // The file is recorded as a dependency even though it could not be opened.
  EXPECT_EQ(dependencies.size(), 1u);
  dependencies.clear();
}
} // namespace
// clang-format on
