// The DXF reader: entities to segments, joining into paths, orientation, the layer
// filter, blocks, coordinate conversion, its messages and the refusal of values that
// would never end or reach the grid as NaN.
#include "DxfData.h"

#include "CollectedMessages.h"
#include "Dependencies.h"
#include "Polygon2d.h"
#include "ScratchFolder.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {
using Pairs = std::vector<std::pair<std::string, std::string>>;

// Writes small DXF files as pairs of group code and value, reads them back through DxfData, and
// compares points, paths, dimensions and printed messages with values worked out by hand. A test
// usually builds its pairs with line, join or square, wraps them with entities, saves them with
// write and passes the returned name to read. The scratch folder in the fixture is what lets that
// relative name resolve. Where messages matter, a CollectedMessages has to exist before the read
// that prints them. The dependencies list outlives the fixture, so it is emptied around each test.
class DxfDataTest : public ::testing::Test
{
protected:
  // The missing file test expects exactly one recorded dependency, so an entry left over from an
  // earlier read would make it fail.
  void SetUp() override { dependencies.clear(); }
  void TearDown() override { dependencies.clear(); }

  // Writes the pairs as a DXF file, each line ended by lineEnd, and returns the name given.
  std::string write(const Pairs &pairs, const std::string &lineEnd = "\n", const std::string &file = "d.dxf")
  {
    std::string bytes;
    // Code and value each take a line of their own: {"0", "LINE"} becomes "0\nLINE\n". The last
    // line is ended too, so a test for a file without that final line end has to write its bytes
    // directly.
    for (const auto &p : pairs) bytes += p.first + lineEnd + p.second + lineEnd;
    scratch.write(file, bytes);
    return file;
  }

  // An ENTITIES section holding the given entity pairs, then EOF.
  static Pairs entities(const Pairs &body)
  {
    Pairs pairs{{"0", "SECTION"}, {"2", "ENTITIES"}};
    pairs.insert(pairs.end(), body.begin(), body.end());
    // The ENDSEC pair does more than close the section: an entity is made when the next group 0
    // arrives, so this one completes the last entity of the body.
    pairs.insert(pairs.end(), {{"0", "ENDSEC"}, {"0", "EOF"}});
    return pairs;
  }

  // std::to_string writes six decimals, so 1.0004 arrives as 1.000400, while a difference below a
  // millionth would be lost before the reader sees it.
  static Pairs line(double x1, double y1, double x2, double y2, const std::string &layer = "0")
  {
    return {{"0", "LINE"},
            {"8", layer},
            {"10", std::to_string(x1)},
            {"20", std::to_string(y1)},
            {"11", std::to_string(x2)},
            {"21", std::to_string(y2)}};
  }

  // Keeps the order of the parts, which matters because values belong to the latest group 0 before
  // them. A part should therefore begin with its own group 0 pair.
  static Pairs join(std::initializer_list<Pairs> parts)
  {
    Pairs all;
    for (const Pairs &p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  }

  // The default fn of 36 gives curves a step of 10 degrees, which the expected index counts of the
  // arc and ellipse tests rely on.
  static DxfData read(const std::string &file, const std::string &layer = "", double fn = 36, double xo = 0,
                      double yo = 0, double scale = 1)
  {
    return DxfData(fn, 2, 12, file, layer, xo, yo, scale);
  }

  // Shoelace sum: positive for a counter-clockwise outline, negative for a clockwise one. The
  // modulo pairs the last vertex with the first, so the outline must not need a repeated closing
  // vertex.
  static double signedArea(const PolygonOutline &o)
  {
    double a = 0;
    for (size_t i = 0; i < o.vertices.size(); ++i) {
      const Vec2 &p = o.vertices[i], &q = o.vertices[(i + 1) % o.vertices.size()];
      a += p.x() * q.y() - q.x() * p.y();
    }
    return a / 2;
  }

  // The reader takes names relative to the current folder, as a script gives them.
  CurrentScratchFolder scratch;
};

// Four lines of a 10 by 10 square, listed counter-clockwise, each starting exactly where the one
// before ends. They carry no group 8, and the later lines rely on their own group 0 to finish the
// line before.
Pairs square()
{
  return {{"0", "LINE"}, {"10", "0"},   {"20", "0"},  {"11", "10"},  {"21", "0"},  {"0", "LINE"}, {"10", "10"},
          {"20", "0"},   {"11", "10"},  {"21", "10"}, {"0", "LINE"}, {"10", "10"}, {"20", "10"},  {"11", "0"},
          {"21", "10"},  {"0", "LINE"}, {"10", "0"},  {"20", "10"},  {"11", "0"},  {"21", "0"}};
}

// The name is recorded as a dependency even though the file could not be opened. With no paths,
// toPolygon2d gives null rather than an empty polygon, so callers have to check for it.
TEST_F(DxfDataTest, MissingFileWarnsIsRecordedAndGivesNothing)
{
  CollectedMessages messages;
  DxfData data = read("none.dxf");
  EXPECT_EQ(messages.lines, std::vector<std::string>{"WARNING: Can't open DXF file 'none.dxf'."});
  EXPECT_EQ(dependencies.size(), 1u);
  EXPECT_TRUE(data.points.empty() && data.paths.empty() && data.dims.empty());
  EXPECT_EQ(data.toPolygon2d(), nullptr);
}

TEST_F(DxfDataTest, SquareOfLinesIsOneClosedInnerPathWithCounterClockwiseOutline)
{
  CollectedMessages messages;
  DxfData data = read(write(entities(square())));
  EXPECT_TRUE(messages.lines.empty());
  // Points are not shared between segments: four lines store two ends each. Joining happens in the
  // paths, which refer to points by index.
  EXPECT_EQ(data.points.size(), 8u);
  ASSERT_EQ(data.paths.size(), 1u);
  EXPECT_TRUE(data.paths[0].is_closed);
  EXPECT_TRUE(data.paths[0].is_inner);
  // A closed path names its starting corner again at the end, so four corners take five indices.
  // The outline made from it drops that repeat and has four vertices.
  EXPECT_EQ(data.paths[0].indices.size(), 5u);
  std::unique_ptr<Polygon2d> polygon(data.toPolygon2d());
  ASSERT_TRUE(polygon);
  EXPECT_FALSE(polygon->isSanitized());
  ASSERT_EQ(polygon->outlines().size(), 1u);
  EXPECT_EQ(polygon->outlines()[0].vertices.size(), 4u);
  EXPECT_DOUBLE_EQ(signedArea(polygon->outlines()[0]), 100);
}

TEST_F(DxfDataTest, CrLfLineEndsAndRightAlignedCodesReadAlike)
{
  Pairs pairs = entities(square());
  // Pads codes to three characters, "0" to "  0" and "10" to " 10". The subtraction is unsigned,
  // so a code longer than three characters would ask for an enormous string.
  for (auto &p : pairs) p.first = std::string(3 - p.first.size(), ' ') + p.first;
  DxfData data = read(write(pairs, "\r\n"));
  ASSERT_EQ(data.paths.size(), 1u);
  EXPECT_EQ(data.paths[0].indices.size(), 5u);
}

TEST_F(DxfDataTest, PolylineOpenAndClosed)
{
  const Pairs open{{"0", "LWPOLYLINE"}, {"70", "0"}, {"10", "0"}, {"20", "0"},
                   {"10", "4"},         {"20", "0"}, {"10", "4"}, {"20", "3"}};
  DxfData data = read(write(entities(open)));
  ASSERT_EQ(data.paths.size(), 1u);
  EXPECT_FALSE(data.paths[0].is_closed);
  EXPECT_FALSE(data.paths[0].is_inner);
  EXPECT_EQ(data.paths[0].indices.size(), 3u);
  std::unique_ptr<Polygon2d> polygon(data.toPolygon2d());
  const auto &v = polygon->outlines()[0].vertices;
  ASSERT_EQ(v.size(), 3u);
  // The path runs from an open end; the outline is the path reversed.
  const std::vector<int> &idx = data.paths[0].indices;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(v[i], data.points[idx[2 - i]]);
  // Which end the path starts from is left open, so both directions are accepted; the middle
  // vertex is covered by the loop above.
  EXPECT_TRUE((v[0] == Vec2(0, 0) && v[2] == Vec2(4, 3)) || (v[0] == Vec2(4, 3) && v[2] == Vec2(0, 0)));

  Pairs closed = open;
  // Element 1 is the group 70 pair. Changing it from 0 to 1 closes the polyline, which adds a
  // segment back to the start: three vertices, four indices.
  closed[1].second = "1";
  DxfData loop = read(write(entities(closed)));
  ASSERT_EQ(loop.paths.size(), 1u);
  EXPECT_TRUE(loop.paths[0].is_closed);
  EXPECT_EQ(loop.paths[0].indices.size(), 4u);
}

TEST_F(DxfDataTest, OpenPathComesFirstAndLeavesClosedOnesUntouched)
{
  DxfData data = read(write(entities(join({square(), line(20, 0, 30, 0)}))));
  ASSERT_EQ(data.paths.size(), 2u);
  EXPECT_FALSE(data.paths[0].is_closed);
  EXPECT_TRUE(data.paths[1].is_closed);
  // The same square read alone has is_inner set. Here an open path is present as well, and the
  // closed one keeps the flag unset.
  EXPECT_FALSE(data.paths[1].is_inner);
}

// A gap of 0.0004 counts as the same place, so two lines become one path of three indices. A gap
// of 0.01 is kept and leaves two paths.
TEST_F(DxfDataTest, EndsCloserThanTheGridJoin)
{
  DxfData near = read(write(entities(join({line(0, 0, 1, 0), line(1.0004, 0, 2, 0)}))));
  ASSERT_EQ(near.paths.size(), 1u);
  EXPECT_EQ(near.paths[0].indices.size(), 3u);
  DxfData far = read(write(entities(join({line(0, 0, 1, 0), line(1.01, 0, 2, 0)}))));
  EXPECT_EQ(far.paths.size(), 2u);
}

// From 350 to 10 degrees the arc has to run through 0, a sweep of 20 degrees and so two steps of
// 10. Its points have x of at least 5 * cos(10) = 4.92; the long way round would reach x = -5 and
// fail the bound of 4.9.
TEST_F(DxfDataTest, ArcAcrossZeroAndCircleSegmentCounts)
{
  const Pairs arc{{"0", "ARC"}, {"10", "0"}, {"20", "0"}, {"40", "5"}, {"50", "350"}, {"51", "10"}};
  DxfData a = read(write(entities(arc)));
  ASSERT_EQ(a.paths.size(), 1u);
  EXPECT_EQ(a.paths[0].indices.size(), 3u); // two segments
  for (const Vec2 &p : a.points) {
    EXPECT_NEAR(p.norm(), 5, 1e-3);
    EXPECT_GT(p.x(), 4.9);
  }

  const Pairs circle{{"0", "CIRCLE"}, {"10", "1"}, {"20", "1"}, {"40", "10"}};
  // Built directly rather than through read because fn is 0 here, so the segment count has to come
  // from the other two settings and the radius.
  DxfData c = DxfData(0, 2, 12, write(entities(circle)), "", 0, 0, 1);
  ASSERT_EQ(c.paths.size(), 1u);
  EXPECT_TRUE(c.paths[0].is_closed);
  EXPECT_EQ(c.paths[0].indices.size(), 31u); // 30 segments
}

TEST_F(DxfDataTest, EllipseWithRotatedMajorAxis)
{
  // Major axis along y, length 10; minor axis 5 along x; half an ellipse from 0 to pi.
  const Pairs ellipse{{"0", "ELLIPSE"}, {"10", "2"},   {"20", "3"}, {"11", "0"},
                      {"21", "10"},     {"40", "0.5"}, {"41", "0"}, {"42", "3.14159"}};
  DxfData e = read(write(entities(ellipse)));
  ASSERT_EQ(e.paths.size(), 1u);
  EXPECT_EQ(e.paths[0].indices.size(), 19u); // 36 fragments, half of them
  for (const Vec2 &p : e.points) {
    // Undoes the centre and both half axes, so a point of the ellipse lands on the unit circle.
    // The parameter starts at the major axis end (2, 13) and turns counter-clockwise, which leads
    // to x below 2.
    const double u = (p.x() - 2) / 5, v = (p.y() - 3) / 10;
    EXPECT_NEAR(u * u + v * v, 1, 1e-3);
    EXPECT_LT(p.x(), 2.001); // the half on the left of the centre
  }
}

// The block's line is on layer "other" yet survives, because the insert that places it is on
// "cut". The SPLINE on "other" must not even be reported as unsupported.
TEST_F(DxfDataTest, LayerFilterSkipsOtherLayersButNotBlocks)
{
  const Pairs pairs{{"0", "SECTION"}, {"2", "BLOCKS"}, {"0", "BLOCK"},   {"2", "B"},        {"0", "LINE"},
                    {"8", "other"},   {"10", "0"},     {"20", "0"},      {"11", "1"},       {"21", "0"},
                    {"0", "ENDBLK"},  {"0", "ENDSEC"}, {"0", "SECTION"}, {"2", "ENTITIES"}, {"0", "LINE"},
                    {"8", "cut"},     {"10", "0"},     {"20", "0"},      {"11", "5"},       {"21", "0"},
                    {"0", "LINE"},    {"8", "other"},  {"10", "0"},      {"20", "9"},       {"11", "5"},
                    {"21", "9"},      {"0", "SPLINE"}, {"8", "other"},   {"0", "INSERT"},   {"8", "cut"},
                    {"2", "B"},       {"10", "0"},     {"20", "20"},     {"0", "ENDSEC"},   {"0", "EOF"}};
  CollectedMessages messages;
  DxfData data = read(write(pairs), "cut");
  EXPECT_TRUE(messages.lines.empty());
  // The cut line and the block's line through the insert; the other layer's line is gone.
  ASSERT_EQ(data.paths.size(), 2u);
  for (const DxfPath &path : data.paths) {
    for (int i : path.indices) EXPECT_NE(data.points[i].y(), 9);
  }
}

// Scaling comes first, then rotation, then placement. Corner (1, 1) becomes (2, 3), turns by 90
// degrees to (-3, 2) and moves by (10, 0) to (7, 2). Another order would give other corners, since
// the two scales differ.
TEST_F(DxfDataTest, InsertScalesRotatesAndPlacesItsBlock)
{
  const Pairs block{{"0", "SECTION"}, {"2", "BLOCKS"},     {"0", "BLOCK"}, {"2", "unit"}, {"10", "50"},
                    {"20", "50"},     {"0", "LWPOLYLINE"}, {"70", "1"},    {"10", "0"},   {"20", "0"},
                    {"10", "1"},      {"20", "0"},         {"10", "1"},    {"20", "1"},   {"10", "0"},
                    {"20", "1"},      {"0", "ENDBLK"},     {"0", "ENDSEC"}};
  const Pairs insert{{"0", "INSERT"}, {"2", "unit"}, {"10", "10"}, {"20", "0"}, {"41", "2"}, {"42", "3"}, {"50", "90"}};
  Pairs pairs = block;
  const Pairs rest = entities(insert);
  pairs.insert(pairs.end(), rest.begin(), rest.end());
  DxfData data = read(write(pairs));
  ASSERT_EQ(data.paths.size(), 1u);
  const std::vector<Vec2> corners{{10, 0}, {10, 2}, {7, 2}, {7, 0}};
  for (const Vec2 &corner : corners) {
    bool found = false;
    for (int i : data.paths[0].indices) found = found || (data.points[i] - corner).norm() < 1e-3;
    EXPECT_TRUE(found) << corner.transpose();
  }
}

// The last digit of the group code picks the entry of coords: 10 and 20 fill coords[0], 13 and 23
// fill coords[3]. The length is scaled without an origin shift, and the angle is neither shifted
// nor scaled.
TEST_F(DxfDataTest, OriginAndScaleConvertPointsAndDimensions)
{
  const Pairs dim{{"0", "DIMENSION"}, {"1", "w"},  {"70", "1"}, {"10", "3"}, {"20", "4"}, {"11", "3"},
                  {"21", "4"},        {"13", "5"}, {"23", "6"}, {"40", "2"}, {"50", "30"}};
  DxfData data = read(write(entities(join({line(1, 2, 3, 2), dim}))), "", 36, 1, 2, 10);
  ASSERT_EQ(data.dims.size(), 1u);
  const DxfDimension &d = data.dims[0];
  EXPECT_EQ(d.name, "w");
  EXPECT_EQ(d.type, 1);
  EXPECT_DOUBLE_EQ(d.coords[0][0], 20); // (3 - 1) * 10
  EXPECT_DOUBLE_EQ(d.coords[0][1], 20); // (4 - 2) * 10
  EXPECT_DOUBLE_EQ(d.coords[1][0], 30); // no origin shift
  EXPECT_DOUBLE_EQ(d.coords[1][1], 40);
  EXPECT_DOUBLE_EQ(d.coords[3][0], 40);
  EXPECT_DOUBLE_EQ(d.coords[3][1], 40);
  EXPECT_DOUBLE_EQ(d.length, 20);
  EXPECT_DOUBLE_EQ(d.angle, 30);
  std::unique_ptr<Polygon2d> polygon(data.toPolygon2d());
  for (const Vec2 &v : polygon->outlines()[0].vertices) EXPECT_EQ(v.y(), 0);
}

// TEXT comes first in the file but SPLINE is printed first, and eleven TEXT entities show as b.
// With a layer given, just the entity on that layer is counted and the message names the layer.
TEST_F(DxfDataTest, UnsupportedEntitiesAreReportedSortedWithHexCountsAndQuotedName)
{
  Pairs body;
  for (int i = 0; i < 11; ++i) body.push_back({"0", "TEXT"});
  body.push_back({"0", "SPLINE"});
  body.push_back({"0", "SPLINE"});
  CollectedMessages messages;
  read(write(entities(body), "\n", "sub/d.dxf"));
  EXPECT_EQ(messages.lines, (std::vector<std::string>{
                                "WARNING: Unsupported DXF Entity 'SPLINE' (2) in \"sub/d.dxf\".",
                                "WARNING: Unsupported DXF Entity 'TEXT' (b) in \"sub/d.dxf\".",
                            }));
  messages.lines.clear();
  read(write(entities({{"0", "TEXT"}, {"8", "a"}, {"0", "TEXT"}, {"8", "b"}})), "a");
  EXPECT_EQ(messages.lines,
            std::vector<std::string>{"WARNING: Unsupported DXF Entity 'TEXT' (1) in layer 'a' of \"d.dxf\"."});
}

// A refused value is reported and skipped without ending the entity, so a later valid pair with
// the same code still supplies it: the line gets its x from "0" after "1,5". An illegal group
// code, in contrast, ends the reading.
TEST_F(DxfDataTest, IllegalValuesAndIds)
{
  CollectedMessages messages;
  const Pairs body{{"0", "CIRCLE"}, {"10", "0"}, {"20", "0"}, {"40", "abc"}, {"0", "LINE"}, {"10", "1,5"},
                   {"10", "0"},     {"20", "0"}, {"11", "1"}, {"21", "nan"}, {"21", "0"},   {"70", "1.5"}};
  DxfData data = read(write(entities(body)));
  EXPECT_EQ(messages.lines, (std::vector<std::string>{
                                "WARNING: Illegal value abc in 'd.dxf'",
                                "WARNING: Illegal value 1,5 in 'd.dxf'",
                                "WARNING: Illegal value nan in 'd.dxf'",
                                "WARNING: Illegal value 1.5 in 'd.dxf'",
                            }));
  // The circle of radius 0 (three zero-length segments) and the line were both made.
  EXPECT_EQ(data.points.size(), 8u);

  messages.lines.clear();
  Pairs bad = entities(join({line(0, 0, 1, 0), {{"x7", "LINE"}}, line(5, 5, 6, 6)}));
  DxfData stopped = read(write(bad));
  EXPECT_EQ(messages.lines, std::vector<std::string>{"WARNING: Illegal ID 'x7' in `d.dxf'"});
  // Reading stopped before the first line was finished by a group 0.
  EXPECT_TRUE(stopped.points.empty());
}

// ENDSEC is the group 0 that completes the LINE, so finding two points means the last pair was
// used although no line feed follows it.
TEST_F(DxfDataTest, LastPairWithoutLineFeedEndsSilently)
{
  CollectedMessages messages;
  scratch.write("e.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n0\n20\n0\n11\n1\n21\n0\n0\nENDSEC");
  DxfData data = read("e.dxf");
  EXPECT_TRUE(messages.lines.empty());
  EXPECT_EQ(data.points.size(), 2u);
}

// Values of the incomplete line must not leak into the next one. The two complete lines meet at
// (3, 5), so they form one path of three indices.
TEST_F(DxfDataTest, EntityLackingValuesIsDroppedAndTheNextOneStillStarts)
{
  CollectedMessages messages;
  const Pairs body = join({{{"0", "LINE"}, {"10", "0"}, {"20", "0"}}, line(0, 5, 3, 5), line(3, 5, 3, 9)});
  DxfData data = read(write(entities(body)));
  EXPECT_EQ(messages.lines, std::vector<std::string>{"WARNING: not enough input values for LINE in 'd.dxf'"});
  // The two complete lines, each made once.
  EXPECT_EQ(data.points.size(), 4u);
  ASSERT_EQ(data.paths.size(), 1u);
  EXPECT_EQ(data.paths[0].indices.size(), 3u);
}

// Angles mean the same modulo a turn: an arc written with many turns is drawn as the
// arc of its angles modulo 360 degrees, and one of whole turns as one circle.
TEST_F(DxfDataTest, AnArcOfManyTurnsIsDrawnOverOneTurnAtMost)
{
  const auto arc = [](const std::string &start, const std::string &stop) {
    return entities({{"0", "ARC"}, {"10", "0"}, {"20", "0"}, {"40", "1"}, {"50", start}, {"51", stop}});
  };
  const struct
  {
    std::string start, stop, sameAsStop;
  } cases[] = {{"0", "810", "90"}, {"270", "999810", "90"}, {"0", "900000", "360"}, {"45", "-675", "45"}};
  for (const auto &c : cases) {
    CollectedMessages messages;
    const DxfData many = read(write(arc(c.start, c.stop)), "", 8);
    const DxfData once = read(write(arc(c.start, c.sameAsStop)), "", 8);
    EXPECT_TRUE(messages.lines.empty()) << c.stop;
    EXPECT_EQ(many.points, once.points) << c.stop;
    ASSERT_EQ(many.paths.size(), once.paths.size()) << c.stop;
    for (size_t k = 0; k < many.paths.size(); ++k) EXPECT_EQ(many.paths[k].indices, once.paths[k].indices);
  }
}

TEST_F(DxfDataTest, HugeAnglesAndRadiiAreRefused)
{
  struct Case
  {
    Pairs entity;
    std::string message;
  };
  const std::vector<Case> cases{
      {{{"0", "ARC"}, {"10", "0"}, {"20", "0"}, {"40", "1"}, {"50", "1e300"}, {"51", "0"}},
       "WARNING: Illegal value 1e+300 in 'd.dxf'"},
      {{{"0", "ARC"}, {"10", "0"}, {"20", "0"}, {"40", "1"}, {"50", "0"}, {"51", "1e200"}},
       "WARNING: Illegal value 1e+200 in 'd.dxf'"},
      {{{"0", "CIRCLE"}, {"10", "0"}, {"20", "0"}, {"40", "1e200"}}, "WARNING: Illegal value 1e+200 in 'd.dxf'"},
      {{{"0", "ELLIPSE"}, {"10", "0"}, {"20", "0"}, {"11", "1"}, {"21", "0"}, {"41", "0"}, {"42", "1e100"}},
       "WARNING: Illegal value 1e+100 in 'd.dxf'"},
      {{{"0", "ELLIPSE"}, {"10", "0"}, {"20", "0"}, {"11", "0"}, {"21", "0"}, {"41", "0"}, {"42", "1"}},
       "WARNING: Illegal value 0 in 'd.dxf'"},
      {{{"0", "ARC"}, {"10", "0"}, {"20", "0"}, {"40", "inf"}, {"50", "0"}, {"51", "90"}},
       "WARNING: Illegal value inf in 'd.dxf'"},
  };
  for (const Case &c : cases) {
    CollectedMessages messages;
    // The very high fn keeps the segment count from being held down by a small setting, so the
    // refusal has to come from the values themselves.
    DxfData data = DxfData({write(entities(c.entity)), "", 0, 0, 1}, {1e6, 2, 12});
    ASSERT_FALSE(messages.lines.empty()) << c.message;
    // Further messages may follow, so just the first is compared. Its form shows where a value was
    // refused: 1e+300 is a number printed again, while the 1e300 expected further down is the text
    // as it stands in the file.
    EXPECT_EQ(messages.lines[0], c.message);
    for (const Vec2 &p : data.points) EXPECT_TRUE(std::isfinite(p.x()) && std::isfinite(p.y()));
  }
  // Values that overflow once scaled are refused like non-numbers: the raw value when it
  // is read, the mapped point when a block is inserted.
  CollectedMessages messages;
  // 1e300 * 1e300 overflows a double, so the end's x is refused and the line lacks a value. The
  // second message carries ENDSEC, the group 0 that completed the line.
  DxfData data = read(write(entities({{"0", "LINE"}, {"10", "0"}, {"20", "0"}, {"11", "1e300"}, {"21", "0"}})), "", 36,
                      0, 0, 1e300);
  EXPECT_EQ(messages.lines, (std::vector<std::string>{"WARNING: Illegal value 1e300 in 'd.dxf'",
                                                      "WARNING: not enough input values for ENDSEC in 'd.dxf'"}));
  EXPECT_TRUE(data.points.empty());
  messages.lines.clear();
  // The block's 1e10 and the insert's factor 1e300 are each finite; their product 1e310 is not, so
  // the failure appears only when the insert maps the point.
  const Pairs pairs{{"0", "SECTION"}, {"2", "BLOCKS"},  {"0", "BLOCK"},    {"2", "b"},      {"0", "LINE"},
                    {"10", "0"},      {"20", "0"},      {"11", "1e10"},    {"21", "0"},     {"0", "ENDBLK"},
                    {"0", "ENDSEC"},  {"0", "SECTION"}, {"2", "ENTITIES"}, {"0", "INSERT"}, {"2", "b"},
                    {"10", "0"},      {"20", "0"},      {"41", "1e300"},   {"0", "ENDSEC"}, {"0", "EOF"}};
  DxfData inserted = read(write(pairs));
  EXPECT_EQ(messages.lines, std::vector<std::string>{"WARNING: Illegal value inf in 'd.dxf'"});
  EXPECT_TRUE(inserted.paths.empty());
}

// The text is compared whole, spaces included. The line's end (1, 0) is listed before its start
// (0, 0), and the path's indices run 1, 0.
TEST_F(DxfDataTest, DumpText)
{
  DxfData data = read(write(entities(line(0, 0, 1, 0))));
  EXPECT_EQ(data.dump(), "DxfData\n num points: 2\n num paths: 1\n num dims: 0\n points: "
                         "\n  x y: 1 0\n  x y: 0 0\n paths: \n  path:0\n  is_closed: 0\n  is_inner: 0"
                         "\n  index[0]==1\n  index[1]==0\nDxfData end");
}
} // namespace
