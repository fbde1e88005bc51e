// The one set of print routines every warning, error, echo and debug line goes through:
// delivery to standard error or to an installed handler, capture buffers for compiled
// libraries, once-only deprecation notices and the --debug filter.
#pragma once

#include <boost/format.hpp>
#include <fstream>
#include <string>
#include <vector>

using MessageHandler = void (*)(const std::string &message, void *userData);

// Text of --debug; empty when debugging is off.
extern std::string debugOption;

// Open capture buffers, innermost last. The geometry caches read the innermost one.
extern std::vector<std::string> messageCaptureStack;

void printMessage(const std::string &message);
void captureAndOutputMessage(const std::string &message);
void outputMessage(const std::string &message);
void setMessageHandler(MessageHandler handler, void *userData);
void pushMessageCapture();
void popMessageCapture();
void printDeprecationOnce(const std::string &message);
void printDebug(const std::string &sourcePath, const std::string &message);

// Messages of work done on another thread than the one that prints. While a hold is
// open on a thread, every message printed there (messages, deprecation notices, debug
// lines) is kept in it, in order, instead of being delivered; the thread that waits for
// the work delivers them afterwards, so that they come in one order whatever the timing.
class MessageHold
{
public:
  struct Held
  {
    enum class Kind { Message, Deprecation, Output } kind;
    std::string text;
  };
  using List = std::vector<Held>;

  explicit MessageHold(List &into);
  ~MessageHold();
  MessageHold(const MessageHold &) = delete;
  MessageHold &operator=(const MessageHold &) = delete;

  // Delivers held messages as if they were printed now, on this thread.
  static void deliver(const List &held);

private:
  List *previous;
};

// The name a debug line is printed under: the source path without its first "src/"
// and without its extension.
std::string debugShortName(const std::string &sourcePath);

namespace messages_detail {
inline void feed(boost::format &) {}
template <typename T, typename... Rest> void feed(boost::format &f, const T &first, const Rest &...rest)
{
  f % first;
  feed(f, rest...);
}
} // namespace messages_detail

// Formats before the debug option is tested, as every caller expects; a format that
// does not fit its arguments prints "bad PRINTDB usage" instead.
template <typename... Args>
void printDebugFormatted(const char *sourcePath, const std::string &format, const Args &...args)
{
  std::string text;
  try {
    boost::format f(format);
    messages_detail::feed(f, args...);
    text = f.str();
  }
  catch (const boost::io::format_error &) {
    text = "bad PRINTDB usage";
  }
  printDebug(sourcePath, text);
}

#define PRINTDB(...) printDebugFormatted(__FILE__, __VA_ARGS__)

// The file stream that receives every delivered message of an ".echo" run.
class Echostream : public std::ofstream
{
public:
  explicit Echostream(const std::string &filename);
  static void writeLine(const std::string &message, void *userData);
};
