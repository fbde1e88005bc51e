// The build report. The versions are those of the headers this file is compiled with.
#include "BuildInfo.h"

#include "LibraryPath.h"

#include <boost/version.hpp>
#include <cstdlib>
#include <glib.h>
#include <sstream>

#if __has_include(<Eigen/src/Core/util/Macros.h>)
#include <Eigen/src/Core/util/Macros.h>
#elif __has_include(<eigen3/Eigen/src/Core/util/Macros.h>)
#include <eigen3/Eigen/src/Core/util/Macros.h>
#else
#error "The Eigen headers are needed for the version of the build report"
#endif

#include <CGAL/version.h>

// Builds the report as one string from two kinds of facts: versions the preprocessor fixes at
// compile time, and environment variables and folder lists read at each call. Small helpers supply
// the compiler, toolchain and environment parts, and buildInfo joins them in a fixed order. The
// library folders are whatever librarySearchPath holds at that moment.
FontSearchPathReader fontSearchPathReader = nullptr;

namespace {
const char *const versionText = "2014.07.22";

// The kernels of the geometry code: exact Nef polyhedra and exact polyhedra, inexact
// triangulations, and the 2D Nef polyhedra of projections.
const char *const kernelNames = "CGAL::Epeck, CGAL::Epick, CGAL::Extended_cartesian<CGAL::Gmpq>";

// Clang defines __GNUC__ too, so it is tested first; in the other order a Clang build would be
// reported as GCC.
std::string compilerText()
{
#if defined(__clang__)
  return std::string("Clang ") + __clang_version__;
#elif defined(__GNUC__)
  return std::string("GCC ") + __VERSION__;
#else
  return "unknown compiler";
#endif
}

std::string toolchainText()
{
  std::ostringstream text;
  text << "Linux";
#if defined(__GLIBC__)
  // Left out when the C library does not define the macro; 2 and 31 would give "Linux, GNU C
  // library 2.31, CMake".
  text << ", GNU C library " << __GLIBC__ << "." << __GLIBC_MINOR__;
#endif
  text << ", CMake";
  return text.str();
}

std::string environmentValue(const char *name)
{
  const char *value = std::getenv(name);
  // A std::string must not be built from the null that getenv returns for an unset variable. A
  // variable set to nothing gives an empty text instead.
  return value ? value : "<not set>";
}
} // namespace

std::string buildInfo()
{
  std::ostringstream report;
  report << "Brelvane Version: " << versionText;
  // The date is that of compiling this source, so rebuilding only other sources leaves it
  // unchanged.
  report << "\nCompiler, build date: " << compilerText() << ", " << __DATE__;
  report << "\nBoost version: " << BOOST_LIB_VERSION;
  report << "\nEigen version: " << EIGEN_WORLD_VERSION << "." << EIGEN_MAJOR_VERSION << "." << EIGEN_MINOR_VERSION;
  report << "\nCGAL version, kernels: " << CGAL_VERSION_STR << ", " << kernelNames;
  report << "\nOpenCSG version: "
         << "unknown, <1.3.2";
  report << "\nQt version: "
         << "Qt disabled - Commandline Test Version";
  report << "\nBuild toolchain: " << toolchainText();
  report << "\nGLib version: " << GLIB_MAJOR_VERSION << "." << GLIB_MINOR_VERSION << "." << GLIB_MICRO_VERSION;
  report << "\nBRELVANEPATH: " << environmentValue("BRELVANEPATH");
  report << "\nBrelvane library path:\n";
  for (const std::string &folder : librarySearchPath) report << "  " << folder << "\n";
  report << "\nBRELVANE_FONT_PATH: " << environmentValue("BRELVANE_FONT_PATH");
  report << "\nBrelvane font path:\n";
  if (fontSearchPathReader) {
    for (const std::string &folder : fontSearchPathReader()) report << "  " << folder << "\n";
  }
  return report.str();
}
