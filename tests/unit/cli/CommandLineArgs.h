// Builds an argv from words for the tests that parse command lines.
#pragma once

#include <string>
#include <vector>

class CommandLineArgs
{
public:
  explicit CommandLineArgs(std::vector<std::string> words) : words(std::move(words))
  {
    for (std::string &word : this->words) pointers.push_back(word.data());
    pointers.push_back(nullptr);
  }
  int argc() const { return static_cast<int>(words.size()); }
  char **argv() { return pointers.data(); }

private:
  std::vector<std::string> words;
  std::vector<char *> pointers;
};
