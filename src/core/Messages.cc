// Message delivery, capture buffers, deprecation-once and the debug filter.
#include "Messages.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>
#include <unistd.h>

// Text passes up to three stages in a fixed order: a hold open on the calling thread, the
// innermost capture buffer, then the installed handler or standard error. captureAndOutputMessage
// copies into the buffer and hands on to outputMessage, while debug lines enter at outputMessage
// and so skip capture. The hold pointer is per thread; the handler, capture stack and notice set
// are shared by the whole process.
std::string debugOption;
std::vector<std::string> messageCaptureStack;

namespace {
MessageHandler currentHandler = nullptr;
void *currentUserData = nullptr;
std::set<std::string> deprecationNotices;
// Null when no hold is open; otherwise points at a list owned by whoever opened the hold, which
// must outlive it.
thread_local MessageHold::List *heldMessages = nullptr;

// Keeps the message when a hold is open on this thread.
bool hold(MessageHold::Held::Kind kind, const std::string &message)
{
  if (!heldMessages) return false;
  heldMessages->push_back({kind, message});
  return true;
}

void appendLine(std::string &buffer, const std::string &text)
{
  if (!buffer.empty()) buffer += "\n";
  buffer += text;
}

std::string asciiLower(std::string s)
{
  // Taken as unsigned char because std::tolower is undefined for negative values, which bytes
  // above 127 can be as plain char.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}
} // namespace

void printMessage(const std::string &message)
{
  if (message.empty()) return;
  captureAndOutputMessage(message);
}

void captureAndOutputMessage(const std::string &message)
{
  // Tested before the capture, so held text enters a capture buffer only when it is delivered.
  if (hold(MessageHold::Held::Kind::Message, message)) return;
  if (!messageCaptureStack.empty()) appendLine(messageCaptureStack.back(), message);
  outputMessage(message);
}

void outputMessage(const std::string &message)
{
  if (message.empty()) return;
  if (hold(MessageHold::Held::Kind::Output, message)) return;
  if (currentHandler) {
    currentHandler(message, currentUserData);
    return;
  }
  // One write, so that a line is never split between other writers of stderr.
  const std::string line = message + "\n";
  ssize_t ignored = ::write(STDERR_FILENO, line.data(), line.size());
  (void)ignored;
}

void setMessageHandler(MessageHandler handler, void *userData)
{
  currentHandler = handler;
  currentUserData = userData;
}

void pushMessageCapture() { messageCaptureStack.emplace_back(); }

void popMessageCapture()
{
  if (messageCaptureStack.empty()) return;
  // Copied before the pop destroys it. Inner text joins the enclosing buffer: "a" outside and "b"
  // inside leave "a\nb".
  const std::string text = messageCaptureStack.back();
  messageCaptureStack.pop_back();
  if (!messageCaptureStack.empty() && !text.empty()) appendLine(messageCaptureStack.back(), text);
}

void printDeprecationOnce(const std::string &message)
{
  // The hold comes before the duplicate test, so a held thread keeps repeats too and delivery
  // reduces them to one.
  if (hold(MessageHold::Held::Kind::Deprecation, message)) return;
  if (deprecationNotices.count(message)) return;
  if (!message.empty()) captureAndOutputMessage(message);
  deprecationNotices.insert(message);
}

std::string debugShortName(const std::string &sourcePath)
{
  std::string name = sourcePath;
  const auto src = name.find("src/");
  if (src != std::string::npos) name.erase(src, 4);
  const auto slash = name.find_last_of('/');
  const auto dot = name.find_last_of('.');
  // The dot must follow the last slash: "src/core/Module.cc" gives "core/Module", while
  // "lib.d/file" keeps its dot.
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) name.erase(dot);
  return name;
}

void printDebug(const std::string &sourcePath, const std::string &message)
{
  if (debugOption.empty()) return;
  const std::string shortName = debugShortName(sourcePath);
  // "all" is matched exactly; other text is a substring search ignoring case, so "module" selects
  // both core/Module and core/ModuleCache.
  if (debugOption != "all" && asciiLower(shortName).find(asciiLower(debugOption)) == std::string::npos) {
    return;
  }
  outputMessage(shortName + ": " + message);
}

// The earlier list is remembered so that holds nest; they must end on the same thread in reverse
// order of opening.
MessageHold::MessageHold(List &into) : previous(heldMessages) { heldMessages = &into; }

MessageHold::~MessageHold() { heldMessages = previous; }

void MessageHold::deliver(const List &held)
{
  // Each kind goes back through the function that held it, so capture and the once-only test apply
  // now.
  for (const Held &h : held) {
    switch (h.kind) {
    case Held::Kind::Message: captureAndOutputMessage(h.text); break;
    case Held::Kind::Deprecation: printDeprecationOnce(h.text); break;
    case Held::Kind::Output: outputMessage(h.text); break;
    }
  }
}

Echostream::Echostream(const std::string &filename) : std::ofstream(filename, std::ios::out | std::ios::trunc) {}

void Echostream::writeLine(const std::string &message, void *userData)
{
  auto *stream = static_cast<Echostream *>(userData);
  *stream << message << "\n";
}
