// Opening, receiving and closing the ".echo" file.
#include "EchoOutput.h"

#include "OutputFile.h"

EchoOutput::EchoOutput(const OutputFile &output)
    : output(output), stream(output.path()), open(stream.is_open()), installed(false)
{
  if (!open) {
    output.reportOpenFailure();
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
  output.reportWriteFailure();
  return false;
}
