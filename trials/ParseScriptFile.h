// Reading a script for the two cache test programs: the file with the command-line
// assignments appended, parsed, and its used libraries compiled through the module cache.
#pragma once

class FileModule;

// A new module owned by the caller, or null: when the file cannot be opened (after
// saying so on standard error) or after a syntax error (the parser's message is the only
// report). The module's folder is parentPath when given, else the folder part of path.
FileModule *parseScriptFile(const char *path, const char *parentPath);
