// Writing a text output file.
#include "TextOutput.h"

#include "OutputFile.h"

#include <fstream>

bool writeTextOutput(OutputFile &output, const std::function<std::string()> &makeText)
{
  std::ofstream stream;
  if (!output.open(stream)) return false;
  // The callback may change the current directory, so a relative output name must be opened first.
  stream << makeText();
  return output.finish(stream);
}
