// Filling the display-list polyhedron from an exact one, compiling its lists, and the
// GLU tessellation of its facets.
#include "OGLPolyhedron.h"

#include <GL/glew.h>
#include <GL/glu.h>

#include <algorithm>
#include <cstdio>
#include <deque>

namespace CGAL {
namespace OGL {

namespace {
// Points GLU makes where contours cross; display lists may point at them.
std::deque<std::array<double, 3>> &combinedPoints()
{
  // A deque keeps its elements in place when push_back adds more, so pointers handed out earlier
  // stay valid; a vector would move them as it grew.
  static std::deque<std::array<double, 3>> points;
  return points;
}

// Passed to gluTessBeginPolygon, which hands its address to every callback registered under a
// _DATA name. It lives on the stack of tessellateFacet, for one facet only.
struct TessellationState
{
  TessellatedFacet *result;
  bool failed;
};

using Callback = void(GLAPIENTRY *)();

void GLAPIENTRY beginCallback(GLenum type, void *data)
{
  auto *state = static_cast<TessellationState *>(data);
  state->result->primitives.push_back(TessellatedFacet::Primitive{type, {}});
}

// Nothing to close: the next beginCallback starts a new primitive by itself.
void GLAPIENTRY endCallback(void *) {}

void GLAPIENTRY vertexCallback(void *vertex, void *data)
{
  auto *state = static_cast<TessellationState *>(data);
  // back() on an empty vector is undefined, so a vertex that arrives before any begin gets a
  // triangle primitive of its own.
  if (state->result->primitives.empty()) state->result->primitives.push_back({GL_TRIANGLES, {}});
  state->result->primitives.back().points.push_back(static_cast<const double *>(vertex));
}

// GLU's coords last only for this call, so they are copied. The pointer given back through dataOut
// later reaches vertexCallback like any facet point. Neighbours and weights are ignored because
// only positions are drawn.
void GLAPIENTRY combineCallback(GLdouble coords[3], void *[4], GLfloat[4], void **dataOut, void *)
{
  combinedPoints().push_back({coords[0], coords[1], coords[2]});
  *dataOut = combinedPoints().back().data();
}

// The facet is left out, not the process ended: one bad facet should not cost the image.
void GLAPIENTRY errorCallback(GLenum code, void *data)
{
  auto *state = static_cast<TessellationState *>(data);
  // Once per facet: GLU may report the same fault for every vertex.
  if (!state->failed) {
    std::fprintf(stderr, "Tessellation Error: %s\n", reinterpret_cast<const char *>(gluErrorString(code)));
  }
  state->failed = true;
}

void setColor(const Color &c) { glColor3ub(c.red, c.green, c.blue); }
} // namespace

OGL_base_object::~OGL_base_object() = default;

// The result points into facet.coordinates instead of copying, so changing or freeing the facet's
// coordinates invalidates it.
bool tessellateFacet(const NefDrawing::Facet &facet, TessellatedFacet &result)
{
  result.primitives.clear();
  TessellationState state{&result, false};
  GLUtesselator *tess = gluNewTess();
  gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<Callback>(&beginCallback));
  gluTessCallback(tess, GLU_TESS_END_DATA, reinterpret_cast<Callback>(&endCallback));
  gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<Callback>(&vertexCallback));
  gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<Callback>(&combineCallback));
  gluTessCallback(tess, GLU_TESS_ERROR_DATA, reinterpret_cast<Callback>(&errorCallback));
  // Areas with a winding number above zero are filled. A hole running against its outer cycle adds
  // up to 1 - 1 = 0 and stays open.
  gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_POSITIVE);
  // The normal fixes the side from which winding is counted; reversed, an outer cycle would count
  // as -1 and vanish.
  gluTessNormal(tess, facet.normal.x(), facet.normal.y(), facet.normal.z());

  gluTessBeginPolygon(tess, &state);
  for (size_t k = 0; k < facet.cycleStarts.size(); ++k) {
    const size_t begin = facet.cycleStarts[k];
    // A cycle ends where the next starts, the last one at the end of the coordinates: starts {0,
    // 4} with 7 points give 0 to 3 and 4 to 6.
    const size_t end = k + 1 < facet.cycleStarts.size() ? facet.cycleStarts[k + 1] : facet.coordinates.size();
    gluTessBeginContour(tess);
    for (size_t i = begin; i < end; ++i) {
      // GLU takes the coordinates by non-const pointer but only reads them.
      double *point = const_cast<double *>(facet.coordinates[i].data());
      // The first pointer gives the position, the second is what vertexCallback receives for this
      // vertex.
      gluTessVertex(tess, point, point);
    }
    gluTessEndContour(tess);
  }
  gluTessEndPolygon(tess);
  gluDeleteTess(tess);
  // Primitives collected before the error are dropped, so a facet is either complete or absent.
  if (state.failed) result.primitives.clear();
  return !state.failed;
}

Polyhedron::Polyhedron() : objectBase(0), isInitialized(false), bbox{-1, -1, -1, 1, 1, 1}, style(BOUNDARY) {}

Polyhedron::~Polyhedron() = default;

Color Polyhedron::vertexColor(const NefDrawing::Vertex &v) const
{
  return v.mark ? Color{255, 246, 124, 120} : Color{183, 232, 92, 120};
}

Color Polyhedron::edgeColor(const NefDrawing::Edge &e) const
{
  return e.mark ? Color{255, 236, 94, 120} : Color{171, 216, 86, 120};
}

Color Polyhedron::facetColor(const NefDrawing::Facet &f, bool backFacing) const
{
  if (backFacing) return f.mark ? Color{249, 115, 144, 120} : Color{157, 103, 181, 120};
  return f.mark ? Color{249, 215, 44, 120} : Color{157, 203, 81, 120};
}

void Polyhedron::init()
{
  // The lists are compiled once; changes to vertices, edges or facets after this do not show.
  if (isInitialized) return;
  isInitialized = true;
  // Switches and style return to their defaults here, so toggle and setStyle hold only when called
  // after init.
  switches.reset(0);
  style = BOUNDARY;
  // Four consecutive names; draw relies on the same offsets: 0 vertices, 1 edges, 2 facets, 3
  // axes.
  objectBase = glGenLists(4);

  glNewList(objectBase + 0, GL_COMPILE);
  for (const NefDrawing::Vertex &v : vertices) {
    // Point size cannot change between glBegin and glEnd, so it is set before each pair.
    glPointSize(10);
    setColor(vertexColor(v));
    glBegin(GL_POINTS);
    glVertex3dv(v.point.data());
    glEnd();
  }
  glEndList();

  glNewList(objectBase + 1, GL_COMPILE);
  for (const NefDrawing::Edge &e : edges) {
    glLineWidth(5);
    setColor(edgeColor(e));
    glBegin(GL_LINE_STRIP);
    glVertex3dv(e.source.data());
    glVertex3dv(e.target.data());
    glEnd();
  }
  glEndList();

  glNewList(objectBase + 2, GL_COMPILE);
  TessellatedFacet pieces;
  for (const NefDrawing::Facet &f : facets) {
    // A facet that fails is skipped, but its edges and vertices are still drawn from their own
    // lists.
    if (!tessellateFacet(f, pieces)) continue;
    setColor(facetColor(f, false));
    for (const TessellatedFacet::Primitive &primitive : pieces.primitives) {
      glBegin(primitive.type);
      for (const double *point : primitive.points) {
        glNormal3dv(f.normal.data());
        glVertex3dv(point);
      }
      glEnd();
    }
  }
  glEndList();

  glNewList(objectBase + 3, GL_COMPILE);
  glLineWidth(2);
  glBegin(GL_LINES);
  glColor3f(1, 0, 0);
  glVertex3d(0, 0, 0);
  glVertex3d(5000, 0, 0);
  glColor3f(0, 1, 0);
  glVertex3d(0, 0, 0);
  glVertex3d(0, 5000, 0);
  glColor3f(0, 0, 1);
  glVertex3d(0, 0, 0);
  glVertex3d(0, 0, 5000);
  glEnd();
  glPointSize(10);
  glBegin(GL_POINTS);
  glColor3f(1, 0, 0);
  glVertex3d(5, 0, 0);
  glColor3f(0, 1, 0);
  glVertex3d(0, 5, 0);
  glColor3f(0, 0, 1);
  glVertex3d(0, 0, 5);
  glEnd();
  glEndList();
}

void Polyhedron::draw() const
{
  // Drawing compiles the lists first, as a const object could not.
  if (!isInitialized) const_cast<Polyhedron *>(this)->init();
  glPushMatrix();
  // The longest side is scaled to 4 units. A box of 10 x 20 x 5 gives extent 20 and factor 0.2.
  // The floor of 1.0 prevents division by zero for a single point.
  const double extent = std::max({bbox[3] - bbox[0], bbox[4] - bbox[1], bbox[5] - bbox[2], 1.0});
  glScaled(4.0 / extent, 4.0 / extent, 4.0 / extent);
  // Issued last, so applied to the points first: the box centre moves to the origin before
  // scaling.
  glTranslated(-(bbox[3] + bbox[0]) / 2, -(bbox[4] + bbox[1]) / 2, -(bbox[5] + bbox[2]) / 2);
  // Any style other than BOUNDARY leaves only edges and vertices.
  if (style == BOUNDARY) glCallList(objectBase + 2);
  glCallList(objectBase + 1);
  glCallList(objectBase + 0);
  if (switches[0]) glCallList(objectBase + 3);
  glPopMatrix();
}

} // namespace OGL
} // namespace CGAL

void convertNefToGlPolyhedron(const CGAL_Nef_polyhedron &N, CGAL::OGL::Polyhedron &P)
{
  NefDrawing::Lists lists;
  NefDrawing::collect(N, lists);
  // front() needs at least one vertex.
  if (!lists.vertices.empty()) {
    std::array<double, 6> box;
    const Vec3 &first = lists.vertices.front().point;
    // Starting from a real vertex keeps the box tight even when it lies far from the origin.
    box = {first.x(), first.y(), first.z(), first.x(), first.y(), first.z()};
    for (const NefDrawing::Vertex &v : lists.vertices) {
      for (int i = 0; i < 3; ++i) {
        box[i] = std::min(box[i], v.point[i]);
        box[3 + i] = std::max(box[3 + i], v.point[i]);
      }
    }
    P.setBoundingBox(box);
  }
  // Moving empties the local lists, so the box has to be computed before this.
  P.vertices = std::move(lists.vertices);
  P.edges = std::move(lists.edges);
  P.facets = std::move(lists.facets);
}
