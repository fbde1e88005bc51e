// The one entry point of the script parser.
#pragma once

class FileModule;

// Expressions nested deeper than this are refused with a parser error, so that no
// later walk over a tree (dump, evaluation, destruction) can exhaust the stack.
constexpr int maxExpressionDepth = 2000;

// Parses a whole script text read from a file of the given folder. Returns the new
// file module, owned by the caller, or null after a syntax error (already reported).
FileModule *parse(const char *text, const char *folder, bool debug);

// Prints "Parser error in line N: message" and an empty line.
void reportParseError(const char *message);
