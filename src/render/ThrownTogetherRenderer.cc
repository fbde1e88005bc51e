// Drawing every entry of the product lists, front faces first, then the back faces.
#include "ThrownTogetherRenderer.h"

#include "CSGProductList.h"

#include <GL/glew.h>

ThrownTogetherRenderer::ThrownTogetherRenderer(const CSGProductList *root, const CSGProductList *highlights,
                                               const CSGProductList *background)
    : rootChain(root), highlightsChain(highlights), backgroundChain(background)
{}

void ThrownTogetherRenderer::draw(bool /*showFaces*/, bool showEdges) const
{
  if (rootChain) {
    // Culling back faces fills the depth buffer with the outward-facing surfaces first. The second
    // pass then passes the depth test only where no front face lies nearer.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    renderCSGProducts(*rootChain, Pass::Normal, showEdges);
    // What is left to see of the back faces shows through holes and cut-outs.
    glCullFace(GL_FRONT);
    // Set once for the whole pass: its role is COLORMODE_NONE, for which the colour calls return
    // without touching the OpenGL colour. Edges drawn in that pass are magenta as well.
    glColor3ub(255, 0, 255);
    renderCSGProducts(*rootChain, Pass::BackFaces, showEdges);
    // Culling must be off again before the next lists, whose objects are drawn with both sides,
    // and for whatever is drawn after this renderer.
    glDisable(GL_CULL_FACE);
  }
  if (backgroundChain) renderCSGProducts(*backgroundChain, Pass::Background, false);
  if (highlightsChain) renderCSGProducts(*highlightsChain, Pass::Highlight, false);
}

void ThrownTogetherRenderer::renderCSGProducts(const CSGProductList &products, Pass pass, bool showEdges) const
{
  // Among coincident surfaces the later entry wins, because an equal depth still passes.
  glDepthFunc(GL_LEQUAL);
  for (const CSGProductEntry &entry : products.products) {
    const bool difference = entry.type == CSGTerm::Difference;
    const bool highlighted = (entry.flag & CSGTerm::Highlight) != 0;
    ColorRole faceRole;
    ColorRole edgeRole;
    // The pass offsets are added to this base: a difference is 17, or 27 in the background pass
    // and 37 when highlighted.
    int mode = difference ? CSGMODE_DIFFERENCE : CSGMODE_NORMAL;
    switch (pass) {
    case Pass::Highlight:
      faceRole = COLORMODE_HIGHLIGHT;
      edgeRole = COLORMODE_HIGHLIGHT_EDGES;
      mode += 20;
      break;
    case Pass::Background:
      // A highlighted background object takes the highlight colour but keeps the background mode
      // offset.
      faceRole = highlighted ? COLORMODE_HIGHLIGHT : COLORMODE_BACKGROUND;
      edgeRole = COLORMODE_BACKGROUND_EDGES;
      mode += 10;
      break;
    case Pass::BackFaces:
      // The magenta set before the pass stays.
      faceRole = COLORMODE_NONE;
      edgeRole = COLORMODE_NONE;
      break;
    case Pass::Normal:
    default:
      if (highlighted) {
        faceRole = COLORMODE_HIGHLIGHT;
        mode += 20;
      }
      else {
        faceRole = difference ? COLORMODE_CUTOUT : COLORMODE_MATERIAL;
      }
      // Edges keep their material or cut-out colour even when the faces are highlighted.
      edgeRole = difference ? COLORMODE_CUTOUT_EDGES : COLORMODE_MATERIAL_EDGES;
      break;
    }
    glPushMatrix();
    glMultMatrixd(entry.matrix.data());
    // The entry's own non-negative colour components replace the role's, except for highlighted
    // faces.
    applyModeColorOverride(faceRole, entry.color.data(), nullptr);
    renderSurface(entry.geom, CsgMode(mode), entry.matrix, nullptr);
    if (showEdges) {
      // The edge colour replaces the face colour in OpenGL's state, so faces have to be drawn
      // first and the next entry sets its own colour again.
      applyModeColor(edgeRole, nullptr);
      renderEdges(entry.geom, CsgMode(mode));
    }
    glPopMatrix();
  }
}

BoundingBox ThrownTogetherRenderer::getBoundingBox() const
{
  // As in the OpenCSG preview, only the root list counts, so both previews give the camera the
  // same box.
  return rootChain ? rootChain->getBoundingBox() : emptyBoundingBox();
}
