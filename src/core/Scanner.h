// The scanner of the script language: tokens for the parser, one at a time, from the
// main text in memory and from the include files it splices in.
#pragma once

#include <boost/filesystem/path.hpp>
#include <string>

class FileModule;

// The main text of the parse in progress, read up to its first NUL byte.
extern const char *scannerInputText;

// Shared with the parser: the absolute folder of the text being parsed, and the file
// module that records its includes and uses.
extern std::string parserSourceFolder;
extern FileModule *fileModuleBeingParsed;

// The next token (0 at the end of the main text); its value is left in parserlval.
int scanToken();
int scannerLineNumber();
// Closes every include file still open.
void closeIncludeFiles();
// Frees the input sources and starts the next parse on line 1 in the initial state.
void resetScanner();
// The folder names in include and use statements are looked up relative to.
boost::filesystem::path currentSourceFolder();
// The UTF-8 bytes of a \u or \U escape, NUL-terminated in an 8-byte buffer: one blank
// for zero, a surrogate or a value beyond 10FFFF.
void decodeUnicodeEscape(const char *hexDigits, char *out);
