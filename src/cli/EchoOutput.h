// The ".echo" output of a run: a file that receives every message delivered from its
// opening on, instead of standard error. Unlike the other outputs it is opened under the
// target's own name, as its messages are written while the run goes on.
#pragma once

#include "Messages.h"

class OutputFile;

class EchoOutput
{
public:
  // Opens the output's file (truncating) and makes it the receiver of all messages. A
  // file that cannot be opened is reported, and the messages stay on standard error.
  explicit EchoOutput(const OutputFile &output);
  // Gives the messages back to standard error if finish was not called.
  ~EchoOutput();

  EchoOutput(const EchoOutput &) = delete;
  EchoOutput &operator=(const EchoOutput &) = delete;

  bool isOpen() const { return open; }

  // Gives the messages back to standard error and closes the file. False when the file
  // could not be opened or written; a write failure is reported here.
  bool finish();

private:
  const OutputFile &output;
  Echostream stream;
  bool open;
  bool installed;
};
