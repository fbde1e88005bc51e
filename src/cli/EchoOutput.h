// The ".echo" output of a run: a file that receives every message delivered from its
// opening on, instead of standard error.
#pragma once

#include "Messages.h"

#include <string>

class EchoOutput
{
public:
  // Opens the file (truncating) and makes it the receiver of all messages. A file that
  // cannot be opened is reported, and the messages stay on standard error.
  explicit EchoOutput(const std::string &fileName);
  // Gives the messages back to standard error if finish was not called.
  ~EchoOutput();

  EchoOutput(const EchoOutput &) = delete;
  EchoOutput &operator=(const EchoOutput &) = delete;

  bool isOpen() const { return open; }

  // Gives the messages back to standard error and closes the file. False when the file
  // could not be opened or written; a write failure is reported here.
  bool finish();

private:
  std::string fileName;
  Echostream stream;
  bool open;
  bool installed;
};
