// The command line of geomcache_trial: a script, an output name that is never written,
// and the limit of the Nef polyhedron cache.
#pragma once

#include <boost/program_options.hpp>

// The parsed and notified option map; a malformed command line throws the option
// library's error.
boost::program_options::variables_map parseTrialOptions(int argc, char **argv);
