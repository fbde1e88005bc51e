// Opening, receiving and closing the ".echo" file, with its two failure reports.
#include "EchoOutput.h"

#include <boost/format.hpp>

EchoOutput::EchoOutput(const std::string &fileName)
  : fileName(fileName), stream(fileName), open(stream.is_open()), installed(false)
{
  if (!open) {
    printMessage(str(boost::format("Can't open file \"%s\" for export") % fileName));
    return;
  }
  setMessageHandler(&Echostream::writeLine, &stream);
  installed = true;
}

EchoOutput::~EchoOutput()
{
  if (installed) setMessageHandler(nullptr, nullptr);
}

bool EchoOutput::finish()
{
  if (installed) {
    setMessageHandler(nullptr, nullptr);
    installed = false;
  }
  if (!open) return false;
  // A full disk often shows only when the buffer is flushed on closing.
  stream.close();
  open = false;
  if (!stream.fail()) return true;
  printMessage(str(boost::format("ERROR: \"%s\" write error. (Disk full?)") % fileName));
  return false;
}
