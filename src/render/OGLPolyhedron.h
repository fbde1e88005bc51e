// The display-list polyhedron: an exact polyhedron's vertices, edges and facets held as
// doubles and compiled into four OpenGL display lists (vertices, edges, facets
// tessellated by GLU, axes).
#pragma once

#include "NefDrawing.h"

#include <array>
#include <bitset>
#include <vector>

class CGAL_Nef_polyhedron;

namespace CGAL {
namespace OGL {

class OGL_base_object
{
public:
  virtual ~OGL_base_object();
  virtual void draw() const = 0;
  virtual void init() = 0;
  virtual void toggle(int bit) = 0;
  virtual void setStyle(int style) = 0;
};

// Red, green, blue, alpha; the alpha is never used.
struct Color
{
  unsigned char red, green, blue, alpha;
};

// One facet as GLU cut it: primitives of the given GL type over points of the facet
// (which must outlive them) or points GLU made.
struct TessellatedFacet
{
  struct Primitive
  {
    unsigned int type;
    std::vector<const double *> points;
  };
  std::vector<Primitive> primitives;
};

// Cuts one facet into triangles with GLU (positive winding). On a GLU error it prints
// "Tessellation Error: <GLU's text>" once and returns false with no primitives. Points
// made where cycles cross are kept for the rest of the process.
bool tessellateFacet(const NefDrawing::Facet &facet, TessellatedFacet &result);

class Polyhedron : public OGL_base_object
{
public:
  enum Style { BOUNDARY = 0, SKELETON = 1 };

  Polyhedron();
  void draw() const override;
  void init() override;
  void toggle(int bit) override { switches.flip(size_t(bit)); }
  void setStyle(int s) override { style = s; }
  ~Polyhedron() override;
  virtual Color vertexColor(const NefDrawing::Vertex &v) const;
  virtual Color edgeColor(const NefDrawing::Edge &e) const;
  virtual Color facetColor(const NefDrawing::Facet &f, bool backFacing) const;

  // The lists of the four display lists, from base on.
  unsigned int displayListBase() const { return objectBase; }
  bool initialized() const { return isInitialized; }
  int getStyle() const { return style; }
  // xmin, ymin, zmin, xmax, ymax, zmax.
  const std::array<double, 6> &boundingBox() const { return bbox; }
  void setBoundingBox(const std::array<double, 6> &box) { bbox = box; }

  std::vector<NefDrawing::Vertex> vertices;
  std::vector<NefDrawing::Edge> edges;
  std::vector<NefDrawing::Facet> facets;

protected:
  unsigned int objectBase;
  bool isInitialized;
  std::array<double, 6> bbox;
  int style;
  std::bitset<1> switches;
};

} // namespace OGL
} // namespace CGAL

// Fills the lists and the bounding box from the exact polyhedron; with no vertices the
// box stays (-1, -1, -1, 1, 1, 1).
void convertNefToGlPolyhedron(const CGAL_Nef_polyhedron &N, CGAL::OGL::Polyhedron &P);
