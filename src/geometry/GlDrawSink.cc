// Immediate-mode OpenGL behind the drawing-call interface.
#include "GlDrawSink.h"

#include <GL/gl.h>

// Passes each call straight to OpenGL and stores nothing, so vertices must come between begin and
// end, each taking the last normal sent.
void GlDrawSink::begin(Primitive primitive)
{
  switch (primitive) {
  case Primitive::Triangles: glBegin(GL_TRIANGLES); break;
  case Primitive::LineLoop: glBegin(GL_LINE_LOOP); break;
  case Primitive::Lines: glBegin(GL_LINES); break;
  }
}

void GlDrawSink::end() { glEnd(); }

void GlDrawSink::normal(const Vec3 &n) { glNormal3d(n.x(), n.y(), n.z()); }

void GlDrawSink::vertex(const Vec3 &v) { glVertex3d(v.x(), v.y(), v.z()); }

// OpenGL rejects this switch between begin and end.
void GlDrawSink::setLighting(bool on)
{
  if (on) glEnable(GL_LIGHTING);
  else glDisable(GL_LIGHTING);
}
