// Where a file named by a script is found: included and used files beside the file
// that names them, then in the folders of the library search path; imported files
// beside the importing module. Also the absolute, normalised and relative forms of
// paths that node texts and messages show.
#pragma once

#include <boost/filesystem/path.hpp>
#include <ostream>
#include <string>
#include <vector>

// The library folders in search order; empty until the run sets them up.
extern std::vector<std::string> librarySearchPath;

// Appends every folder of BRELVANEPATH (each piece made absolute, an empty piece naming
// the current folder), then applicationFolder/libraries when that is a folder.
void initLibraryPath(const std::string &applicationFolder);

// Appends one folder, as given, at the end of the search path.
void appendLibraryFolder(const std::string &folder);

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

// The path a builtin's file argument is read from: beside the importing module, or,
// with a deprecation notice, in the document folder when only that one exists.
std::string lookupImportedFile(const std::string &fileName, const std::string &modulePath,
                               const std::string &documentRoot);

// p made absolute against the current folder (an empty p gives the folder itself).
// Never throws: when the current folder cannot be read, p comes back as given.
boost::filesystem::path absolutePath(const boost::filesystem::path &p);

// The absolute form of p with "." and ".." removed, the part that exists resolved on
// disk. Throws boost::filesystem::filesystem_error when that part cannot be resolved.
boost::filesystem::path normalizePath(const boost::filesystem::path &p);

// p relative to base, with "/" separators and "../" steps; "./" when both are the same
// text; p unchanged when their roots differ. Throws when the paths cannot be resolved
// (see normalizePath) or one of them is empty after resolution.
boost::filesystem::path relativePath(const boost::filesystem::path &p, const boost::filesystem::path &base);

// relativePath, or p as given wherever relativePath would throw. For messages and texts
// that must show some name whatever happens.
boost::filesystem::path relativePathOrName(const boost::filesystem::path &p, const boost::filesystem::path &base);

// Writes fileName relative to the current folder, quoted and escaped as a script
// string; the name as given when it cannot be made relative.
std::ostream &writeQuotedRelativePath(std::ostream &stream, const std::string &fileName);
