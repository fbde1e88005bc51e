// The OpenGL report block, the GL error check and the version and extension texts.
#include "GlInfo.h"

#include <GL/glew.h>
#include <GL/glu.h>

#include <algorithm>
#include <boost/algorithm/string/split.hpp>
#include <boost/format.hpp>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <vector>

namespace {
// glGetString returns null when it fails, and a std::string built from null is undefined, so null
// becomes an empty text here.
std::string glString(GLenum name)
{
  const GLubyte *text = glGetString(name);
  return text ? reinterpret_cast<const char *>(text) : "";
}

const char *yesNo(const char *extension) { return glewIsSupported(extension) ? "yes" : "no"; }

// Empty pieces are kept: neighbouring separators, or one at the end, give an empty string. Both
// glVersionNumber and glExtensionsInfo work with that.
std::vector<std::string> splitAt(const std::string &text, char separator)
{
  std::vector<std::string> pieces;
  boost::split(pieces, text, [separator](char c) { return c == separator; });
  return pieces;
}
} // namespace

std::string glInfo()
{
  GLint bits[6] = {0, 0, 0, 0, 0, 0};
  const GLenum names[6] = {GL_RED_BITS, GL_GREEN_BITS, GL_BLUE_BITS, GL_ALPHA_BITS, GL_DEPTH_BITS, GL_STENCIL_BITS};
  // A query that OpenGL rejects writes nothing, so the zero set above is what gets reported.
  for (int i = 0; i < 6; ++i) glGetIntegerv(names[i], &bits[i]);

  std::ostringstream info;
  info << "GLEW version: " << reinterpret_cast<const char *>(glewGetString(GLEW_VERSION));
  info << "\nOpenGL Version: " << glString(GL_VERSION);
  info << "\nGL Renderer: " << glString(GL_RENDERER);
  info << "\nGL Vendor: " << glString(GL_VENDOR);
  info << boost::format("\nRGBA(%d%d%d%d), depth(%d), stencil(%d)") % bits[0] % bits[1] % bits[2] % bits[3] % bits[4] %
              bits[5];
  info << "\nGL_ARB_framebuffer_object: " << yesNo("GL_ARB_framebuffer_object");
  info << "\nGL_EXT_framebuffer_object: " << yesNo("GL_EXT_framebuffer_object");
  info << "\nGL_EXT_packed_depth_stencil: " << yesNo("GL_EXT_packed_depth_stencil");
  info << "\n";
  return info.str();
}

bool checkGlError(const char *step)
{
  const GLenum error = glGetError();
  if (error == GL_NO_ERROR) return false;
  // std::hex stays set on a stream, so std::dec has to follow or later numbers on std::cerr would
  // print in hexadecimal.
  std::cerr << "OpenGL error 0x" << std::hex << error << std::dec << ": "
            << reinterpret_cast<const char *>(gluErrorString(error)) << " after " << step << std::endl;
  return true;
}

double glVersionNumber(const std::string &versionText)
{
  const std::vector<std::string> pieces = splitAt(versionText, '.');
  // Only the first two pieces count: "4.6.0 Vendor" splits into "4", "6" and "0 Vendor" and gives
  // "4.6".
  const std::string number = pieces.size() < 2 ? "0.0" : pieces[0] + "." + pieces[1];
  // Read like a C number prefix, without the locale: a vendor word after the minor
  // number ends it.
  std::istringstream reader(number);
  // A locale with a decimal comma would stop reading at the point and turn 4.6 into 4.
  reader.imbue(std::locale::classic());
  double value = 0;
  reader >> value;
  return reader.fail() ? 0.0 : value;
}

double glVersionNumber() { return glVersionNumber(glString(GL_VERSION)); }

std::string glExtensionsInfo()
{
  std::string names;
  // From OpenGL 3.0 on, names can be fetched one by one, and core profiles refuse the single
  // GL_EXTENSIONS string that the other branch reads.
  if (glVersionNumber() >= 3) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
      names += reinterpret_cast<const char *>(glGetStringi(GL_EXTENSIONS, GLuint(i)));
      names += " ";
    }
  }
  else {
    names = glString(GL_EXTENSIONS);
  }
  // The indexed branch leaves a trailing space, hence one empty piece. It sorts first and ends the
  // heading's line: "B A " comes out as "GL Extensions:", "A", "B" on three lines.
  std::vector<std::string> pieces = splitAt(names, ' ');
  std::sort(pieces.begin(), pieces.end());
  std::string text = "GL Extensions:";
  for (const std::string &piece : pieces) text += piece + "\n";
  return text;
}
