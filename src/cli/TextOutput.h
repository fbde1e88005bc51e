// The text output files of a run (the script, node-tree and term texts): opened in text
// mode, written beside the target and renamed into place when complete, and reported
// when they cannot be opened or written.
#pragma once

#include "PendingFile.h"

#include <fstream>
#include <string>

// Opens the pending file's name for writing; prints "Can't open file "<name>" for export"
// with fileName and returns false when it cannot be opened.
bool openTextOutput(std::ofstream &stream, const PendingFile &file, const std::string &fileName);
// Writes the text, closes the stream and puts the file in place; prints the write-error
// message with fileName and returns false when writing, closing or renaming fails (the
// target is then left as it was).
bool writeAndCloseTextOutput(std::ofstream &stream, PendingFile &file, const std::string &text,
                             const std::string &fileName);
