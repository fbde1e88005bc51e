// Drawing evaluated geometry: flat 2D sets, meshes in the material colour and exact
// polyhedra from their display lists.
#include "CGALRenderer.h"

#include "CGAL_Nef_polyhedron.h"
#include "PolySet.h"
#include "Polygon2d.h"

#include <GL/glew.h>

// The order follows the private enum: vertex, edge and facet unmarked, then the same three marked.
// Reordering one without the other swaps colours silently.
Polyhedron::Polyhedron()
    : colors{{183, 232, 92, 120},  {171, 216, 86, 120}, {157, 203, 81, 120},
             {255, 246, 124, 120}, {255, 236, 94, 120}, {249, 215, 44, 120}}
{}

Polyhedron::~Polyhedron()
{
  // A base of 0 means no lists were made. Otherwise four consecutive lists are released, which
  // needs their GL context to be current.
  if (objectBase != 0) glDeleteLists(objectBase, 4);
}

CGAL::OGL::Color Polyhedron::vertexColor(const NefDrawing::Vertex &v) const
{
  return colors[v.mark ? VERTEX_MARKED : VERTEX_CLEAR];
}

CGAL::OGL::Color Polyhedron::edgeColor(const NefDrawing::Edge &e) const
{
  return colors[e.mark ? EDGE_MARKED : EDGE_CLEAR];
}

// At most one of polyset and polyhedron is set. A null pointer, another kind of geometry or an
// empty Nef polyhedron leaves both null; draw then does nothing and the bounding box is the empty
// one.
CGALRenderer::CGALRenderer(std::shared_ptr<const Geometry> geometry)
{
  if (const auto ps = std::dynamic_pointer_cast<const PolySet>(geometry)) {
    polyset = ps;
  }
  else if (const auto polygon = std::dynamic_pointer_cast<const Polygon2d>(geometry)) {
    // The shared pointer takes ownership of the tessellated set.
    polyset.reset(polygon->tesselate());
  }
  else if (const auto nef = std::dynamic_pointer_cast<const CGAL_Nef_polyhedron>(geometry)) {
    if (!nef->isEmpty()) {
      polyhedron = std::make_shared<Polyhedron>();
      convertNefToGlPolyhedron(*nef, *polyhedron);
      polyhedron->init();
    }
  }
}

CGALRenderer::~CGALRenderer() = default;

BoundingBox CGALRenderer::getBoundingBox() const
{
  if (polyhedron) {
    const std::array<double, 6> &b = polyhedron->boundingBox();
    return BoundingBox(Vec3(b[0], b[1], b[2]), Vec3(b[3], b[4], b[5]));
  }
  if (polyset) return polyset->getBoundingBox();
  return emptyBoundingBox();
}

// Both flags matter only for the polyhedron. Lighting may be left off on return; GLView::drawScene
// turns it on again at the start of each frame.
void CGALRenderer::draw(bool showFaces, bool showEdges) const
{
  if (polyset) {
    if (polyset->getDimension() == 2) {
      glDisable(GL_LIGHTING);
      glColor3f(0.0f, 0.75f, 0.6f);
      for (const PolySet::Polygon &polygon : polyset->polygons) {
        glBegin(GL_POLYGON);
        // The fill lies slightly below z = 0, and the outline is then drawn without a depth test
        // so that the fill cannot hide it.
        for (const Vec3 &p : polygon) glVertex3d(p.x(), p.y(), -0.1);
        glEnd();
      }
      glDisable(GL_DEPTH_TEST);
      glLineWidth(2);
      glColor3f(1.0f, 0.0f, 0.0f);
      polyset->drawEdges(0);
      glEnable(GL_DEPTH_TEST);
    }
    else {
      applyModeColor(COLORMODE_MATERIAL, nullptr);
      polyset->drawFaces(CSGMODE_NORMAL, Transform3::Identity(), nullptr);
    }
    return;
  }
  if (polyhedron) {
    polyhedron->setStyle(showFaces ? CGAL::OGL::Polyhedron::BOUNDARY : CGAL::OGL::Polyhedron::SKELETON);
    const unsigned int base = polyhedron->displayListBase();
    if (showFaces) {
      // List +2 holds the faces and is drawn lit; the edges and vertices in +1 and +0 follow with
      // lighting off, so they keep their plain colours.
      glCallList(base + 2);
      if (showEdges) {
        glDisable(GL_LIGHTING);
        glCallList(base + 1);
        glCallList(base + 0);
      }
    }
    else {
      glDisable(GL_LIGHTING);
      glCallList(base + 1);
      glCallList(base + 0);
    }
  }
}
