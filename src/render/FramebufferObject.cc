// Framebuffer object set-up, checks and binding.
#include "FramebufferObject.h"

#include "GlInfo.h"

#include <GL/glew.h>

#include <iostream>

namespace {
// Binding takes the same choice of core or EXT functions as the creation, so the two families are
// not mixed on one object.
void bindFramebuffer(GLuint name)
{
  if (useExtFramebuffers()) glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, name);
  else glBindFramebuffer(GL_FRAMEBUFFER, name);
}

// The EXT path gives the depth buffer first, the core path the colour buffer first.
bool allocateRenderbuffers(FramebufferObject *fbo, int width, int height)
{
  // Storage goes to whichever renderbuffer is bound, so each bind must directly precede its
  // storage call. Both names must already have been generated.
  if (useExtFramebuffers()) {
    glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, fbo->depthStencilRenderbuffer);
    // One packed buffer holds 24 bits of depth and 8 of stencil; without the extension there is
    // depth alone. initializeExt repeats this test when it attaches the buffer, and the two must
    // agree.
    if (glewIsSupported("GL_EXT_packed_depth_stencil")) {
      glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, GL_DEPTH24_STENCIL8_EXT, width, height);
      if (checkGlError("creating EXT depth stencil render buffer")) return false;
    }
    else {
      glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, GL_DEPTH_COMPONENT24, width, height);
      if (checkGlError("creating EXT depth render buffer")) return false;
    }
    glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, fbo->colorRenderbuffer);
    glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, GL_RGBA8, width, height);
    // checkGlError answers true when there was an error, hence the negation.
    return !checkGlError("creating EXT color render buffer");
  }
  glBindRenderbuffer(GL_RENDERBUFFER, fbo->colorRenderbuffer);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  if (checkGlError("creating color render buffer")) return false;
  glBindRenderbuffer(GL_RENDERBUFFER, fbo->depthStencilRenderbuffer);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  return !checkGlError("creating depth stencil render buffer");
}

// Stops at the first failing step, so the text given to checkGlError tells which one it was. Names
// generated up to then stay in the record.
bool initializeCore(FramebufferObject *fbo, int width, int height)
{
  glGenFramebuffers(1, &fbo->framebuffer);
  if (checkGlError("glGenFramebuffers")) return false;
  // The attachments below go to the bound framebuffer, so it has to be bound first.
  glBindFramebuffer(GL_FRAMEBUFFER, fbo->framebuffer);
  if (checkGlError("glBindFramebuffer")) return false;
  glGenRenderbuffers(1, &fbo->depthStencilRenderbuffer);
  glGenRenderbuffers(1, &fbo->colorRenderbuffer);
  if (!allocateRenderbuffers(fbo, width, height)) return false;

  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, fbo->colorRenderbuffer);
  if (checkGlError("specifying color render buffer")) return false;
  // Colour alone can already make a complete framebuffer. Checking here, before depth is attached,
  // tells a colour problem from a depth one.
  if (!checkFramebufferStatus()) {
    std::cerr << "Problem with OpenGL framebuffer after specifying color render buffer.\n";
    return false;
  }
  // The same renderbuffer serves both attachment points because its format packs depth and stencil
  // together.
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, fbo->depthStencilRenderbuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, fbo->depthStencilRenderbuffer);
  if (checkGlError("specifying depth stencil render buffer")) return false;
  if (!checkFramebufferStatus()) {
    std::cerr << "Problem with OpenGL framebuffer after specifying depth render buffer.\n";
    return false;
  }
  return true;
}

// The same sequence as initializeCore through the EXT entry points, except that the stencil
// attachment depends on the packed format being supported.
bool initializeExt(FramebufferObject *fbo, int width, int height)
{
  glGenFramebuffersEXT(1, &fbo->framebuffer);
  if (checkGlError("glGenFramebuffersEXT")) return false;
  glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, fbo->framebuffer);
  if (checkGlError("glBindFramebufferEXT")) return false;
  glGenRenderbuffersEXT(1, &fbo->depthStencilRenderbuffer);
  glGenRenderbuffersEXT(1, &fbo->colorRenderbuffer);
  if (!allocateRenderbuffers(fbo, width, height)) return false;

  glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_RENDERBUFFER_EXT,
                               fbo->colorRenderbuffer);
  if (checkGlError("specifying color render buffer EXT")) return false;
  if (!checkFramebufferStatus()) {
    std::cerr << "Problem with OpenGL EXT framebuffer after specifying color render buffer.\n";
    return false;
  }
  if (glewIsSupported("GL_EXT_packed_depth_stencil")) {
    glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT,
                                 fbo->depthStencilRenderbuffer);
    if (checkGlError("specifying depth render buffer EXT")) return false;
    glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_STENCIL_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT,
                                 fbo->depthStencilRenderbuffer);
    if (checkGlError("specifying stencil render buffer EXT")) return false;
    if (!checkFramebufferStatus()) {
      std::cerr << "Problem with OpenGL EXT framebuffer after specifying depth render buffer.\n";
      return false;
    }
  }
  else {
    // A missing stencil buffer is only a warning: the function still succeeds if the framebuffer
    // is complete with depth alone. Drawing that needs a stencil cannot rely on success here.
    std::cerr << "Warning: Cannot create stencil buffer (GL_EXT_packed_depth_stencil not supported)\n";
    glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT,
                                 fbo->depthStencilRenderbuffer);
    if (checkGlError("specifying depth render buffer EXT")) return false;
    if (!checkFramebufferStatus()) {
      std::cerr << "Problem with OpenGL EXT framebuffer after specifying depth stencil render buffer.\n";
      return false;
    }
  }
  return true;
}
} // namespace

// Every name starts at 0. The record is released with deleteFramebufferObject.
FramebufferObject *newFramebufferObject() { return new FramebufferObject(); }

// ARB is tried first, so a driver with both extensions takes the core path. previousFramebuffer is
// not touched here and stays 0 until bindFramebufferObject stores a binding.
bool initializeFramebufferObject(FramebufferObject *fbo, int width, int height)
{
  if (glewIsSupported("GL_ARB_framebuffer_object")) return initializeCore(fbo, width, height);
  if (useExtFramebuffers()) return initializeExt(fbo, width, height);
  std::cerr << "Framebuffer Object extension not found by GLEW\n";
  return false;
}

// The record has room for one saved binding, so a second call before the unbind replaces the
// first.
int bindFramebufferObject(FramebufferObject *fbo)
{
  GLint previous = 0;
  // The core and EXT names for this query share one value, so no second path is needed.
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  fbo->previousFramebuffer = previous;
  bindFramebuffer(fbo->framebuffer);
  return previous;
}

// Goes back to the saved binding; 0 is the default framebuffer of the context.
void unbindFramebufferObject(FramebufferObject *fbo) { bindFramebuffer(GLuint(fbo->previousFramebuffer)); }

void deleteFramebufferObject(FramebufferObject *fbo) { delete fbo; }

// Also false when neither extension is there, so false alone does not prove that the core
// functions exist. initializeFramebufferObject asks for ARB itself before it comes here.
bool useExtFramebuffers()
{
  return !glewIsSupported("GL_ARB_framebuffer_object") && glewIsSupported("GL_EXT_framebuffer_object");
}

bool checkFramebufferStatus()
{
  const GLenum status =
      useExtFramebuffers() ? glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT) : glCheckFramebufferStatus(GL_FRAMEBUFFER);
  // After a GL error the status says nothing useful, so it is not looked at.
  if (checkGlError("checking framebuffer status")) return false;
  // Core and EXT status codes have equal values, so one switch serves both paths. A code not
  // listed is printed in decimal: 0x8219 appears as 33305.
  switch (status) {
  case GL_FRAMEBUFFER_COMPLETE: return true;
  case 0x8CD6: std::cerr << "GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT\n"; break;
  case 0x8CD7: std::cerr << "GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT\n"; break;
  case 0x8CD9: std::cerr << "GL_FRAMEBUFFER_INCOMPLETE_DIMENSIONS_EXT\n"; break;
  case 0x8CDA: std::cerr << "GL_FRAMEBUFFER_INCOMPLETE_FORMATS_EXT\n"; break;
  case 0x8CDB: std::cerr << "GL_FRAMEBUFFER_INCOMPLETE_DRAW_BUFFER_EXT\n"; break;
  case 0x8CDC: std::cerr << "GL_FRAMEBUFFER_INCOMPLETE_READ_BUFFER_EXT\n"; break;
  case 0x8CDD: std::cerr << "GL_FRAMEBUFFER_UNSUPPORTED\n"; break;
  case 0x8D56: std::cerr << "GL_FRAMEBUFFER_INCOMPLETE_MULTISAMPLE_EXT\n"; break;
  default: std::cerr << "Unknown Code: glCheckFramebufferStatusEXT returned:" << status << "\n"; break;
  }
  return false;
}
