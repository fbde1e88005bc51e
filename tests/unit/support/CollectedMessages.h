// The unit tests' one collector of printed messages: every message printed while an
// object of this class lives is kept, in order, instead of reaching standard error.
#pragma once

#include "Messages.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

class CollectedMessages
{
public:
  CollectedMessages() { setMessageHandler(&CollectedMessages::collect, &lines); }
  ~CollectedMessages() { setMessageHandler(nullptr, nullptr); }
  CollectedMessages(const CollectedMessages &) = delete;
  CollectedMessages &operator=(const CollectedMessages &) = delete;

  // The number of collected lines that are exactly this one.
  size_t count(const std::string &line) const { return size_t(std::count(lines.begin(), lines.end(), line)); }
  void clear() { lines.clear(); }

  std::vector<std::string> lines;

private:
  static void collect(const std::string &message, void *data)
  {
    static_cast<std::vector<std::string> *>(data)->push_back(message);
  }
};
