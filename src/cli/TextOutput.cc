// Opening, writing and closing a text output file, with its two failure messages.
#include "TextOutput.h"

#include "Messages.h"

#include <boost/format.hpp>

bool openTextOutput(std::ofstream &stream, const PendingFile &file, const std::string &fileName)
{
  stream.open(file.name(), std::ios::out | std::ios::trunc);
  if (stream.is_open()) return true;
  printMessage(str(boost::format("Can't open file \"%s\" for export") % fileName));
  return false;
}

bool writeAndCloseTextOutput(std::ofstream &stream, PendingFile &file, const std::string &text,
                             const std::string &fileName)
{
  stream << text;
  // A full disk often shows only when the buffer is flushed on closing.
  stream.close();
  if (!stream.fail() && file.commit()) return true;
  printMessage(str(boost::format("ERROR: \"%s\" write error. (Disk full?)") % fileName));
  return false;
}
