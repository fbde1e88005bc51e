// Collects the messages printed while an object of this class lives.
#pragma once

#include "Messages.h"

#include <string>
#include <vector>

class CollectedMessages
{
public:
  // Hands out the address of lines, so the object must stay where it is; copying is therefore
  // deleted.
  CollectedMessages() { setMessageHandler(&CollectedMessages::collect, &lines); }
  // Runs while lines still exists, before the vector itself is destroyed.
  ~CollectedMessages() { setMessageHandler(nullptr, nullptr); }
  CollectedMessages(const CollectedMessages &) = delete;
  CollectedMessages &operator=(const CollectedMessages &) = delete;

  std::vector<std::string> lines;

private:
  static void collect(const std::string &message, void *data)
  {
    static_cast<std::vector<std::string> *>(data)->push_back(message);
  }
};
