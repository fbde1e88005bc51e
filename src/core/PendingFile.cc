// Temporary output files renamed into place.
#include "PendingFile.h"

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Absolute, so that the run may change its working folder between writing and renaming.
std::string absolute(const std::string &fileName)
{
  if (!fileName.empty() && fileName[0] == '/') return fileName;
  char *folder = ::getcwd(nullptr, 0);
  if (!folder) return fileName;
  const std::string result = std::string(folder) + "/" + fileName;
  std::free(folder);
  return result;
}

bool isSpecialFile(const std::string &fileName)
{
  struct stat info;
  return ::stat(fileName.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
}

} // namespace

PendingFile::PendingFile(const std::string &target) : target(absolute(target))
{
  // The same folder keeps the rename on one file system; the process id keeps two runs
  // writing the same target apart.
  writtenName = isSpecialFile(this->target) ? this->target : this->target + "." + std::to_string(::getpid()) + ".tmp";
}

PendingFile::~PendingFile()
{
  if (!done && writtenName != target) std::remove(writtenName.c_str());
}

bool PendingFile::commit()
{
  done = true;
  if (writtenName == target) return true;
  if (std::rename(writtenName.c_str(), target.c_str()) == 0) return true;
  std::remove(writtenName.c_str());
  return false;
}
