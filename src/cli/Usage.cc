// The usage text, its continuation lines lined up under the text after the program name.
#include "Usage.h"

#include "Messages.h"

#include <boost/format.hpp>
#include <cstdlib>

// Fills the program name into a fixed text which printUsage sends out as a message before it ends
// the process.
std::string usageText(const std::string &programName)
{
  static const char *const format = "Usage: %1% [ -o output_file [ -d deps_file ] ]\\\n"
                                    "%2%[ -m make_command ] [ -D var=val [..] ] \\\n"
                                    "%2%[ --version ] [ --info ] \\\n"
                                    "%2%[ --camera=translatex,y,z,rotx,y,z,dist | \\\n"
                                    "%2%  --camera=eyex,y,z,centerx,y,z ] \\\n"
                                    "%2%[ --viewall ] \\\n"
                                    "%2%[ --imgsize=width,height ] [ --projection=(o)rtho|(p)ersp] \\\n"
                                    "%2%[ --render | --preview[=throwntogether] ] \\\n"
                                    "%2%[ --csglimit=num ] [ --enable=<feature> ]\\\n"
                                    "%2%filename\n";
  // "Usage: " has 7 characters and one space follows the name, hence size() + 8: for "prog" the
  // pad is 12 spaces, which ends right under the first "[".
  return str(boost::format(format) % programName % std::string(programName.size() + 8, ' '));
}

void printUsage(const char *programName)
{
  printMessage(usageText(programName));
  // exit does not unwind the stack, so local objects of the callers are not destroyed.
  std::exit(1);
}
