// What the writer tests share: scratch files, writing a result and reading it back.
#pragma once

#include "../cgal/CgalTestSupport.h"
#include "MeshCheck.h"
#include "OutputFile.h"
#include "export.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>

namespace exporttest {

inline std::string scratchPath(const std::string &name) { return ::testing::TempDir() + "brelvane_export_" + name; }

// The geometry written to a scratch file in the format; the file's text, the result and
// the messages printed.
struct Written
{
  bool ok = false;
  std::string text;
  std::vector<std::string> messages;
};

inline Written write(const Geometry &geometry, ExportFormat format, const std::string &name)
{
  const std::string path = scratchPath(name);
  std::remove(path.c_str());
  Written w;
  CollectedMessages messages;
  OutputFile output(path, name);
  w.ok = writeGeometryFile(&geometry, format, output);
  w.messages = messages.lines;
  w.text = meshcheck::readFile(path);
  std::remove(path.c_str());
  return w;
}

} // namespace exporttest
