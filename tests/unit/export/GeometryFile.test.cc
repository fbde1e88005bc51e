// The file frame: unopenable and unwritable files fail, each geometry reaches its
// writer, and pairings the dimension check excludes are refused.
#include "ExportTestSupport.h"

#include "PolySet.h"
#include "Polygon2d.h"

#include <fstream>
#include <unistd.h>

namespace {

// Drives writeGeometryFile, which opens the output and reports failures, and writeGeometry, which
// writes to a stream, through refusals, failed writes and successful exports. Successful exports
// mostly pass through exporttest::write, which reads the scratch file back and removes it.
// Failures are checked by their messages, so a CollectedMessages must be alive before the call.
// The environment is registered while statics are initialised, because GoogleTest needs it before
// the tests run; GoogleTest then owns it.
const auto *const environment = ::testing::AddGlobalTestEnvironment(new cgaltest::AbortOutsideGuards);

std::shared_ptr<Polygon2d> square()
{
  auto polygon = std::make_shared<Polygon2d>();
  PolygonOutline o;
  o.vertices = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  polygon->addOutline(o);
  return polygon;
}

TEST(WriteGeometryFile, FileThatCannotBeOpened)
{
  // The folder does not exist, so opening fails. The message must name the second argument of
  // OutputFile, "shown.stl", and not the path.
  const std::string path = exporttest::scratchPath("no-such-folder/out.stl");
  CollectedMessages messages;
  OutputFile output(path, "shown.stl");
  EXPECT_FALSE(writeGeometryFile(shapes::cube(1).get(), ExportFormat::STL, output));
  EXPECT_EQ(messages.lines, std::vector<std::string>{"Can't open file \"shown.stl\" for export"});
  EXPECT_FALSE(std::ifstream(path).good());
}

TEST(WriteGeometryFile, FullDiskIsAWriteError)
{
  // /dev/full can be opened, but writes to it fail for lack of space, so the error arises only
  // after the open has succeeded. Systems without the device skip the test.
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  for (ExportFormat format : {ExportFormat::STL, ExportFormat::OFF, ExportFormat::AMF}) {
    // A new collector for each format, so that the comparison sees the one message of this pass
    // alone.
    CollectedMessages messages;
    OutputFile output("/dev/full", "full.out");
    EXPECT_FALSE(writeGeometryFile(shapes::cube(1).get(), format, output));
    EXPECT_EQ(messages.lines, std::vector<std::string>{"ERROR: \"full.out\" write error. (Disk full?)"});
  }
  CollectedMessages messages;
  OutputFile svg("/dev/full", "full.svg");
  EXPECT_FALSE(writeGeometryFile(square().get(), ExportFormat::SVG, svg));
  EXPECT_EQ(messages.lines, std::vector<std::string>{"ERROR: \"full.svg\" write error. (Disk full?)"});
}

TEST(WriteGeometryFile, ReplacesAnExistingFile)
{
  const std::string path = exporttest::scratchPath("replace.stl");
  // The temporary stream is closed at the end of this statement, so the filler is on disk before
  // the export opens the file. Without truncation, '#' characters beyond the new text would remain
  // and be found below.
  std::ofstream(path) << std::string(10000, '#');
  OutputFile output(path, "replace.stl");
  ASSERT_TRUE(writeGeometryFile(shapes::cube(1).get(), ExportFormat::STL, output));
  const std::string text = meshcheck::readFile(path);
  // rfind with position 0 can match only at the start, which makes it a prefix test.
  EXPECT_EQ(text.rfind("solid Brelvane_Model\n", 0), 0u);
  EXPECT_EQ(text.find('#'), std::string::npos);
  std::remove(path.c_str());
}

TEST(WriteGeometry, DrawingsGoToTheDrawingWriters)
{
  const auto dxf = exporttest::write(*square(), ExportFormat::DXF, "square.dxf");
  EXPECT_TRUE(dxf.ok);
  EXPECT_EQ(dxf.text.rfind("  0\nSECTION\n  2\nBLOCKS\n", 0), 0u);
  EXPECT_NE(dxf.text.find("LINE\n"), std::string::npos);
  const auto svg = exporttest::write(*square(), ExportFormat::SVG, "square.svg");
  EXPECT_TRUE(svg.ok);
  EXPECT_EQ(svg.text.rfind("<?xml version=\"1.0\" standalone=\"no\"?>\n", 0), 0u);
}

TEST(WriteGeometry, MeshesAndPolyhedraGoToTheMeshWriters)
{
  const auto mesh = shapes::cube(1);
  const std::shared_ptr<CGAL_Nef_polyhedron> nef(CGALUtils::nefFromPolySet(*mesh));
  const auto meshStl = exporttest::write(*mesh, ExportFormat::STL, "mesh.stl");
  const auto nefStl = exporttest::write(*nef, ExportFormat::STL, "nef.stl");
  // The two STL layouts tell which writer ran: a mesh gets zero normals and unindented vertex
  // lines, a polyhedron gets no zero normals and indented vertices.
  EXPECT_NE(meshStl.text.find("  facet normal 0 0 0\n    outer loop\nvertex "), std::string::npos);
  EXPECT_EQ(nefStl.text.find("facet normal 0 0 0"), std::string::npos);
  EXPECT_NE(nefStl.text.find("\n      vertex "), std::string::npos);
  for (ExportFormat format : {ExportFormat::OFF, ExportFormat::AMF}) {
    // In OFF and AMF the mesh and the polyhedron of one cube must give the same bytes.
    EXPECT_EQ(exporttest::write(*mesh, format, "mesh").text, exporttest::write(*nef, format, "nef").text);
  }
}

TEST(WriteGeometry, ExcludedPairingsAreRefused)
{
  const auto mesh = shapes::cube(1);
  const std::shared_ptr<CGAL_Nef_polyhedron> nef(CGALUtils::nefFromPolySet(*mesh));
  const auto drawing = square();
  struct Case
  {
    // A plain pointer: mesh, nef and drawing own the geometries and must outlive the table.
    const Geometry *geometry;
    ExportFormat format;
    const char *message;
  };
  const Case cases[] = {
      {nef.get(), ExportFormat::DXF, "Export Nef polyhedron as DXF not supported"},
      {nef.get(), ExportFormat::SVG, "Unknown file format"},
      {mesh.get(), ExportFormat::SVG, "Unsupported file format"},
      {drawing.get(), ExportFormat::STL, "Unsupported file format"},
      {nullptr, ExportFormat::STL, "Not implemented"},
  };
  for (const auto &c : cases) {
    std::ostringstream out;
    CollectedMessages messages;
    EXPECT_FALSE(writeGeometry(c.geometry, out, c.format)) << c.message;
    ASSERT_EQ(messages.lines.size(), 1u) << c.message;
    // The message is searched for within the line, so the line may hold more text around it.
    EXPECT_NE(messages.lines[0].find(c.message), std::string::npos) << messages.lines[0];
    EXPECT_EQ(out.str(), "") << c.message;
  }
}

} // namespace
