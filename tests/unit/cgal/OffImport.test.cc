// OFF files through CGAL's reader: a cube of quads, files the reader refuses, and a
// header whose counts the file cannot hold.
#include "OffImport.h"

#include "PolySet.h"

#include <boost/filesystem.hpp>
#include <fstream>
#include <gtest/gtest.h>

namespace {
// Writes OFF text to a temporary file, has importOffFile read it into a 3D PolySet and looks at
// the polygons that arrive. A refused file shows as a PolySet without polygons, which is why those
// cases expect 0. The first test runs a table of texts through one path; the second checks the
// corners of an accepted cube.
struct Case
{
  const char *what;
  const char *text;
  size_t polygons;
};

TEST(OffImport, AcceptedAndRefusedFiles)
{
  const Case cases[] = {
      {"a cube of quads",
       "OFF\n8 6 0\n0 0 0\n2 0 0\n2 2 0\n0 2 0\n0 0 2\n2 0 2\n2 2 2\n0 2 2\n"
       "4 0 3 2 1\n4 4 5 6 7\n4 0 1 5 4\n4 2 3 7 6\n4 0 4 7 3\n4 1 2 6 5\n",
       6},
      {"comments", "OFF\n# a tetrahedron\n4 4 0\n0 0 0\n1 0 0\n0 1 0\n0 0 1\n3 0 2 1\n3 0 1 3\n3 0 3 2\n3 1 2 3\n", 4},
      {"a facet of two vertices", "OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n2 0 1\n", 0},
      {"an index out of range", "OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 7\n", 0},
      {"not OFF", "solid x\n", 0},
      {"counts far beyond the file", "OFF\n2000000000 2000000000 0\n0 0 0\n", 0},
      {"a NaN coordinate", "OFF\n3 1 0\nnan 0 0\n1 0 0\n0 1 0\n3 0 1 2\n", 0},
      {"an infinite coordinate", "OFF\n3 1 0\n0 inf 0\n1 0 0\n0 1 0\n3 0 1 2\n", 0},
      {"fewer vertices than counted", "OFF\n5 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n", 0},
  };
  const auto path = boost::filesystem::temp_directory_path() / boost::filesystem::unique_path("brelvane-%%%%%%%%.off");
  for (const Case &c : cases) {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before importOffFile opens it. Each new stream also truncates the previous case's text,
    // so one path serves the whole table.
    std::ofstream(path.string(), std::ios::binary) << c.text;
    PolySet ps(3);
    importOffFile(path.string(), ps);
    EXPECT_EQ(ps.polygons.size(), c.polygons) << c.what;
  }
  boost::filesystem::remove(path);
}

TEST(OffImport, QuadsKeepTheirVertices)
{
  const auto path = boost::filesystem::temp_directory_path() / boost::filesystem::unique_path("brelvane-%%%%%%%%.off");
  std::ofstream(path.string(), std::ios::binary)
      << "OFF\n8 6 0\n0 0 0\n2 0 0\n2 2 0\n0 2 0\n0 0 2\n2 0 2\n2 2 2\n0 2 2\n"
         "4 0 3 2 1\n4 4 5 6 7\n4 0 1 5 4\n4 2 3 7 6\n4 0 4 7 3\n4 1 2 6 5\n";
  PolySet ps(3);
  importOffFile(path.string(), ps);
  // Removed before the assertions, since a failing ASSERT_EQ returns from the test at once.
  boost::filesystem::remove(path);
  ASSERT_EQ(ps.polygons.size(), 6u);
  for (const auto &p : ps.polygons) {
    EXPECT_EQ(p.size(), 4u);
    for (const Vec3 &v : p) EXPECT_TRUE((v.array() == 0 || v.array() == 2).all());
  }
}
} // namespace
