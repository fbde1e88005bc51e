// The text outputs of a run (the script, node-tree and term texts): the text written as
// it stands into the run's output file, opened in text mode.
#pragma once

#include <functional>
#include <string>

class OutputFile;

// Opens the output, and only then makes the text, so that nothing is made for a file
// that cannot be opened; writes it and puts the file in place. False after the output's
// open or write failure report (the target is then left as it was).
bool writeTextOutput(OutputFile &output, const std::function<std::string()> &makeText);
