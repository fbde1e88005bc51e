// PNG output: the model drawn offscreen with OpenGL and written as a PNG image into an
// open binary stream. Each writer makes one view, fits the camera when asked to (or when
// none was given), paints one frame and saves it. Each returns false when no image was
// written, after saying why on standard error.
#pragma once

#include "Camera.h"

#include <memory>
#include <ostream>

class Geometry;
class NodeTree;

// A preview from the tree's CSG products, through OpenCSG or thrown together. The
// products are compiled before OpenGL is touched.
bool writePngWithCsg(NodeTree &tree, Camera &camera, std::ostream &output, bool thrownTogether);
bool writePngWithOpenCsg(NodeTree &tree, Camera &camera, std::ostream &output);
bool writePngWithThrownTogether(NodeTree &tree, Camera &camera, std::ostream &output);

// The full render of an evaluated geometry.
bool writePngWithCgal(const std::shared_ptr<const Geometry> &geometry, Camera &camera, std::ostream &output);
