// The framebuffer object an offscreen context draws into: one colour renderbuffer and
// one depth-stencil renderbuffer, made through the core/ARB functions or the older EXT
// extension, whichever the driver has.
#pragma once

struct FramebufferObject
{
  unsigned int framebuffer = 0;
  int previousFramebuffer = 0;
  unsigned int colorRenderbuffer = 0;
  // Depth only on the EXT path without packed depth-stencil.
  unsigned int depthStencilRenderbuffer = 0;
};

FramebufferObject *newFramebufferObject();
// Creates, attaches and checks the GL objects; the framebuffer stays bound. False (after
// the message) when it is not complete.
bool initializeFramebufferObject(FramebufferObject *fbo, int width, int height);
// Saves the current binding in the record, binds the object; returns the saved binding.
int bindFramebufferObject(FramebufferObject *fbo);
void unbindFramebufferObject(FramebufferObject *fbo);
// Frees the record; the GL objects go with the context.
void deleteFramebufferObject(FramebufferObject *fbo);
// Only EXT framebuffers are there.
bool useExtFramebuffers();
// True only for a complete framebuffer; anything else is printed.
bool checkFramebufferStatus();
