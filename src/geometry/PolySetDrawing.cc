// The drawing of a mesh as triangles with normals and as line loops.
#include "PolySetDrawing.h"

#include "PolySet.h"

namespace {
// Returns a moved copy, so the mesh's own vertices stay untouched while the two faces of a slab
// are drawn from them.
Vec3 lifted(const Vec3 &v, double z) { return Vec3(v.x(), v.y(), v.z() + z); }

Vec3 at(const Vec2 &v, double z) { return Vec3(v.x(), v.y(), z); }

// Half the thickness of the slab a 2D set is drawn as.
double slabHalfThickness(int csgmode) { return (1 + 0.1 * (csgmode & 16)) / 2; }

// A 3D polygon: triangles and quads as they are, anything else as a fan around the
// mean of its vertices.
void drawPolygon3d(DrawSink &sink, const PolySet::Polygon &p, bool mirrored)
{
  const size_t n = p.size();
  if (n == 3) {
    drawTriangle(sink, p[0], p[1], p[2], 0, mirrored);
  }
  else if (n == 4) {
    // The quad is cut along the diagonal from p[1] to p[3]. Both halves keep the polygon's vertex
    // order, and each gets its own normal, so a quad that is not flat shows a fold there.
    drawTriangle(sink, p[0], p[1], p[3], 0, mirrored);
    drawTriangle(sink, p[2], p[3], p[1], 0, mirrored);
  }
  else if (n > 0) {
    // The fan fits polygons whose mean can see every edge, convex ones among them. An empty
    // polygon never gets here, which keeps the division by n valid.
    Vec3 c = Vec3::Zero();
    for (const auto &v : p) c += v;
    c /= double(n);
    // The modulo closes the fan: with n = 5, the step j = 5 joins p[4] to p[0].
    for (size_t j = 1; j <= n; ++j) drawTriangle(sink, c, p[j - 1], p[j % n], 0, mirrored);
  }
}

// One layer of a 2D slab at offset z; the bottom layer is wound the other way so that
// both faces point out of the slab.
void drawPolygonLayer(DrawSink &sink, const PolySet::Polygon &p, double z, bool mirrored)
{
  const size_t n = p.size();
  const bool bottom = z < 0;
  if (n == 3) {
    if (bottom) drawTriangle(sink, p[0], p[2], p[1], z, mirrored);
    else drawTriangle(sink, p[0], p[1], p[2], z, mirrored);
  }
  else if (n == 4) {
    if (bottom) {
      // Both layers are cut along the same diagonal, p[1] to p[3]; only the order of the corners
      // is reversed here.
      drawTriangle(sink, p[0], p[3], p[1], z, mirrored);
      drawTriangle(sink, p[2], p[1], p[3], z, mirrored);
    }
    else {
      drawTriangle(sink, p[0], p[1], p[3], z, mirrored);
      drawTriangle(sink, p[2], p[3], p[1], z, mirrored);
    }
  }
  else if (n > 0) {
    Vec3 c = Vec3::Zero();
    // The centre is built at height 0 because drawTriangle adds z to it later, as it does to the
    // rim vertices.
    for (const auto &v : p) c += Vec3(v.x(), v.y(), 0);
    c /= double(n);
    for (size_t j = 1; j <= n; ++j) {
      if (bottom) drawTriangle(sink, c, p[j % n], p[j - 1], z, mirrored);
      else drawTriangle(sink, c, p[j - 1], p[j % n], z, mirrored);
    }
  }
}

// The wall quad between edge ends a and b, from bottom to top.
void drawWall(DrawSink &sink, const Vec3 &a0, const Vec3 &a1, const Vec3 &b0, const Vec3 &b1, bool mirrored)
{
  // The two triangles share the diagonal from a1 to b0. Their z offset is 0 because the callers
  // pass corners already at their final heights.
  drawTriangle(sink, a1, a0, b0, 0, mirrored);
  drawTriangle(sink, a1, b0, b1, 0, mirrored);
}

void drawSlab(const PolySet &ps, DrawSink &sink, int csgmode, bool mirrored)
{
  // Without bit 16, h is 0.5 and t is 1; with it, h is (1 + 0.1 * 16) / 2 = 1.3 and t is 2.6.
  const double h = slabHalfThickness(csgmode);
  const double t = 2 * h;
  sink.begin(DrawSink::Primitive::Triangles);
  // Runs twice, bottom then top: for h = 0.5, z is -0.5, then 0.5, and the next value, 1.5, is no
  // longer below t = 1.
  for (double z = -h; z < t; z += t) {
    for (const auto &p : ps.polygons) drawPolygonLayer(sink, p, z, mirrored);
  }
  const auto &outlines = ps.getPolygon().outlines();
  // With outlines at hand, walls stand only on the true border. The fallback below puts a wall on
  // every polygon edge, including edges that two neighbouring polygons share inside the shape.
  if (!outlines.empty()) {
    for (const auto &outline : outlines) {
      const auto &v = outline.vertices;
      const size_t n = v.size();
      for (size_t j = 1; j <= n; ++j) {
        const Vec2 &a = v[j - 1], &b = v[j % n];
        drawWall(sink, at(a, -h), at(a, h), at(b, -h), at(b, h), mirrored);
      }
    }
  }
  else {
    for (const auto &p : ps.polygons) {
      const size_t n = p.size();
      for (size_t j = 1; j <= n; ++j) {
        const Vec3 &a = p[j - 1], &b = p[j % n];
        drawWall(sink, lifted(a, -h), lifted(a, h), lifted(b, -h), lifted(b, h), mirrored);
      }
    }
  }
  sink.end();
}

void drawLoop(DrawSink &sink, const std::vector<Vec2> &vertices, double z)
{
  sink.begin(DrawSink::Primitive::LineLoop);
  for (const auto &v : vertices) sink.vertex(at(v, z));
  sink.end();
}
} // namespace

void drawTriangle(DrawSink &sink, const Vec3 &p0, const Vec3 &p1, const Vec3 &p2, double z, bool mirrored)
{
  const Vec3 a = p1 - p0;
  const Vec3 b = p1 - p2;
  const Vec3 n = a.cross(b);
  // The normal follows the argument order and ignores z and mirrored: (0,0,0), (1,0,0), (0,1,0)
  // give (1,0,0) x (1,-1,0) = (0,0,-1). The three points must not lie on one line, since the
  // length is the divisor.
  sink.normal(n / n.norm());
  sink.vertex(lifted(p0, z));
  // A mirroring matrix turns the winding round on screen; swapping the last two vertices turns it
  // back, so front faces still count as front faces.
  if (mirrored) {
    sink.vertex(lifted(p2, z));
    sink.vertex(lifted(p1, z));
  }
  else {
    sink.vertex(lifted(p1, z));
    sink.vertex(lifted(p2, z));
  }
}

void drawPolySetFaces(const PolySet &ps, DrawSink &sink, int csgmode, bool mirrored)
{
  if (ps.getDimension() == 3) {
    for (const auto &p : ps.polygons) {
      sink.begin(DrawSink::Primitive::Triangles);
      drawPolygon3d(sink, p, mirrored);
      sink.end();
    }
  }
  else if (ps.getDimension() == 2) {
    drawSlab(ps, sink, csgmode, mirrored);
  }
}

void drawPolySetEdges(const PolySet &ps, DrawSink &sink, int csgmode)
{
  sink.setLighting(false);
  if (ps.getDimension() == 2) {
    // Only the embedded outlines are drawn, so a 2D set that has polygons but no outlines shows no
    // edges.
    const auto &outlines = ps.getPolygon().outlines();
    if (csgmode != 0) {
      const double h = slabHalfThickness(csgmode);
      for (const auto &outline : outlines) {
        drawLoop(sink, outline.vertices, -h);
        drawLoop(sink, outline.vertices, h);
        // Lines takes its vertices in pairs, so each outline vertex must send exactly its bottom
        // and top point.
        sink.begin(DrawSink::Primitive::Lines);
        for (const auto &v : outline.vertices) {
          sink.vertex(at(v, -h));
          sink.vertex(at(v, h));
        }
        sink.end();
      }
    }
    else {
      for (const auto &outline : outlines) drawLoop(sink, outline.vertices, -0.1);
    }
  }
  else if (ps.getDimension() == 3) {
    for (const auto &p : ps.polygons) {
      sink.begin(DrawSink::Primitive::LineLoop);
      for (const auto &v : p) sink.vertex(v);
      sink.end();
    }
  }
  // Lighting is on after this call whatever it was before; the earlier state is not saved.
  sink.setLighting(true);
}
