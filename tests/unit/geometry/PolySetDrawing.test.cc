// Which triangles, normals and lines a mesh sends when it is drawn, recorded without
// an OpenGL context.
// The tables below are laid out by hand, row by row: no automatic layout.
// clang-format off
#include "PolySetDrawing.h"
#include "PolySet.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
// Records the calls as letters: T, O, L begin triangles, a line loop, lines; E ends;
// n a normal, v a vertex; 0 and 1 switch lighting off and on.
class Recorder : public DrawSink
{
public:
  void begin(Primitive primitive) override
  {
    calls += primitive == Primitive::Triangles ? 'T' : primitive == Primitive::LineLoop ? 'O' : 'L';
  }
  void end() override { calls += 'E'; }
  void normal(const Vec3 &n) override
  {
    // The letter records the order of calls and the vector its value, so a test can compare the
    // sequence exactly and the coordinates with a tolerance.
    calls += 'n';
    normals.push_back(n);
  }
  void vertex(const Vec3 &v) override
  {
    calls += 'v';
    vertices.push_back(v);
  }
  void setLighting(bool on) override { calls += on ? '1' : '0'; }

  std::string calls;
  std::vector<Vec3> normals;
  std::vector<Vec3> vertices;
};

std::string repeat(const std::string &s, int n)
{
  std::string r;
  for (int i = 0; i < n; ++i) r += s;
  return r;
}

void expectNear(const Vec3 &actual, const Vec3 &expected, const std::string &what)
{
  // The tolerance absorbs rounding in values such as 0.2 - 1.3 or a mean of five. A coordinate
  // that is not a number also fails, since comparing it yields false.
  EXPECT_LT((actual - expected).norm(), 1e-12) << what << ": " << actual.transpose() << " vs " << expected.transpose();
}

void expectVertices(const Recorder &r, const std::vector<Vec3> &expected)
{
  // A fatal failure leaves this helper only, not the calling test, and keeps the loop from reading
  // past the recorded vertices.
  ASSERT_EQ(r.vertices.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) expectNear(r.vertices[i], expected[i], "vertex " + std::to_string(i));
}

void addPolygon(PolySet &ps, std::initializer_list<Vec3> vertices)
{
  ps.beginPolygon();
  for (const auto &v : vertices) ps.addVertex(v);
}

Polygon2d unitSquare()
{
  Polygon2d p;
  PolygonOutline o;
  o.vertices = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  p.addOutline(o);
  return p;
}

// The normal is (p1 - p0) x (p1 - p2), normalised.
TEST(DrawTriangle, NormalAndWinding)
{
  const Vec3 p0(0, 0, 0), p1(2, 0, 0), p2(0, 3, 0);
  for (bool mirrored : {false, true}) {
    Recorder r;
    // The 0.5 is added to the z of each vertex. It cannot affect the normal, which depends on
    // differences between the points.
    drawTriangle(r, p0, p1, p2, 0.5, mirrored);
    EXPECT_EQ(r.calls, "nvvv");
    ASSERT_EQ(r.normals.size(), 1u);
    EXPECT_EQ(r.normals[0], Vec3(0, 0, -1)); // (2,0,0) x (2,-3,0) = (0,0,-6)
    // Mirroring exchanges the second and third vertex as sent, but the normal is still the one
    // computed from the order passed in.
    if (mirrored) expectVertices(r, {{0, 0, 0.5}, {0, 3, 0.5}, {2, 0, 0.5}});
    else expectVertices(r, {{0, 0, 0.5}, {2, 0, 0.5}, {0, 3, 0.5}});
  }
}

TEST(DrawFaces, PolygonsOf3dSetByVertexCount)
{
  PolySet ps(3);
  addPolygon(ps, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  addPolygon(ps, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
  addPolygon(ps, {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}, {1, 3, 0}});
  // A polygon without vertices still opens and closes a batch, which gives the final TE.
  ps.beginPolygon();
  Recorder r;
  drawPolySetFaces(ps, r, 0, false);
  // In 3D each polygon is a batch of its own: three vertices give one triangle, four give two, and
  // five give a fan of five, one per edge.
  EXPECT_EQ(r.calls, "TnvvvE" + ("T" + repeat("nvvv", 2) + "E") + ("T" + repeat("nvvv", 5) + "E") + "TE");
  // x is (0 + 2 + 2 + 0 + 1) / 5 = 1 and y is (0 + 0 + 2 + 2 + 3) / 5 = 1.4.
  const Vec3 c(1, 1.4, 0); // the mean of the pentagon's vertices
  expectVertices(r, {// the triangle
                     {0, 0, 0}, {1, 0, 0}, {0, 1, 0},
                     // the quad as (P0, P1, P3) and (P2, P3, P1)
                     {0, 0, 0}, {1, 0, 0}, {0, 1, 0},
                     {1, 1, 0}, {0, 1, 0}, {1, 0, 0},
                     // the pentagon as a fan around its centroid
                     c, {0, 0, 0}, {2, 0, 0},
                     c, {2, 0, 0}, {2, 2, 0},
                     c, {2, 2, 0}, {0, 2, 0},
                     c, {0, 2, 0}, {1, 3, 0},
                     c, {1, 3, 0}, {0, 0, 0}});
}

TEST(DrawFaces, MirroredSwapsSecondAndThirdVertexOnly)
{
  PolySet ps(3);
  addPolygon(ps, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
  Recorder plain, mirrored;
  drawPolySetFaces(ps, plain, 0, false);
  drawPolySetFaces(ps, mirrored, 0, true);
  EXPECT_EQ(mirrored.calls, plain.calls);
  EXPECT_EQ(mirrored.normals, plain.normals);
  // The first corner of each triangle stays: (P0, P1, P3) becomes (P0, P3, P1), and (P2, P3, P1)
  // becomes (P2, P1, P3).
  expectVertices(mirrored, {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}, {1, 0, 0}, {0, 1, 0}});
}

TEST(DrawFaces, SlabOf2dSet)
{
  struct Case
  {
    int csgmode;
    double h; // half the thickness
  };
  // Modes 0 and 1 share one thickness, and 16 and 17 share a greater one.
  for (const Case &c : {Case{1, 0.5}, Case{0, 0.5}, Case{17, 1.3}, Case{16, 1.3}}) {
    PolySet ps(unitSquare());
    addPolygon(ps, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    addPolygon(ps, {{0, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    Recorder r;
    drawPolySetFaces(ps, r, c.csgmode, false);
    // One batch: two layers of two triangles, then two triangles per outline edge.
    EXPECT_EQ(r.calls, "T" + repeat("nvvv", 12) + "E") << c.csgmode;
    // The twelve triangles are two polygons in each of two layers, which makes 4, and two for each
    // of the four outline edges, which makes 8.
    const double h = c.h;
    // The order matters here: the whole bottom layer, then the whole top layer, then the walls
    // edge by edge. The last edge runs from (0, 1) back to (0, 0) and closes the outline.
    expectVertices(r, {// bottom, wound the other way
                       {0, 0, -h}, {1, 1, -h}, {1, 0, -h},
                       {0, 0, -h}, {0, 1, -h}, {1, 1, -h},
                       // top
                       {0, 0, h}, {1, 0, h}, {1, 1, h},
                       {0, 0, h}, {1, 1, h}, {0, 1, h},
                       // walls (A', A, B) and (A', B, B') along the outline
                       {0, 0, h}, {0, 0, -h}, {1, 0, -h}, {0, 0, h}, {1, 0, -h}, {1, 0, h},
                       {1, 0, h}, {1, 0, -h}, {1, 1, -h}, {1, 0, h}, {1, 1, -h}, {1, 1, h},
                       {1, 1, h}, {1, 1, -h}, {0, 1, -h}, {1, 1, h}, {0, 1, -h}, {0, 1, h},
                       {0, 1, h}, {0, 1, -h}, {0, 0, -h}, {0, 1, h}, {0, 0, -h}, {0, 0, h}});
    // Bottom and top normals from the rule; the first wall faces +y by it.
    expectNear(r.normals[0], Vec3(0, 0, 1), "bottom");
    // There is one normal per triangle, so 0 and 1 belong to the bottom, 2 and 3 to the top, and 4
    // is the first wall triangle.
    expectNear(r.normals[2], Vec3(0, 0, -1), "top");
    expectNear(r.normals[4], Vec3(0, 1, 0), "wall");
  }
}

TEST(DrawFaces, SlabLayersOfQuadAndFan)
{
  PolySet ps(2);
  addPolygon(ps, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
  // The x and y values both sum to 0, so the centre lies on the z axis. The mean of z would be 5 /
  // 5 = 1, but the centre is expected at plain -h and h, while the last vertex keeps its 5.
  addPolygon(ps, {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {-2, 0, 0}, {0, -2, 5}}); // the fan centre drops z
  Recorder r;
  drawPolySetFaces(ps, r, 0, false);
  // Each layer has 2 quad triangles and 5 fan triangles, so 7 * 3 = 21 vertices, and 42 for both.
  // The check must stop the test here, because the next line takes that many.
  ASSERT_GE(r.vertices.size(), 42u);
  const std::vector<Vec3> layers(r.vertices.begin(), r.vertices.begin() + 42);
  const double h = 0.5;
  const Vec3 cb(0, 0, -h), ct(0, 0, h);
  const std::vector<Vec3> expected = {
      // bottom quad: (P0, P3, P1) and (P2, P1, P3)
      {0, 0, -h}, {0, 1, -h}, {1, 0, -h}, {1, 1, -h}, {1, 0, -h}, {0, 1, -h},
      // bottom fan: (c, P[j mod n], P[j-1])
      cb, {2, 0, -h}, {0, 0, -h}, cb, {0, 2, -h}, {2, 0, -h}, cb, {-2, 0, -h}, {0, 2, -h},
      cb, {0, -2, 5 - h}, {-2, 0, -h}, cb, {0, 0, -h}, {0, -2, 5 - h},
      // top quad and fan
      {0, 0, h}, {1, 0, h}, {0, 1, h}, {1, 1, h}, {0, 1, h}, {1, 0, h},
      ct, {0, 0, h}, {2, 0, h}, ct, {2, 0, h}, {0, 2, h}, ct, {0, 2, h}, {-2, 0, h},
      ct, {-2, 0, h}, {0, -2, 5 + h}, ct, {0, -2, 5 + h}, {0, 0, h}};
  for (size_t i = 0; i < expected.size(); ++i) expectNear(layers[i], expected[i], "vertex " + std::to_string(i));
}

TEST(DrawFaces, OutlinesWithoutPolygonsStillGetWalls)
{
  PolySet ps(unitSquare());
  EXPECT_TRUE(ps.isEmpty());
  Recorder r;
  drawPolySetFaces(ps, r, 0, false);
  // isEmpty looks at the polygons alone, so an empty set can still have something to draw: four
  // edges give eight wall triangles and no layers.
  EXPECT_EQ(r.calls, "T" + repeat("nvvv", 8) + "E");
}

TEST(DrawFaces, WallsFromPolygonsWhenThereAreNoOutlines)
{
  PolySet ps(2);
  addPolygon(ps, {{0, 0, 0.2}, {1, 0, 0.2}, {0, 1, 0.2}});
  Recorder r;
  drawPolySetFaces(ps, r, 16, false);
  // One polygon gives 2 layer triangles, and its three edges stand in for the outline with 2 wall
  // triangles each.
  EXPECT_EQ(r.calls, "T" + repeat("nvvv", 2 + 6) + "E");
  // Skips the six vertices of the bottom and top triangles.
  const std::vector<Vec3> firstWall(r.vertices.begin() + 6, r.vertices.begin() + 12);
  // The slab is centred on the height of the polygon itself, so both faces are offset from 0.2 and
  // not from 0.
  const double lo = 0.2 - 1.3, hi = 0.2 + 1.3;
  const std::vector<Vec3> expected = {{0, 0, hi}, {0, 0, lo}, {1, 0, lo}, {0, 0, hi}, {1, 0, lo}, {1, 0, hi}};
  for (size_t i = 0; i < expected.size(); ++i) expectNear(firstWall[i], expected[i], "wall vertex " + std::to_string(i));
}

TEST(DrawFaces, MirroredSlabSwapsEveryTriangle)
{
  PolySet ps(unitSquare());
  addPolygon(ps, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
  Recorder plain, mirrored;
  drawPolySetFaces(ps, plain, 0, false);
  drawPolySetFaces(ps, mirrored, 0, true);
  ASSERT_EQ(plain.vertices.size(), mirrored.vertices.size());
  EXPECT_EQ(plain.normals, mirrored.normals);
  // Steps by whole triangles. Exact comparison works because both runs compute the same points and
  // differ only in the order they send them.
  for (size_t i = 0; i < plain.vertices.size(); i += 3) {
    EXPECT_EQ(mirrored.vertices[i], plain.vertices[i]);
    EXPECT_EQ(mirrored.vertices[i + 1], plain.vertices[i + 2]);
    EXPECT_EQ(mirrored.vertices[i + 2], plain.vertices[i + 1]);
  }
}

TEST(DrawFaces, OtherDimensionsDrawNothing)
{
  // The faces are drawn for dimensions 2 and 3. For 1, not even an empty batch is opened.
  PolySet ps(1);
  addPolygon(ps, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  Recorder r;
  drawPolySetFaces(ps, r, 0, false);
  EXPECT_EQ(r.calls, "");
}

TEST(DrawEdges, LoopsOf3dPolygons)
{
  PolySet ps(3);
  addPolygon(ps, {{0, 0, 0}, {1, 0, 0}, {0, 1, 2}});
  addPolygon(ps, {{5, 5, 5}, {6, 5, 5}});
  Recorder r;
  drawPolySetEdges(ps, r, 16);
  // Lighting goes off once before the first loop and on once after the last. A polygon of two
  // vertices still gets its loop, and mode 16 leaves the heights of a 3D set unchanged.
  EXPECT_EQ(r.calls, "0OvvvEOvvE1");
  expectVertices(r, {{0, 0, 0}, {1, 0, 0}, {0, 1, 2}, {5, 5, 5}, {6, 5, 5}});
}

TEST(DrawEdges, FlatOutlineInMode0)
{
  PolySet ps(unitSquare());
  addPolygon(ps, {{7, 7, 7}, {8, 7, 7}, {8, 8, 7}}); // polygons never give edges in 2D
  Recorder r;
  drawPolySetEdges(ps, r, 0);
  EXPECT_EQ(r.calls, "0OvvvvE1");
  // Mode 0 gives one loop slightly below zero, without the second loop and the upright lines of
  // the other modes.
  expectVertices(r, {{0, 0, -0.1}, {1, 0, -0.1}, {1, 1, -0.1}, {0, 1, -0.1}});
}

TEST(DrawEdges, SlabOutlineInOtherModes)
{
  for (const auto &c : {std::pair<int, double>{1, 0.5}, std::pair<int, double>{17, 1.3}}) {
    PolySet ps(unitSquare());
    Recorder r;
    drawPolySetEdges(ps, r, c.first);
    // The bottom loop comes first, then the top loop, then one batch of upright lines with a
    // bottom and a top vertex for each outline point.
    EXPECT_EQ(r.calls, "0OvvvvEOvvvvEL" + repeat("vv", 4) + "E1");
    const double h = c.second;
    expectVertices(r, {{0, 0, -h}, {1, 0, -h}, {1, 1, -h}, {0, 1, -h},
                       {0, 0, h}, {1, 0, h}, {1, 1, h}, {0, 1, h},
                       {0, 0, -h}, {0, 0, h}, {1, 0, -h}, {1, 0, h},
                       {1, 1, -h}, {1, 1, h}, {0, 1, -h}, {0, 1, h}});
  }
}

TEST(DrawEdges, LightingIsSwitchedBackWhateverTheSet)
{
  // Faces fall back to the polygons when a 2D set has no outlines, but edges do not, so this set
  // draws no loop.
  PolySet flatWithoutOutlines(2);
  addPolygon(flatWithoutOutlines, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  PolySet other(1);
  addPolygon(other, {{0, 0, 0}});
  for (const PolySet *ps : {&flatWithoutOutlines, &other}) {
    Recorder r;
    drawPolySetEdges(*ps, r, 1);
    // The switch back on must not depend on anything having been drawn, or whatever is drawn next
    // would stay unlit.
    EXPECT_EQ(r.calls, "01");
  }
}
} // namespace
// clang-format on
