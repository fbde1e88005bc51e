// The STL reader: binary files recognised by their size, text files by their first
// word, and the facet rules of the text form.
#include "StlImport.h"
#include "PlatformServices.h"

#include "Dependencies.h"
#include "Messages.h"
#include "PolySet.h"
#include "TextTrim.h"

#include <array>
#include <boost/format.hpp>
#include <boost/lexical_cast.hpp>
#include <boost/regex.hpp>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace {
// Turns an STL file into triangles in one PolySet. The importer measures the file, compares its
// size with the one the facet count implies, and hands the stream to the binary or the text
// reader. Both readers add a polygon only once three usable vertices are known, so a bad facet is
// left out whole and the rest of the mesh is kept.
const size_t headerSize = 80;
const size_t countEnd = 84;
const size_t recordSize = 50;

uint32_t littleEndian32(const unsigned char *bytes)
{
  return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

float littleEndianFloat(const unsigned char *bytes)
{
  // The bytes are put together by value, so the host's byte order does not matter, and memcpy
  // avoids the aliasing rules a pointer cast would break.
  const uint32_t bits = littleEndian32(bytes);
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

void readBinary(std::istream &in, const std::string &filename, PolySet &ps)
{
  in.seekg(countEnd);
  std::array<unsigned char, recordSize> record;
  int skipped = 0;
  while (in.read(reinterpret_cast<char *>(record.data()), recordSize)) {
    std::array<double, 9> v;
    bool finite = true;
    for (size_t i = 0; i < 9; ++i) {
      // Bytes 0 to 11 hold the facet's normal, which is not used; nine floats fill bytes 12 to 47,
      // and the last two bytes are ignored.
      v[i] = littleEndianFloat(record.data() + 12 + 4 * i);
      finite = finite && std::isfinite(v[i]);
    }
    // A NaN or infinite vertex would break the exact arithmetic further on.
    if (!finite) {
      ++skipped;
      continue;
    }
    ps.beginPolygon();
    for (size_t i = 0; i < 9; i += 3) ps.addVertex(v[i], v[i + 1], v[i + 2]);
  }
  if (skipped > 0) {
    printMessage(str(boost::format("WARNING: Ignoring %d facet(s) with non-finite coordinates in import file '%s'.") %
                     skipped % filename));
  }
}

// A whole token as a finite number; "nan" and "inf" fail like words.
bool toFiniteDouble(const std::string &token, double &value)
{
  return boost::conversion::try_lexical_convert(token, value) && std::isfinite(value);
}

void readText(std::istream &in, PolySet &ps)
{
  static const boost::regex structure("solid|facet|endloop");
  static const boost::regex outerLoop("outer loop");
  static const boost::regex vertexLine("\\s*vertex\\s+([^\\s]+)\\s+([^\\s]+)\\s+([^\\s]+)");

  std::string line;
  // The caller has moved past the first word, so this drops the rest of the opening line, the name
  // included.
  std::getline(in, line);
  int counter = 0;
  bool dropped = false;
  std::array<Vec3, 3> vertices;
  while (in.good()) {
    std::getline(in, line);
    line = trimmed(line);
    boost::smatch match;
    // The search is not anchored, so endsolid and endfacet lines are passed over too.
    if (boost::regex_search(line, structure)) continue;
    if (boost::regex_search(line, outerLoop)) {
      counter = 0;
      dropped = false;
      continue;
    }
    if (!boost::regex_search(line, match, vertexLine)) continue;
    Vec3 v;
    bool parsed = true;
    for (int i = 0; i < 3 && parsed; ++i) parsed = toFiniteDouble(match[i + 1].str(), v[i]);
    if (!parsed) {
      printMessage(str(boost::format("WARNING: Can't parse vertex line '%s'.") % line));
      dropped = true;
      continue;
    }
    // After a bad vertex the others are ignored until the next outer loop; a fourth vertex is
    // ignored as well.
    if (dropped || counter >= 3) continue;
    vertices[counter++] = v;
    if (counter == 3) {
      ps.beginPolygon();
      for (const Vec3 &p : vertices) ps.addVertex(p);
    }
  }
}
} // namespace

PolySet *importStl(const std::string &filename)
{
  auto *ps = new PolySet(3);
  recordDependency(filename);
  std::ifstream in;
  if (isRegularFile(filename)) in.open(filename, std::ios::in | std::ios::binary | std::ios::ate);
  if (!in.is_open()) {
    printMessage(str(boost::format("WARNING: Can't open import file '%s'.") % filename));
    return ps;
  }
  const std::streamoff size = in.tellg();
  bool binary = false;
  in.seekg(headerSize);
  unsigned char countBytes[4];
  if (in.good() && in.read(reinterpret_cast<char *>(countBytes), 4)) {
    // The sum wraps as the 32-bit count field does; the comparison uses the full size.
    const uint32_t expected = uint32_t(countEnd) + uint32_t(recordSize) * littleEndian32(countBytes);
    binary = size >= 0 && static_cast<uint64_t>(size) == expected;
  }
  // A file too short to hold the count may still be a whole text file.
  in.clear();
  in.seekg(0);
  char first[5] = {};
  in.read(first, 5);
  if (binary && in.good()) {
    readBinary(in, filename, *ps);
  }
  else if (in.good() && std::string(first, 5) == "solid") {
    in.seekg(5);
    readText(in, *ps);
  }
  return ps;
}
