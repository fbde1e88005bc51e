// The output file's opening, completion and failure reports.
#include "OutputFile.h"

#include "Messages.h"

#include <boost/format.hpp>

OutputFile::OutputFile(const std::string &target, const std::string &shownName)
    : target(target), shownName(shownName), outputKind(outputKindForFile(shownName))
{}

bool OutputFile::open(std::ofstream &stream, std::ios::openmode mode)
{
  // Made at opening, not earlier: the run opens from its start directory, whatever the
  // current directory was when the output was named.
  pending.emplace(target);
  stream.open(pending->name(), mode | std::ios::out | std::ios::trunc);
  if (stream.is_open()) return true;
  reportOpenFailure();
  return false;
}

bool OutputFile::finish(std::ofstream &stream)
{
  // A full disk often shows only when the buffer is flushed on closing.
  if (stream.is_open()) stream.close();
  const bool written = !stream.fail() && pending && pending->commit();
  pending.reset();
  if (written) return true;
  reportWriteFailure();
  return false;
}

void OutputFile::discard() { pending.reset(); }

void OutputFile::reportOpenFailure() const
{
  printMessage(str(boost::format("Can't open file \"%s\" for export") % shownName));
}

void OutputFile::reportWriteFailure() const
{
  printMessage(str(boost::format("ERROR: \"%s\" write error. (Disk full?)") % shownName));
}
