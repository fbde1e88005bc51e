// The unit tests' one checker of meshes: vertices and facets either read back from a
// written file (ASCII STL, OFF, AMF) or taken from a mesh of the program (a PolySet),
// and what they hold: whether the surface is closed and consistently oriented, its
// enclosed volume, its bounding box and its outward normals. Header-only, so that any
// test can use it.
#pragma once

#include "PolySet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace meshcheck {

using Point = std::array<double, 3>;

struct Mesh
{
  std::vector<Point> vertices;
  // Vertex indices along each facet's border.
  std::vector<std::vector<size_t>> facets;
  // The normal written for each facet (STL only).
  std::vector<Point> normals;
};

inline std::string readFile(const std::string &path)
{
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Numbers in the files are written in the C locale's form, so strtod reads them.
inline bool parseNumber(const std::string &word, double &value)
{
  if (word.empty()) return false;
  char *end = nullptr;
  value = std::strtod(word.c_str(), &end);
  return end == word.c_str() + word.size();
}

// Corners with equal coordinates become one vertex, as the written text identifies them.
class VertexTable
{
public:
  explicit VertexTable(Mesh &mesh) : mesh(mesh) {}
  size_t indexOf(const Point &p)
  {
    const auto found = index.find(p);
    if (found != index.end()) return found->second;
    mesh.vertices.push_back(p);
    return index[p] = mesh.vertices.size() - 1;
  }

private:
  Mesh &mesh;
  std::map<Point, size_t> index;
};

// ASCII STL as the writers lay it out; false with a reason when the text is not that.
inline bool parseStl(const std::string &text, Mesh &mesh, std::string &error)
{
  mesh = Mesh();
  VertexTable table(mesh);
  std::istringstream in(text);
  std::string word;
  if (!(in >> word) || word != "solid") {
    error = "no solid line";
    return false;
  }
  std::getline(in, word);
  while (in >> word) {
    if (word == "endsolid") return true;
    if (word != "facet") {
      error = "expected facet, got " + word;
      return false;
    }
    std::string normalWord, nx, ny, nz, outer, loop;
    in >> normalWord >> nx >> ny >> nz >> outer >> loop;
    Point normal;
    if (normalWord != "normal" || !parseNumber(nx, normal[0]) || !parseNumber(ny, normal[1]) ||
        !parseNumber(nz, normal[2]) || outer != "outer" || loop != "loop") {
      error = "bad facet header";
      return false;
    }
    std::vector<size_t> facet;
    while (in >> word && word == "vertex") {
      std::string x, y, z;
      in >> x >> y >> z;
      Point p;
      if (!parseNumber(x, p[0]) || !parseNumber(y, p[1]) || !parseNumber(z, p[2])) {
        error = "bad vertex " + x + " " + y + " " + z;
        return false;
      }
      facet.push_back(table.indexOf(p));
    }
    if (word != "endloop" || !(in >> word) || word != "endfacet" || facet.size() != 3) {
      error = "bad facet end";
      return false;
    }
    mesh.facets.push_back(facet);
    mesh.normals.push_back(normal);
  }
  error = "no endsolid line";
  return false;
}

// OFF: the header word, the counts, the vertices, then each facet as its size and indices.
inline bool parseOff(const std::string &text, Mesh &mesh, std::string &error)
{
  mesh = Mesh();
  std::istringstream in(text);
  std::string word;
  size_t nv = 0, nf = 0, ne = 0;
  if (!(in >> word) || word != "OFF" || !(in >> nv >> nf >> ne)) {
    error = "bad OFF header";
    return false;
  }
  for (size_t i = 0; i < nv; ++i) {
    std::string x, y, z;
    Point p;
    if (!(in >> x >> y >> z) || !parseNumber(x, p[0]) || !parseNumber(y, p[1]) || !parseNumber(z, p[2])) {
      error = "bad vertex";
      return false;
    }
    mesh.vertices.push_back(p);
  }
  for (size_t i = 0; i < nf; ++i) {
    size_t n = 0;
    if (!(in >> n)) {
      error = "bad facet";
      return false;
    }
    std::vector<size_t> facet(n);
    for (auto &index : facet) {
      if (!(in >> index) || index >= nv) {
        error = "bad facet index";
        return false;
      }
    }
    mesh.facets.push_back(facet);
  }
  if (in >> word) {
    error = "text after the last facet: " + word;
    return false;
  }
  return true;
}

inline bool elementText(const std::string &text, size_t &pos, const std::string &tag, std::string &content)
{
  const std::string open = "<" + tag + ">", close = "</" + tag + ">";
  const size_t start = text.find(open, pos);
  if (start == std::string::npos) return false;
  const size_t end = text.find(close, start);
  if (end == std::string::npos) return false;
  content = text.substr(start + open.size(), end - start - open.size());
  pos = end + close.size();
  return true;
}

// AMF as the writer lays it out: the vertex list, then the triangles of one volume.
inline bool parseAmf(const std::string &text, Mesh &mesh, std::string &error)
{
  mesh = Mesh();
  const size_t verticesEnd = text.find("</vertices>");
  if (text.find("<amf unit=\"millimeter\">") == std::string::npos || verticesEnd == std::string::npos ||
      text.find("</amf>") == std::string::npos) {
    error = "no amf frame";
    return false;
  }
  size_t pos = 0;
  std::string coordinates;
  while (elementText(text, pos, "coordinates", coordinates) && pos < verticesEnd) {
    size_t cpos = 0;
    std::string x, y, z;
    Point p;
    if (!elementText(coordinates, cpos, "x", x) || !elementText(coordinates, cpos, "y", y) ||
        !elementText(coordinates, cpos, "z", z) || !parseNumber(x, p[0]) || !parseNumber(y, p[1]) ||
        !parseNumber(z, p[2])) {
      error = "bad coordinates";
      return false;
    }
    mesh.vertices.push_back(p);
  }
  pos = verticesEnd;
  std::string triangle;
  while (elementText(text, pos, "triangle", triangle)) {
    size_t tpos = 0;
    std::vector<size_t> facet;
    for (const char *tag : {"v1", "v2", "v3"}) {
      std::string v;
      double index = 0;
      if (!elementText(triangle, tpos, tag, v) || !parseNumber(v, index) || index < 0 ||
          index >= double(mesh.vertices.size())) {
        error = "bad triangle";
        return false;
      }
      facet.push_back(size_t(index));
    }
    mesh.facets.push_back(facet);
  }
  return true;
}

// A mesh's polygons as vertices and facets; equal coordinates make one vertex, as a
// reader of the written text would take them.
inline Mesh meshOf(const PolySet &ps)
{
  Mesh mesh;
  VertexTable table(mesh);
  for (const auto &p : ps.polygons) {
    std::vector<size_t> facet;
    for (const auto &v : p) facet.push_back(table.indexOf({v.x(), v.y(), v.z()}));
    mesh.facets.push_back(facet);
  }
  return mesh;
}

inline bool readStl(const std::string &path, Mesh &mesh, std::string &error)
{
  return parseStl(readFile(path), mesh, error);
}
inline bool readOff(const std::string &path, Mesh &mesh, std::string &error)
{
  return parseOff(readFile(path), mesh, error);
}
inline bool readAmf(const std::string &path, Mesh &mesh, std::string &error)
{
  return parseAmf(readFile(path), mesh, error);
}

// Empty when every edge is used exactly twice, once in each direction (a closed surface
// whose facets agree on their orientation); otherwise a description of the first faults.
inline std::string closednessProblems(const Mesh &mesh)
{
  std::map<std::pair<size_t, size_t>, int> directed;
  for (const auto &facet : mesh.facets) {
    for (size_t i = 0; i < facet.size(); ++i) {
      const size_t a = facet[i], b = facet[(i + 1) % facet.size()];
      if (a == b) return "a facet repeats a vertex";
      ++directed[{a, b}];
    }
  }
  std::ostringstream problems;
  int shown = 0;
  for (const auto &entry : directed) {
    const auto reverse = directed.find({entry.first.second, entry.first.first});
    const int back = reverse == directed.end() ? 0 : reverse->second;
    if (entry.second != 1 || back != 1) {
      if (shown++ < 5) {
        const Point &a = mesh.vertices[entry.first.first], &b = mesh.vertices[entry.first.second];
        problems << "edge (" << a[0] << "," << a[1] << "," << a[2] << ")-(" << b[0] << "," << b[1] << "," << b[2]
                 << ") used " << entry.second << " times this way and " << back << " the other; ";
      }
    }
  }
  return problems.str();
}

// The enclosed volume: signed tetrahedra from the origin over every facet's fan.
inline double volume(const Mesh &mesh)
{
  double sum = 0;
  for (const auto &facet : mesh.facets) {
    const Point &a = mesh.vertices[facet[0]];
    for (size_t i = 1; i + 1 < facet.size(); ++i) {
      const Point &b = mesh.vertices[facet[i]], &c = mesh.vertices[facet[i + 1]];
      sum +=
          a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) + a[2] * (b[0] * c[1] - b[1] * c[0]);
    }
  }
  return sum / 6;
}

// The same of a mesh of the program, through meshOf.
inline std::string closednessProblems(const PolySet &ps) { return closednessProblems(meshOf(ps)); }
inline double volume(const PolySet &ps) { return volume(meshOf(ps)); }

struct Box
{
  Point min{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
  Point max{-std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
            -std::numeric_limits<double>::max()};
};

// The box of the vertices that facets use.
inline Box boundingBox(const Mesh &mesh)
{
  Box box;
  for (const auto &facet : mesh.facets) {
    for (size_t index : facet) {
      for (int k = 0; k < 3; ++k) {
        box.min[k] = std::min(box.min[k], mesh.vertices[index][k]);
        box.max[k] = std::max(box.max[k], mesh.vertices[index][k]);
      }
    }
  }
  return box;
}

// The number of STL facets whose written normal is not the unit normal of its corners'
// winding (within tol on each component). Slivers are not judged: six-digit corners can
// turn a thin triangle's normal anywhere, even flip it.
inline size_t wrongNormals(const Mesh &mesh, double tol = 0.05)
{
  size_t wrong = 0;
  for (size_t f = 0; f < mesh.facets.size() && f < mesh.normals.size(); ++f) {
    const Point &a = mesh.vertices[mesh.facets[f][0]], &b = mesh.vertices[mesh.facets[f][1]],
                &c = mesh.vertices[mesh.facets[f][2]];
    const Point u{b[0] - a[0], b[1] - a[1], b[2] - a[2]}, v{c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    Point n{u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    const double lu = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
    const double lv = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (std::min(lu, lv) < 1e-3 || length < 1e-2 * lu * lv) continue;
    for (int k = 0; k < 3; ++k) {
      if (std::fabs(n[k] / length - mesh.normals[f][k]) > tol) {
        ++wrong;
        break;
      }
    }
  }
  return wrong;
}

} // namespace meshcheck
