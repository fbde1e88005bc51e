// The one fixture of the tests of used libraries and of the module cache: the cache, the
// library search path and the -D text cleared before and after every test, a scratch
// folder to write libraries in, scripts parsed there, and files' modification times
// set or shifted.
#pragma once

#include "CommandLineAssignments.h"
#include "FileModule.h"
#include "LibraryPath.h"
#include "ModuleCache.h"
#include "ScriptTestSupport.h"

#include <ctime>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <utime.h>

namespace scripttest {

class LibraryCacheTest : public ::testing::Test
{
protected:
  void SetUp() override { clearAll(); }
  void TearDown() override { clearAll(); }

  static void clearAll()
  {
    ModuleCache::instance()->clear();
    librarySearchPath.clear();
    commandLineAssignments.clear();
  }

  // A script parsed as if it were a file of the scratch folder.
  std::unique_ptr<FileModule> parseScript(const std::string &text) { return parseText(text, scratch.folder()); }

  // Sets a file's access and modification times to when.
  static void setModificationTime(const std::string &file, time_t when)
  {
    struct utimbuf times;
    times.actime = when;
    times.modtime = when;
    ASSERT_EQ(::utime(file.c_str(), &times), 0);
  }

  // Sets a file's modification time this many seconds away from its present one.
  static void shiftModificationTime(const std::string &file, long seconds)
  {
    struct stat info;
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    struct utimbuf times;
    times.actime = info.st_atime;
    times.modtime = info.st_mtime + seconds;
    ASSERT_EQ(::utime(file.c_str(), &times), 0);
  }

  static std::string dumpOf(const FileModule *module) { return module ? module->dump("", "") : "<null>"; }

  ModuleCache &cache = *ModuleCache::instance();
  ScratchFolder scratch;
};

} // namespace scripttest
