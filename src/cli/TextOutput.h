// The text output files of a run (the script, node-tree and term texts): opened in text
// mode, truncating, and reported when they cannot be opened or written.
#pragma once

#include <fstream>
#include <string>

// Opens fileName for writing; prints "Can't open file "<name>" for export" and returns
// false when it cannot be opened.
bool openTextOutput(std::ofstream &stream, const std::string &fileName);
// Writes the text and closes the stream; prints the write-error message with fileName
// and returns false when writing or closing fails.
bool writeAndCloseTextOutput(std::ofstream &stream, const std::string &text, const std::string &fileName);
