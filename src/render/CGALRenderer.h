// The renderer of fully evaluated geometry (PNG output with --render): a mesh directly, a
// 2D set after tessellation, and an exact polyhedron through display lists.
#pragma once

#include "OGLPolyhedron.h"
#include "Renderer.h"

#include <memory>

class Geometry;
class PolySet;

// The renderer's display-list polyhedron, with its own vertex and edge colours.
class Polyhedron : public CGAL::OGL::Polyhedron
{
public:
  Polyhedron();
  // Deletes the display lists, if any were made.
  ~Polyhedron() override;
  CGAL::OGL::Color vertexColor(const NefDrawing::Vertex &v) const override;
  CGAL::OGL::Color edgeColor(const NefDrawing::Edge &e) const override;

private:
  enum { VERTEX_CLEAR, EDGE_CLEAR, FACET_CLEAR, VERTEX_MARKED, EDGE_MARKED, FACET_MARKED };
  CGAL::OGL::Color colors[6];
};

class CGALRenderer : public Renderer
{
public:
  // The display lists are compiled here, so the view's context must be current.
  explicit CGALRenderer(std::shared_ptr<const Geometry> geometry);
  ~CGALRenderer() override;
  void draw(bool showFaces, bool showEdges) const override;
  BoundingBox getBoundingBox() const override;

  const std::shared_ptr<Polyhedron> &glPolyhedron() const { return polyhedron; }
  const std::shared_ptr<const PolySet> &polySet() const { return polyset; }

private:
  std::shared_ptr<Polyhedron> polyhedron;
  std::shared_ptr<const PolySet> polyset;
};
