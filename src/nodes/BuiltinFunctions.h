// Registration of the thirty builtin functions of the script language.
#pragma once

// Creates one BuiltinFunction per name and hands it to the builtin registry, in the
// fixed order the registry expects.
void addBuiltinFunctions();
