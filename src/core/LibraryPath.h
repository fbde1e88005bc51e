// Where a file named by include or use is found: beside the file that names it,
// then in the folders of the library search path.
#pragma once

#include <boost/filesystem/path.hpp>
#include <string>
#include <vector>

// The library folders in search order; empty until the run sets them up.
extern std::vector<std::string> librarySearchPath;

// The first library folder joined with name that exists and is not a folder; empty
// when there is none.
boost::filesystem::path searchLibraryPath(const boost::filesystem::path &name);

// Whether a candidate may be read as an included or used file: it has a folder part,
// exists, is not a folder, and is not one of the open files (generic form).
bool isValidSourceFile(const boost::filesystem::path &candidate, const std::vector<std::string> *openFiles);

// The file an include or use of name written in a file of sourceFolder refers to;
// empty when none qualifies.
boost::filesystem::path findFileInLibraries(const boost::filesystem::path &sourceFolder,
                                            const boost::filesystem::path &name,
                                            const std::vector<std::string> *openFiles);
