// Counting the facets that the writers' number text loses or leaves open.
#include "TextMeshCheck.h"

#include "Messages.h"

#include <boost/format.hpp>
#include <map>
#include <utility>

size_t reportTextMeshDamage(const std::vector<std::array<std::string, 3>> &triangles)
{
  auto collapsed = [](const std::array<std::string, 3> &t) { return t[0] == t[1] || t[1] == t[2] || t[0] == t[2]; };

  // Merging corners keeps every edge's uses balanced, so a closed surface that merges
  // is still "closed" by that count; what breaks is that an edge is no longer used
  // exactly once each way (two bodies touching, faces folded onto each other).
  size_t affected = 0;
  std::map<std::pair<std::string, std::string>, int> uses;
  for (const auto &t : triangles) {
    if (collapsed(t)) {
      ++affected;
      continue;
    }
    for (int i = 0; i < 3; ++i) ++uses[{t[i], t[(i + 1) % 3]}];
  }
  auto paired = [&](const std::string &a, const std::string &b) { return uses[{a, b}] == 1 && uses[{b, a}] == 1; };
  for (const auto &t : triangles) {
    if (collapsed(t)) continue;
    if (!paired(t[0], t[1]) || !paired(t[1], t[2]) || !paired(t[2], t[0])) ++affected;
  }
  if (affected) {
    printMessage(str(boost::format("WARNING: Written with six significant digits, %d facets are lost or no longer "
                                   "close the mesh.") % affected));
  }
  return affected;
}
