// OFF files read with CGAL's reader into an exact polyhedron and handed on as polygons.
#include "OffImport.h"
#include "PlatformServices.h"

#include "CGALExact.h"
#include "CGALFailureGuard.h"
#include "Messages.h"
#include "PolySet.h"

#include <CGAL/IO/scan_OFF.h>
#include <boost/format.hpp>
#include <cctype>
#include <climits>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace {
bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool isAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

void skipLine(std::istream &in)
{
  if (in.eof()) return;
  char c = 0;
  while (in.get(c) && c != '\n') {}
}

// Whitespace and '#' comment lines, leaving the next character unread.
void skipComments(std::istream &in)
{
  char c = 0;
  while ((in >> c) && c == '#') skipLine(in);
  in.putback(c);
}

bool readBigEndian32(std::istream &in, int32_t &value)
{
  unsigned char bytes[4];
  if (!in.read(reinterpret_cast<char *>(bytes), 4)) return false;
  value = int32_t(uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | uint32_t(bytes[3]));
  return true;
}

struct OffCounts
{
  long long vertices = 0, facets = 0, edges = 0;
};

// Reads an OFF header as CGAL's reader does, token for token, and fails where it fails,
// but leaves out its arithmetic on the counts: the reader doubles the edge count in an
// int, which overflows from 2^30 on, although the format ignores that count.
bool readOffHeader(std::istream &in, OffCounts &counts)
{
  char c = 0;
  while ((in >> c) && c == '#') skipLine(in);
  if (!in) return false;
  const int maxKeyword = 42;
  char keyword[maxKeyword] = "";
  int i = 0;
  keyword[i++] = c;
  while (i < maxKeyword - 1 && in.get(c) && isAlnum(c)) keyword[i++] = c;
  keyword[i] = '\0';
  if (i < 2 || (isDigit(keyword[0]) && keyword[0] != '4') || isDigit(keyword[1])) return false;
  int j = 0;
  if (j + 1 < i && keyword[j] == 'S' && keyword[j + 1] == 'T') j += 2;
  if (j < i && keyword[j] == 'C') ++j;
  if (j < i && keyword[j] == 'N') ++j;
  if (j < i && keyword[j] == '4') ++j;
  const bool dimensional = j < i && keyword[j] == 'n';
  if (dimensional) ++j;
  const bool skel = std::strcmp(keyword + j, "SKEL") == 0;
  if (!skel && std::strcmp(keyword + j, "OFF") != 0) return false;

  skipComments(in);
  in >> c;
  bool binary = false;
  if (isDigit(c)) {
    in.putback(c);
    int n = 0;
    in >> n;
    counts.vertices = n;
  }
  else {
    i = 0;
    keyword[i++] = c;
    while (i < maxKeyword - 1 && in.get(c) && isAlnum(c)) keyword[i++] = c;
    keyword[i] = '\0';
    if (std::strcmp(keyword, "BINARY") != 0) return false;
    binary = true;
    if (c != '\n') skipLine(in);
  }
  if (binary) {
    int32_t a = 0, b = 0, e = 0;
    readBigEndian32(in, a);
    if (dimensional) readBigEndian32(in, a);
    readBigEndian32(in, b);
    if (!skel) readBigEndian32(in, e);
    counts.vertices = a;
    counts.facets = b;
    counts.edges = e;
  }
  else {
    int n = 0;
    if (dimensional) {
      in >> n;
      counts.vertices = n;
    }
    in >> n;
    counts.facets = n;
    if (!skel) {
      int e = 0;
      in >> e;
      counts.edges = e;
    }
  }
  return bool(in) && counts.facets >= 0;
}

// Whether CGAL's reader can be given the file: a header it reads, counts its arithmetic
// survives, and counts the bytes after the header can hold. The reader reserves room for
// the counts before it reads anything, so a header claiming billions of vertices in a
// small file would exhaust memory. In text every vertex is a line of at least three
// numbers and every facet one of at least four, "0 0 0" and "3 0 1 2", each after a
// blank or a line break; in binary they take 12 and 20 bytes. A file failing the test
// would be refused anyway, once the reader had taken the memory.
bool headerFitsFile(std::istream &in, std::streamoff fileSize)
{
  OffCounts counts;
  if (!readOffHeader(in, counts)) return false;
  if (counts.edges > INT_MAX / 2 || counts.edges < INT_MIN / 2) return false;
  if (counts.vertices < 0) return false;
  // The reader's estimate of the halfedges, about 2.1 (vertices + facets), is an int.
  if (double(counts.vertices + counts.facets + 10) * 2.1 > double(INT_MAX)) return false;
  const std::streamoff position = in.tellg();
  if (position < 0 || position > fileSize) return false;
  return 6 * counts.vertices + 8 * counts.facets <= fileSize - position;
}
} // namespace

void importOffFile(const std::string &filename, PolySet &result)
{
  std::ifstream in;
  if (isRegularFile(filename)) in.open(filename, std::ios::in | std::ios::binary);
  if (!in.is_open()) {
    printMessage(str(boost::format("WARNING: Can't open import file '%s'.") % filename));
    return;
  }
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0);
  CGAL_Polyhedron polyhedron;
  try {
    CGALFailureGuard guard;
    if (!headerFitsFile(in, size)) return;
    in.clear();
    in.seekg(0);
    CGAL::scan_OFF(in, polyhedron, false);
    if (in.fail()) return;
  }
  catch (const CGAL::Failure_exception &) {
    return;
  }
  catch (const std::length_error &) {
    return;
  }
  CGALUtils::polySetFromPolyhedron(polyhedron, result);
}
