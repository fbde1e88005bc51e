// The option table: the visible "Allowed options" and the hidden input files.
#include "CommandLineOptions.h"

#include <string>
#include <vector>

namespace po = boost::program_options;

// Bad or missing option values leave as exceptions, which brelvaneMain turns into the message and
// the usage text. The types declared here must match those the readers name in as<T>(), or the
// access throws.
po::variables_map parseCommandLineOptions(int argc, char **argv)
{
  // The descriptions are kept for the option parser's own error texts; --help prints
  // the usage text instead of this table.
  po::options_description visible("Allowed options");
  // In a pair such as "o,o" the first part is the long name and the key in the map, the second the
  // short form, so -o and --o both land under "o". Entries without a value are flags, tested with
  // count(). A vector type, as for D and enable, collects repeated uses; a plain string given
  // twice is an error.
  visible.add_options()("help,h", "help message")("version,v", "print the version")(
      "info", "print information about the building process")("render",
                                                              "if exporting a png image, do a full CGAL render")(
      "preview", po::value<std::string>(),
      "if exporting a png image, do an OpenCSG(default) or ThrownTogether preview")(
      "csglimit", po::value<unsigned int>(),
      "if exporting a png image, stop rendering at the given number of CSG elements")(
      "camera", po::value<std::string>(), "parameters for camera when exporting png")(
      "viewall", "adjust camera to fit object")("imgsize", po::value<std::string>(), "=width,height for exporting png")(
      "projection", po::value<std::string>(), "(o)rtho or (p)erspective when exporting png")(
      "debug", po::value<std::string>(), "special debug info")("o,o", po::value<std::string>(), "out-file")(
      "s,s", po::value<std::string>(), "stl-file")("x,x", po::value<std::string>(), "dxf-file")(
      "d,d", po::value<std::string>(), "deps-file")("m,m", po::value<std::string>(), "makefile")(
      "D,D", po::value<std::vector<std::string>>(), "var=val")("enable", po::value<std::vector<std::string>>(),
                                                               "enable experimental features");

  po::options_description hidden("Hidden options");
  hidden.add_options()("input-file", po::value<std::vector<std::string>>(), "input file");

  po::positional_options_description positional;
  // The -1 lets any number of bare arguments collect under "input-file"; the limit of one is
  // checked in brelvaneMain.
  positional.add("input-file", -1);

  po::options_description all;
  all.add(visible).add(hidden);

  po::variables_map options;
  // Unknown options raise no error and get no entry in the map.
  po::store(po::command_line_parser(argc, argv).options(all).allow_unregistered().positional(positional).run(),
            options);
  return options;
}
