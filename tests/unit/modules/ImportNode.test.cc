// The import node: its text, its cache key, and the geometry it gives for each format,
// with and without the OFF reader installed.
#include "ImportNode.h"

#include "MeshChecks.h"
#include "PolySet.h"
#include "Polygon2d.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>
#include <memory>

namespace {
// Checks an import node's text, cache key and created geometry. DXF input is written to a scratch
// folder and really read, while OFF input goes through a replaceable function. fakeOffReader takes
// that place, notes the name it was given in readOffName and returns one triangle, so the test can
// see that the call went through it. The installed reader outlives a node, so the test that sets
// it also clears it.
std::string readOffName;
void fakeOffReader(const std::string &filename, PolySet &result)
{
  readOffName = filename;
  result.beginPolygon();
  result.addVertex(0, 0, 0);
  result.addVertex(1, 0, 0);
  result.addVertex(0, 1, 0);
}

TEST(ImportNode, TextWritesEveryMemberButTheType)
{
  CurrentScratchFolder scratch;
  ImportNode node(nullptr, ImportType::Stl);
  node.filename = "parts/base.stl";
  node.layername = "a\"b";
  node.origin_x = 1.5;
  node.origin_y = -2;
  node.scale = 0.25;
  node.convexity = 4;
  node.fn = 8;
  // The quote in the layer name must come out escaped. $fa and $fs were not set above, so 12 and 2
  // are the node's defaults.
  EXPECT_EQ(node.toString(), "import(file = \"parts/base.stl\", layer = \"a\\\"b\", origin = [1.5, -2], scale = 0.25, "
                             "convexity = 4, $fn = 8, $fa = 12, $fs = 2)");
  EXPECT_EQ(node.name(), "import");
}

TEST(ImportNode, CacheKeyTellsTheFormatsApart)
{
  const ImportType types[] = {ImportType::Unknown, ImportType::Stl, ImportType::Off, ImportType::Dxf};
  for (ImportType a : types) {
    for (ImportType b : types) {
      // The node's text leaves the format out, so the key has to add it; otherwise one file read
      // as two formats would share a cache entry. Equal types must still give equal keys, or
      // nothing would be reused.
      EXPECT_EQ(ImportNode(nullptr, a).cacheKeyText() == ImportNode(nullptr, b).cacheKeyText(), a == b);
    }
  }
}

TEST(ImportNode, GeometryByFormat)
{
  CurrentScratchFolder scratch;
  CollectedMessages messages;

  ImportNode unknown(nullptr, ImportType::Unknown);
  unknown.filename = "shape.txt";
  unknown.convexity = 3;
  std::unique_ptr<Geometry> none(unknown.createGeometry());
  EXPECT_EQ(none->getDimension(), 0u);
  EXPECT_TRUE(none->isEmpty());
  EXPECT_EQ(none->convexity, 3);

  ImportNode dxf(nullptr, ImportType::Dxf);
  dxf.filename = "d.dxf";
  scratch.write(dxf.filename, "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n");
  // A drawing without entities gives a null pointer and no message, unlike the unknown format,
  // which gives an empty object of dimension 0. Callers must handle both.
  EXPECT_EQ(dxf.createGeometry(), nullptr);

  dxf.filename = "e.dxf";
  // Two lines, (0,0) to (4,0) and (4,0) to (0,3), share an end point, so they join into one
  // outline of three vertices.
  scratch.write(dxf.filename, "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n0\n20\n0\n11\n4\n21\n0\n0\nLINE\n"
                              "10\n4\n20\n0\n11\n0\n21\n3\n0\nENDSEC\n0\nEOF\n");
  dxf.convexity = 5;
  std::unique_ptr<Geometry> drawing(dxf.createGeometry());
  auto *polygon = dynamic_cast<Polygon2d *>(drawing.get());
  ASSERT_TRUE(polygon);
  EXPECT_FALSE(polygon->isSanitized());
  EXPECT_EQ(polygon->convexity, 5);
  ASSERT_EQ(polygon->outlines().size(), 1u);
  EXPECT_EQ(polygon->outlines()[0].vertices.size(), 3u);

  EXPECT_EQ(messages.lines,
            std::vector<std::string>{"ERROR: Unsupported file format while trying to import file 'shape.txt'"});
}

TEST(ImportNode, OffGoesThroughTheInstalledReader)
{
  CollectedMessages messages;
  ImportNode off(nullptr, ImportType::Off);
  off.filename = "cube.off";
  off.convexity = 2;

  // Cleared first, so the result does not depend on a reader installed earlier in the process.
  setOffImportFunction(nullptr);
  std::unique_ptr<Geometry> without(off.createGeometry());
  EXPECT_EQ(without->getDimension(), 3u);
  EXPECT_TRUE(without->isEmpty());
  EXPECT_EQ(messages.lines, std::vector<std::string>{"WARNING: OFF import requires CGAL."});

  setOffImportFunction(&fakeOffReader);
  std::unique_ptr<Geometry> with(off.createGeometry());
  setOffImportFunction(nullptr);
  EXPECT_EQ(readOffName, "cube.off");
  EXPECT_EQ(with->getDimension(), 3u);
  // The cast is to a reference, so a wrong type throws and fails the test instead of yielding a
  // null pointer.
  EXPECT_EQ(dynamic_cast<PolySet &>(*with).polygons.size(), 1u);
  EXPECT_EQ(with->convexity, 2);
}
} // namespace
