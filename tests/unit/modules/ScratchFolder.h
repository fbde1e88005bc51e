// A temporary folder made current for the time of a test, for the readers of import
// and surface, which take file names.
#pragma once

#include <boost/filesystem.hpp>
#include <fstream>
#include <string>

class ScratchFolder
{
public:
  ScratchFolder()
      : folder(boost::filesystem::temp_directory_path() / boost::filesystem::unique_path("brelvane-%%%%%%%%")),
        previous(boost::filesystem::current_path())
  {
    boost::filesystem::create_directories(folder);
    boost::filesystem::current_path(folder);
  }
  ~ScratchFolder()
  {
    boost::filesystem::current_path(previous);
    boost::filesystem::remove_all(folder);
  }
  ScratchFolder(const ScratchFolder &) = delete;
  ScratchFolder &operator=(const ScratchFolder &) = delete;

  // Writes the bytes as they are and returns the file's name.
  std::string write(const std::string &name, const std::string &bytes) const
  {
    std::ofstream((folder / name).string(), std::ios::binary) << bytes;
    return name;
  }

private:
  boost::filesystem::path folder, previous;
};
