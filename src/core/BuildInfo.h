// The build report of --info: the version of the program, of its compiler and of the
// libraries it is built with, and the library and font folders of the run.
#pragma once

#include <string>
#include <vector>

// Gives the font cache's folder list without creating the cache. The font cache sets it
// when it comes into being; until then the report lists no font folder.
using FontSearchPathReader = std::vector<std::string> (*)();
extern FontSearchPathReader fontSearchPathReader;

// The whole report, ending with the line break after the last font folder (or after the
// font-path heading when there is none). The environment is read on every call.
std::string buildInfo();
