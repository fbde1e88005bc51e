// Aligned vector text for the geometry dumps, built on the locale-free number form.
#include "MatrixText.h"

#include "NumberFormat.h"

#include <vector>

std::string matrixText(std::initializer_list<double> values, const std::string &separator)
{
  std::vector<std::string> texts;
  size_t width = 0;
  for (double value : values) {
    texts.push_back(formatGeneralNumber(value));
    if (texts.back().size() > width) width = texts.back().size();
  }
  std::string result;
  for (size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) result += separator;
    result.append(width - texts[i].size(), ' ');
    result += texts[i];
  }
  return result;
}
