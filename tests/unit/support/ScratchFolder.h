// The unit tests' one temporary folder: a fresh folder under the system's temporary
// folder, removed with its content at the end, with files written into it and read back.
// CurrentScratchFolder also makes it the current folder for its time, for the readers
// that take names relative to it.
#pragma once

#include <boost/filesystem.hpp>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

class ScratchFolder
{
public:
  // Canonical, so that it compares equal to the current folder once made current.
  ScratchFolder()
      : root(boost::filesystem::canonical(boost::filesystem::temp_directory_path()) /
             boost::filesystem::unique_path("brelvane-%%%%-%%%%-%%%%"))
  {
    boost::filesystem::create_directories(root);
  }
  ~ScratchFolder()
  {
    boost::system::error_code ec;
    boost::filesystem::remove_all(root, ec);
  }
  ScratchFolder(const ScratchFolder &) = delete;
  ScratchFolder &operator=(const ScratchFolder &) = delete;

  const boost::filesystem::path &path() const { return root; }
  // The folder's name with forward slashes, as search paths list it.
  std::string folder() const { return root.generic_string(); }
  // The full name of a file of the folder, given its name relative to it.
  std::string file(const std::string &name) const { return (root / name).generic_string(); }

  // Writes the bytes as they are, making the parent folders, and returns the full name.
  // A file that cannot be written fails the test here rather than in a later surprise.
  std::string write(const std::string &name, const std::string &bytes) const
  {
    const boost::filesystem::path target = root / name;
    boost::filesystem::create_directories(target.parent_path());
    std::ofstream stream(target.string(), std::ios::binary);
    stream << bytes;
    if (!stream.flush()) throw std::runtime_error("cannot write " + target.string());
    return target.generic_string();
  }

  // The bytes of a file of the folder; empty for a file that is not there.
  std::string contents(const std::string &name) const
  {
    std::ifstream stream((root / name).string(), std::ios::binary);
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    return bytes.str();
  }

private:
  boost::filesystem::path root;
};

class CurrentScratchFolder : public ScratchFolder
{
public:
  CurrentScratchFolder() : previous(boost::filesystem::current_path()) { boost::filesystem::current_path(path()); }
  // The previous folder comes back before the scratch folder is removed.
  ~CurrentScratchFolder()
  {
    boost::system::error_code ec;
    boost::filesystem::current_path(previous, ec);
  }

private:
  boost::filesystem::path previous;
};
