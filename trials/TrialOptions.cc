// The option table of geomcache_trial.
#include "TrialOptions.h"

#include <string>

namespace po = boost::program_options;

// No option has a default, so one left out of the command line has no entry in the map; callers
// check count() before reading it.
po::variables_map parseTrialOptions(int argc, char **argv)
{
  // The descriptions are never printed: the usage line is all the help there is.
  po::options_description visible("Allowed options", 80, 40);
  visible.add_options()("help,h", "help message")("cgalcachesize", po::value<unsigned int>(),
                                                  "Set CGAL cache size in bytes");
  po::options_description hidden("Hidden options", 80, 40);
  hidden.add_options()("input-file", po::value<std::string>(), "input file")("output-file", po::value<std::string>(),
                                                                             "output file");
  po::positional_options_description positional;
  // Each name takes one bare word: "a.brvl out.txt" fills input-file, then output-file, and a
  // third word throws.
  positional.add("input-file", 1).add("output-file", 1);

  // Positional words are stored under the hidden names, so the parser needs both groups.
  po::options_description all;
  all.add(visible).add(hidden);
  po::variables_map options;
  po::store(po::command_line_parser(argc, argv).options(all).positional(positional).run(), options);
  po::notify(options);
  return options;
}
