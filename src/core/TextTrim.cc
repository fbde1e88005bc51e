// Trimming of white space around the tokens and lines the file readers take apart.
#include "TextTrim.h"

std::string trimmed(const std::string &text)
{
  const char *space = " \t\n\r\v\f";
  const size_t first = text.find_first_not_of(space);
  if (first == std::string::npos) return std::string();
  const size_t last = text.find_last_not_of(space);
  return text.substr(first, last - first + 1);
}
