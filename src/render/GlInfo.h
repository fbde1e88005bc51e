// OpenGL facts for the renderer report, and the error check run after each GL step.
// All of these need a current context with GLEW initialised.
#pragma once

#include <string>

// The OpenGL block of the renderer report: GLEW and GL versions, renderer, vendor, the
// bit counts of the current framebuffer and the framebuffer extensions.
std::string glInfo();

// True when OpenGL had an error pending; it is printed to standard error with the step
// it came after. One pending error is read per call.
bool checkGlError(const char *step);

// The major.minor of GL_VERSION as a number; 0 when the text has no ".".
double glVersionNumber();
// The same from a version text, for the one above.
double glVersionNumber(const std::string &versionText);

// "GL Extensions:" and every extension name sorted, one a line.
std::string glExtensionsInfo();
