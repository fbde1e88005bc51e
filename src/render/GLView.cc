// GL state, lights, the edge shader, the camera's matrices and the painting of a frame.
#include "GLView.h"

#include "RenderOptions.h"
#include "Renderer.h"

#include <GL/glew.h>
#include <GL/glu.h>
#include <opencsg.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
// Each view takes the next OpenCSG context, so that OpenCSG never reuses the resources
// of a GL context that is gone.
int nextOpenCsgContextId = 0;

// Faces shaded by light 0, and the edge colour near a triangle's marked sides, found from
// the fragment's height over them in window units.
const char *const vertexShaderSource =
    "uniform float xscale, yscale;\n"
    "attribute vec3 pos_b, pos_c;\n"
    "attribute vec3 trig, mask;\n"
    "varying vec3 tp, tr;\n"
    "varying float shading;\n"
    "vec2 onScreen(vec4 p) { return vec2(xscale * p.x / p.w, yscale * p.y / p.w); }\n"
    "void main() {\n"
    "  vec4 p0 = gl_ModelViewProjectionMatrix * gl_Vertex;\n"
    "  vec4 p1 = gl_ModelViewProjectionMatrix * vec4(pos_b, 1.0);\n"
    "  vec4 p2 = gl_ModelViewProjectionMatrix * vec4(pos_c, 1.0);\n"
    "  float a = distance(onScreen(p1), onScreen(p2));\n"
    "  float b = distance(onScreen(p0), onScreen(p2));\n"
    "  float c = distance(onScreen(p0), onScreen(p1));\n"
    "  float s = (a + b + c) / 2.0;\n"
    "  float area = sqrt(s * (s - a) * (s - b) * (s - c));\n"
    "  float ha = 2.0 * area / a;\n"
    "  gl_Position = p0;\n"
    "  tp = mask * ha;\n"
    "  tr = trig;\n"
    "  vec3 normal = normalize(gl_NormalMatrix * gl_Normal);\n"
    "  vec3 lightDir = normalize(vec3(gl_LightSource[0].position));\n"
    "  shading = abs(dot(normal, lightDir));\n"
    "}\n";

// The vertex shader gives each corner its mask times its height over the opposite side. If only
// that corner has a nonzero component, the interpolated value falls to 0 at that side. With a
// height of 40 and a threshold of 1, the last pixel before the side takes color2. A negative
// threshold leaves a side unmarked, since the heights are not negative.
const char *const fragmentShaderSource =
    "uniform vec4 color1, color2;\n"
    "varying vec3 tp, tr;\n"
    "varying float shading;\n"
    "void main() {\n"
    "  gl_FragColor = vec4(color1.r * shading, color1.g * shading, color1.b * shading, color1.a);\n"
    "  if (tp.x < tr.x || tp.y < tr.y || tp.z < tr.z) gl_FragColor = color2;\n"
    "}\n";

// Unset or exactly "0" keeps GL 2.0 in use; any other value, even "no", switches it off.
bool gl20SwitchedOff()
{
  const char *value = std::getenv("BRELVANE_DISABLE_GL20");
  return value && std::strcmp(value, "0") != 0;
}

// GL multiplies each turn on the right, so a point is turned about z first, then y, then x.
// applyCamera and drawSmallAxes share this, which keeps the small axes turning with the object.
void rotateByGimbal(const Eigen::Vector3d &rotation)
{
  glRotated(rotation.x(), 1.0, 0.0, 0.0);
  glRotated(rotation.y(), 0.0, 1.0, 0.0);
  glRotated(rotation.z(), 0.0, 0.0, 1.0);
}

// Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3.
long roundHalfAway(double v) { return std::lround(v); }
} // namespace

// Makes no GL calls; the shader fields stay zero and false until initGl runs in a current context.
GLView::GLView()
    : renderer(nullptr), cam(Camera::CameraType::NONE), farDistance(RenderOptions::instance()->farClipDistance),
      aspectRatio(1), showAxes(false), showFaces(true), showEdges(false), showCrosshairs(false), shaderinfo{}, width(0),
      height(0), isOpenCsgCapable(false), shaders(false), openCsgSupport(true), opencsgId(nextOpenCsgContextId++)
{}

void GLView::setViewport(int w, int h)
{
  width = w;
  height = h;
  cam.pixelWidth = w;
  cam.pixelHeight = h;
  glViewport(0, 0, w, h);
  // The casts keep the fraction: 800 by 600 gives 1.333, not 1. The height must be above 0.
  aspectRatio = double(w) / double(h);
}

void GLView::initGl()
{
  glEnable(GL_DEPTH_TEST);
  glDepthRange(-farDistance, +farDistance);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

  const GLfloat white[] = {1.0f, 1.0f, 1.0f, 1.0f};
  // The last component 0 makes this a direction, not a place. GL transforms it by the modelview
  // matrix current at this call, so later camera changes do not move the light.
  const GLfloat light0Position[] = {-1.0f, -1.0f, +1.0f, 0.0f};
  const GLfloat light1Position[] = {+1.0f, +1.0f, -1.0f, 0.0f};
  glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
  glLightfv(GL_LIGHT0, GL_POSITION, light0Position);
  glLightfv(GL_LIGHT1, GL_DIFFUSE, white);
  glLightfv(GL_LIGHT1, GL_POSITION, light1Position);
  glEnable(GL_LIGHT0);
  glEnable(GL_LIGHT1);
  glEnable(GL_LIGHTING);
  // Rescales normals to unit length after the modelview matrix, so scaled objects are not lit too
  // brightly or too darkly.
  glEnable(GL_NORMALIZE);

  // Chosen before colour material is enabled, so that the current colour does not first reach the
  // wrong material property.
  glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
  glEnable(GL_COLOR_MATERIAL);

  buildEdgeShader();
}

// With GL 2.0 in use, both OpenCSG and the shader are available. With GL 2.0 present but switched
// off, both flags stay false whatever the extensions. Below 2.0 the framebuffer extensions decide
// about OpenCSG, and there is no shader.
void GLView::buildEdgeShader()
{
  const bool gl20 = GLEW_VERSION_2_0 && !gl20SwitchedOff();
  if (GLEW_VERSION_2_0) {
    if (gl20) {
      isOpenCsgCapable = true;
      shaders = true;
    }
  }
  else {
    isOpenCsgCapable = glewIsSupported("GL_ARB_framebuffer_object") ||
                       (glewIsSupported("GL_EXT_framebuffer_object") && glewIsSupported("GL_EXT_packed_depth_stencil"));
  }
  if (!gl20 || !isOpenCsgCapable) checkGlVersion();
  // On this return shaderinfo stays all zero, so slot 0 names no program.
  if (!(openCsgSupport && shaders)) return;

  const GLuint vertexShader = glCreateShader(GL_VERTEX_SHADER);
  glShaderSource(vertexShader, 1, &vertexShaderSource, nullptr);
  glCompileShader(vertexShader);
  const GLuint fragmentShader = glCreateShader(GL_FRAGMENT_SHADER);
  glShaderSource(fragmentShader, 1, &fragmentShaderSource, nullptr);
  glCompileShader(fragmentShader);

  const GLuint program = glCreateProgram();
  glAttachShader(program, vertexShader);
  glAttachShader(program, fragmentShader);
  glLinkProgram(program);

  // The slots are read by index, so their order is fixed: the program, the two colour uniforms,
  // four attributes, then the two scale uniforms. A name not found in the program gives -1.
  shaderinfo[0] = int(program);
  shaderinfo[1] = glGetUniformLocation(program, "color1");
  shaderinfo[2] = glGetUniformLocation(program, "color2");
  shaderinfo[3] = glGetAttribLocation(program, "trig");
  shaderinfo[4] = glGetAttribLocation(program, "pos_b");
  shaderinfo[5] = glGetAttribLocation(program, "pos_c");
  shaderinfo[6] = glGetAttribLocation(program, "mask");
  shaderinfo[7] = glGetUniformLocation(program, "xscale");
  shaderinfo[8] = glGetUniformLocation(program, "yscale");

  const GLenum error = glGetError();
  if (error != GL_NO_ERROR) {
    std::fprintf(stderr, "OpenGL Error: %s\n", reinterpret_cast<const char *>(gluErrorString(error)));
  }

  GLint linked = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  // GL cuts a longer log to fit, ending it with a null, and length tells how much was written.
  char log[1000];
  GLsizei length = 0;
  glGetProgramInfoLog(program, sizeof log, &length, log);
  if (linked) {
    if (length > 0) std::fprintf(stderr, "OpenGL Program Link OK:\n%.*s", int(length), log);
    glValidateProgram(program);
    // The buffer is used again for the validation log, so the link log's length must not carry
    // over.
    length = 0;
    glGetProgramInfoLog(program, sizeof log, &length, log);
    if (length > 0) std::fprintf(stderr, "OpenGL Program Validation results:\n%.*s", int(length), log);
  }
  else {
    std::fprintf(stderr, "OpenGL Program Linker Error:\n%.*s", int(length), log);
  }
}

void GLView::applyCamera()
{
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  const auto orthogonal = [this] {
    // The height spans the view vertically: height 100 and aspect ratio 1.5 show x from -75 to 75
    // and y from -50 to 50. The negative near plane keeps objects behind the eye visible.
    glOrtho(-aspectRatio * cam.height / 2, aspectRatio * cam.height / 2, -cam.height / 2, cam.height / 2, -farDistance,
            +farDistance);
  };
  switch (cam.type) {
  case Camera::CameraType::GIMBAL:
    if (cam.projection == Camera::Projection::ORTHOGONAL) orthogonal();
    else gluPerspective(cam.fov, aspectRatio, 0.1 * cam.distance, 100 * cam.distance);
    // The eye sits on the negative y axis with z up. This goes into the projection matrix, so the
    // modelview matrix holds only the object's own motion; the vector camera puts its view into
    // the modelview matrix instead.
    gluLookAt(0.0, -cam.distance, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    rotateByGimbal(cam.gimbalRotation);
    // Coming last, the shift acts on points first: the object is moved, then turned about the
    // origin.
    glTranslated(cam.gimbalTranslation.x(), cam.gimbalTranslation.y(), cam.gimbalTranslation.z());
    break;
  case Camera::CameraType::VECTOR: {
    const double d = (cam.center - cam.eye).norm();
    if (cam.projection == Camera::Projection::ORTHOGONAL) orthogonal();
    else gluPerspective(cam.fov, aspectRatio, 0.1 * d, 100 * d);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    Eigen::Vector3d up(0, 0, 1);
    // The cross product's length is the horizontal distance between eye and centre. Looking
    // straight down from (0, 0, 100) to the origin gives 0, where z cannot serve as up, so y takes
    // its place.
    if ((cam.eye - cam.center).cross(up).norm() < 0.001) up = Eigen::Vector3d(0, 1, 0);
    gluLookAt(cam.eye.x(), cam.eye.y(), cam.eye.z(), cam.center.x(), cam.center.y(), cam.center.z(), up.x(), up.y(),
              up.z());
    break;
  }
  // The projection stays the identity and the modelview matrix is left as it was.
  case Camera::CameraType::NONE: break;
  }
}

void GLView::drawScene()
{
  // The last frame's renderer may have left lighting off.
  glEnable(GL_LIGHTING);
  applyCamera();

  const RenderOptions::Rgba background = RenderOptions::instance()->color(0);
  glClearColor(background[0], background[1], background[2], 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  if (showCrosshairs) drawCrosshairs();
  if (showAxes) drawAxes();

  // drawSmallAxes leaves the depth test at GL_ALWAYS, so the renderer needs it put back here.
  glDepthFunc(GL_LESS);
  glCullFace(GL_BACK);
  glDisable(GL_CULL_FACE);
  glLineWidth(2);
  glColor3d(1.0, 0.0, 0.0);

  if (renderer) {
    // Must come before the draw, so that OpenCSG works with this view's resources.
    OpenCSG::setContext(opencsgId);
    renderer->draw(showFaces, showEdges);
  }

  // Drawn last, because it replaces both matrices and the depth function the scene depends on.
  if (showAxes) drawSmallAxes();
}

void GLView::drawAxes()
{
  glLineWidth(pixelScale());
  glColor3d(0.5, 0.5, 0.5);
  // Each half axis is as long as the camera's distance, or the visible height in an orthogonal
  // view, so the axes grow with the zoom.
  const double l = cam.projection == Camera::Projection::PERSPECTIVE ? cam.distance : cam.height;
  glBegin(GL_LINES);
  glVertex3d(-l, 0, 0);
  glVertex3d(+l, 0, 0);
  glVertex3d(0, -l, 0);
  glVertex3d(0, +l, 0);
  glVertex3d(0, 0, -l);
  glVertex3d(0, 0, +l);
  glEnd();
}

void GLView::drawCrosshairs()
{
  glLineWidth(3);
  const RenderOptions::Rgba color = RenderOptions::instance()->color(9);
  glColor3f(color[0], color[1], color[2]);
  // The four lines are the diagonals of a cube around the origin. At distance 500, v is 25 and the
  // first line runs from (25, 25, -25) to (-25, -25, 25).
  const double v = cam.distance / 20;
  glBegin(GL_LINES);
  for (double xf = -1; xf <= +1; xf += 2) {
    for (double yf = -1; yf <= +1; yf += 2) {
      glVertex3d(-xf * v, -yf * v, -v);
      glVertex3d(+xf * v, +yf * v, +v);
    }
  }
  glEnd();
}

void GLView::drawSmallAxes()
{
  const double s = pixelScale();
  // Lets the axes cover the scene whatever its depth.
  glDepthFunc(GL_ALWAYS);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // Applied after the projection, this moves the origin to a tenth of the viewport from the left
  // and the bottom: pixel (80, 60) in 800 by 600.
  glTranslated(-0.8, -0.8, 0);
  glOrtho(-90 * s * aspectRatio, 90 * s * aspectRatio, -90 * s, 90 * s, -90 * s, 90 * s);
  gluLookAt(0.0, -1.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  rotateByGimbal(cam.gimbalRotation);

  glLineWidth(GLfloat(s));
  glBegin(GL_LINES);
  glColor3d(1, 0, 0);
  glVertex3d(0, 0, 0);
  glVertex3d(10 * s, 0, 0);
  glColor3d(0, 1, 0);
  glVertex3d(0, 0, 0);
  glVertex3d(0, 10 * s, 0);
  glColor3d(0, 0, 1);
  glVertex3d(0, 0, 0);
  glVertex3d(0, 0, 10 * s);
  glEnd();

  GLdouble modelview[16], projection[16];
  GLint viewport[4];
  // The matrices are read now, while they still describe the small axes; the letters below replace
  // them.
  glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glGetIntegerv(GL_VIEWPORT, viewport);
  double positions[3][2];
  // The letters sit at 12 units, just past the ends of the axes at 10.
  const double ends[3][3] = {{12 * s, 0, 0}, {0, 12 * s, 0}, {0, 0, 12 * s}};
  for (int i = 0; i < 3; ++i) {
    GLdouble wx = 0, wy = 0, wz = 0;
    gluProject(ends[i][0], ends[i][1], ends[i][2], modelview, projection, viewport, &wx, &wy, &wz);
    // Whole pixels keep the letter strokes from shifting by fractions as the view turns.
    positions[i][0] = double(roundHalfAway(wx));
    positions[i][1] = double(roundHalfAway(wy));
  }

  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // From here on coordinates are window pixels: in a viewport 800 wide, x = 400 becomes 400 * 2 /
  // 800 - 1 = 0, the middle.
  glTranslated(-1, -1, 0);
  glScaled(2.0 / viewport[2], 2.0 / viewport[3], 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glColor3d(0, 0, 0);
  const double d = 3 * s;
  glBegin(GL_LINES);
  double x = positions[0][0], y = positions[0][1];
  // The letter x: two crossing diagonals, each reaching d from the centre.
  glVertex3d(x - d, y - d, 0);
  glVertex3d(x + d, y + d, 0);
  glVertex3d(x - d, y + d, 0);
  glVertex3d(x + d, y - d, 0);
  x = positions[1][0], y = positions[1][1];
  // The letter y: one full diagonal, and a short stroke from the upper left that ends at the
  // centre. Window y grows upwards.
  glVertex3d(x - d, y - d, 0);
  glVertex3d(x + d, y + d, 0);
  glVertex3d(x - d, y + d, 0);
  glVertex3d(x, y, 0);
  x = positions[2][0], y = positions[2][1];
  // The letter z: the bottom bar, the top bar, and the diagonal that joins them.
  glVertex3d(x - d, y - d, 0);
  glVertex3d(x + d, y - d, 0);
  glVertex3d(x - d, y + d, 0);
  glVertex3d(x + d, y + d, 0);
  glVertex3d(x - d, y - d, 0);
  glVertex3d(x + d, y + d, 0);
  glEnd();
}
