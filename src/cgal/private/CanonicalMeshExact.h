// The canonical mesh order for exact meshes, of any CGAL kernel (the Gmpq kernel of
// our Nef polyhedra as well as a lazy exact one) and any CGAL face graph (a polyhedral
// surface or a surface mesh). Only sources of this folder include it: it pulls in CGAL.
#pragma once

#include "CanonicalMesh.h"

#include <CGAL/Kernel/global_functions_3.h>
#include <CGAL/boost/graph/iterator.h>
#include <CGAL/boost/graph/properties.h>

#include <boost/graph/graph_traits.hpp>
#include <unordered_map>

namespace CanonicalMesh {

// x first, then y, then z, compared exactly.
struct ExactPointLess
{
  template <typename Point> bool operator()(const Point &a, const Point &b) const
  {
    return CGAL::compare_xyz(a, b) == CGAL::SMALLER;
  }
};

// The mesh's exact points and faces (vertex indices along each face's border) in the
// canonical order: what a writer lays out, whatever order the mesh holds them in. The
// descriptor map only looks vertices up; the order comes from the coordinates alone.
template <typename FaceGraph, typename Point>
void fromFaceGraph(const FaceGraph &mesh, std::vector<Point> &points, std::vector<Facet> &facets)
{
  using VertexDescriptor = typename boost::graph_traits<FaceGraph>::vertex_descriptor;
  const auto vertexPoint = get(CGAL::vertex_point, mesh);
  std::unordered_map<VertexDescriptor, size_t> index;
  for (const VertexDescriptor v : vertices(mesh)) {
    index.emplace(v, points.size());
    points.push_back(get(vertexPoint, v));
  }
  for (const auto f : faces(mesh)) {
    Facet facet;
    for (const VertexDescriptor v : CGAL::vertices_around_face(halfedge(f, mesh), mesh)) facet.push_back(index.at(v));
    facets.push_back(facet);
  }
  order(points, facets, ExactPointLess());
}

} // namespace CanonicalMesh
