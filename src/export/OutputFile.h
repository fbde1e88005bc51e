// The one output file of a run, made once from the name the user gave: its kind by the
// name's suffix, the file written beside the target and renamed into place when complete,
// and the two reports of an output that could not be written. Every writer gets it, so
// that the texts of those reports exist once.
#pragma once

#include "OutputKind.h"
#include "PendingFile.h"

#include <fstream>
#include <optional>
#include <string>

class OutputFile
{
public:
  explicit OutputFile(const std::string &name) : OutputFile(name, name) {}
  // A file written under one name and reported under another (the writers' tests use
  // scratch paths but check the messages for a plain name).
  OutputFile(const std::string &target, const std::string &shownName);
  OutputFile(const OutputFile &) = delete;
  OutputFile &operator=(const OutputFile &) = delete;

  // The name the reports show: the name as given.
  const std::string &name() const { return shownName; }
  // The file that is written.
  const std::string &path() const { return target; }
  // None for a suffix no writer knows.
  const std::optional<OutputKind> &kind() const { return outputKind; }

  // Opens (truncating) a pending file beside the target, relative names resolved against
  // the current directory. False after the open failure report.
  bool open(std::ofstream &stream, std::ios::openmode mode = std::ios::out);
  // Closes the stream and puts the file in place of the target. False after the write
  // failure report, the target then left as it was.
  bool finish(std::ofstream &stream);
  // Drops what was written, as when the writer failed: the target is left as it was.
  void discard();

  // "Can't open file "<name>" for export"
  void reportOpenFailure() const;
  // "ERROR: "<name>" write error. (Disk full?)"
  void reportWriteFailure() const;

private:
  std::string target;
  std::string shownName;
  std::optional<OutputKind> outputKind;
  std::optional<PendingFile> pending;
};
