// Trimming of white space around the tokens and lines the file readers take apart.
#pragma once

#include <string>

// The text without leading and trailing spaces, tabs, line breaks and form feeds.
std::string trimmed(const std::string &text);
