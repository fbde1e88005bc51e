// An output file that appears only when it is complete: it is written beside its target
// under a temporary name and renamed over the target on success, so that a run that fails
// while writing leaves neither an empty nor a partial file (nor a stray temporary one).
#pragma once

#include <string>

class PendingFile
{
public:
  explicit PendingFile(const std::string &target);
  // Removes the temporary file unless it was committed.
  ~PendingFile();
  PendingFile(const PendingFile &) = delete;
  PendingFile &operator=(const PendingFile &) = delete;

  // The name to open and write. A target that exists and is not a regular file (a device,
  // a pipe) is written in place, as there is nothing to rename over it.
  const std::string &name() const { return writtenName; }
  // Puts the written file in place of the target; false when that failed.
  bool commit();

private:
  std::string target;
  std::string writtenName;
  bool done = false;
};
