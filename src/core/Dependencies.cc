// Dependency recording and the dependency file.
#include "Dependencies.h"

#include <boost/filesystem/operations.hpp>
#include <cstdio>
#include <cstdlib>

namespace fs = boost::filesystem;

boost::unordered_set<std::string> dependencies;
const char *makeCommand = nullptr;

namespace {
// A directory counts as existing; a status that cannot be read does not.
bool exists(const std::string &fileName)
{
  boost::system::error_code ec;
  const fs::file_type type = fs::status(fs::path(fileName), ec).type();
  return type != fs::status_error && type != fs::file_not_found;
}
} // namespace

std::string shellQuoted(const std::string &name)
{
  std::string quoted = "'";
  for (char c : name) {
    if (c == '\'') quoted += "'\\''";
    else quoted += c;
  }
  return quoted + "'";
}

std::string makeEscaped(const std::string &fileName)
{
  std::string escaped;
  for (char c : fileName) {
    switch (c) {
    case ' ': escaped += "\\ "; break;
    case '$': escaped += "$$"; break;
    case '#': escaped += "\\#"; break;
    default: escaped += c;
    }
  }
  return escaped;
}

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
  // A name with a NUL byte names no file the shell could be told about: the command
  // line would end inside the quotes.
  if (!exists(fileName) && makeCommand && fileName.find('\0') == std::string::npos) {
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
  std::string text = makeEscaped(target) + ":";
  for (const std::string &name : dependencies) text += " \\\n\t" + makeEscaped(name);
  text += "\n";
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  const bool closed = std::fclose(file) == 0;
  return written && closed;
}
