// Dependency recording and the dependency file.
#include "Dependencies.h"

#include <boost/filesystem/operations.hpp>
#include <cstdio>
#include <cstdlib>

namespace fs = boost::filesystem;

boost::unordered_set<std::string> dependencies;
const char *makeCommand = nullptr;

namespace {
// Single quotes around the name; a quote inside becomes '\''.
std::string shellQuoted(const std::string &name)
{
  std::string quoted = "'";
  for (char c : name) {
    if (c == '\'') quoted += "'\\''";
    else quoted += c;
  }
  return quoted + "'";
}

bool exists(const std::string &fileName)
{
  boost::system::error_code ec;
  const fs::file_type type = fs::status(fs::path(fileName), ec).type();
  return type != fs::status_error && type != fs::file_not_found;
}
} // namespace

void recordDependency(const std::string &fileName)
{
  const fs::path name(fileName);
  if (name.is_absolute()) {
    dependencies.insert(fileName);
  }
  else {
    boost::system::error_code ec;
    dependencies.insert((fs::current_path(ec) / name).string());
  }
  if (!exists(fileName) && makeCommand) {
    const std::string command = std::string(makeCommand) + " " + shellQuoted(fileName);
    int ignored = std::system(command.c_str());
    (void)ignored;
  }
}

bool writeDependencyFile(const std::string &depsFile, const std::string &target)
{
  FILE *file = std::fopen(depsFile.c_str(), "w");
  if (!file) {
    std::fprintf(stderr, "Can't open dependencies file `%s' for writing!\n", depsFile.c_str());
    return false;
  }
  std::fprintf(file, "%s:", target.c_str());
  for (const std::string &name : dependencies) std::fprintf(file, " \\\n\t%s", name.c_str());
  std::fprintf(file, "\n");
  std::fclose(file);
  return true;
}
