// Drawing product lists through OpenCSG, product by product.
#include "OpenCSGRenderer.h"

#include "CSGProductList.h"
#include "Geometry.h"

#include <GL/glew.h>
#include <opencsg.h>

#include <memory>
#include <vector>

namespace {
// One entry of a product as OpenCSG sees it; lives for one product.
class OpenCSGPrim : public OpenCSG::Primitive
{
public:
  // The shared pointer and the matrix copy let the primitive draw without referring back to the
  // entry.
  OpenCSGPrim(OpenCSG::Operation operation, unsigned int convexity, const CSGProductEntry &entry,
              Renderer::CsgMode mode)
      : OpenCSG::Primitive(operation, convexity), geom(entry.geom), m(entry.matrix), csgmode(mode)
  {}

  // OpenCSG calls this while it resolves a product in the depth and stencil buffers. Only the
  // shape matters there, so no colour and no shader is set. The pushed matrix must be popped
  // again, or the next primitive would be placed relative to this one.
  void render() override
  {
    glPushMatrix();
    glMultMatrixd(m.data());
    renderSurface(geom, csgmode, m, nullptr);
    glPopMatrix();
  }

private:
  std::shared_ptr<const Geometry> geom;
  Transform3 m;
  Renderer::CsgMode csgmode;
};

bool isHighlighted(const CSGProductEntry &entry) { return (entry.flag & CSGTerm::Highlight) != 0; }

// Difference or normal, then +10 for the background pass and +20 for highlighting.
Renderer::CsgMode modeFor(bool difference, bool background, bool highlight)
{
  // A difference in the background pass gives 17 + 10 = 27, a highlighted one 17 + 20 = 37.
  // Background wins when both flags are set, so the two offsets never add up.
  int mode = difference ? Renderer::CSGMODE_DIFFERENCE : Renderer::CSGMODE_NORMAL;
  if (background) mode += 10;
  else if (highlight) mode += 20;
  return Renderer::CsgMode(mode);
}
} // namespace

OpenCSGRenderer::OpenCSGRenderer(const CSGProductList *root, const CSGProductList *highlights,
                                 const CSGProductList *background, const int *shaderinfo)
    : rootChain(root), highlightsChain(highlights), backgroundChain(background), shaderinfo(shaderinfo)
{}

void OpenCSGRenderer::draw(bool /*showFaces*/, bool showEdges) const
{
  if (!rootChain) return;
  // The shader is used only when edges are wanted and its program handle is non-zero; otherwise
  // null keeps every later step on the fixed pipeline.
  const int *shader = showEdges && shaderinfo && shaderinfo[0] != 0 ? shaderinfo : nullptr;
  renderCSGProducts(*rootChain, shader, false, false);
  if (backgroundChain) renderCSGProducts(*backgroundChain, shader, false, true);
  if (highlightsChain) renderCSGProducts(*highlightsChain, shader, true, false);
}

// Splits the flat entry list into products, each starting at a Union entry. With Union A,
// Difference B, Union C, reaching C closes the range 0 to 2, which goes through OpenCSG as A minus
// B. The end of the list closes 2 to 3, where j + 1 == i, so C is drawn directly.
void OpenCSGRenderer::renderCSGProducts(const CSGProductList &products, const int *shader, bool highlightMode,
                                        bool backgroundMode) const
{
  const std::vector<CSGProductEntry> &entries = products.products;
  std::vector<std::unique_ptr<OpenCSGPrim>> primitives;
  size_t j = 0;
  // The loop runs one step past the last entry so that the final product is closed by the same
  // block as the others. A Union at index 0 closes an empty range, which draws nothing.
  for (size_t i = 0;; ++i) {
    const bool last = i == entries.size();
    if (last || entries[i].type == CSGTerm::Union) {
      // A product of one object needs no depth pass.
      if (j + 1 != i) {
        // These pointers are borrowed from primitives, which must stay filled until
        // OpenCSG::render returns.
        std::vector<OpenCSG::Primitive *> pointers;
        for (const auto &primitive : primitives) pointers.push_back(primitive.get());
        OpenCSG::render(pointers);
        // OpenCSG has left the depth of the product's visible surface in the buffer, so only
        // fragments at exactly that depth may be coloured. This needs the same matrix and geometry
        // here as in OpenCSGPrim::render.
        glDepthFunc(GL_EQUAL);
      }
      if (shader) glUseProgram(GLuint(shader[0]));
      for (size_t k = j; k < i; ++k) {
        const CSGProductEntry &entry = entries[k];
        const bool difference = entry.type == CSGTerm::Difference;
        const bool highlighted = isHighlighted(entry);
        ColorRole role;
        if (backgroundMode) role = highlighted ? COLORMODE_HIGHLIGHT : COLORMODE_BACKGROUND;
        else if (highlighted) role = COLORMODE_HIGHLIGHT;
        else role = difference ? COLORMODE_CUTOUT : COLORMODE_MATERIAL;
        const CsgMode mode = modeFor(difference, backgroundMode, highlighted && !backgroundMode);
        glPushMatrix();
        glMultMatrixd(entry.matrix.data());
        applyModeColorOverride(role, entry.color.data(), shader);
        renderSurface(entry.geom, mode, entry.matrix, shader);
        glPopMatrix();
      }
      // The next product's primitives are drawn without a shader, so the program must not stay
      // bound.
      if (shader) glUseProgram(0);
      primitives.clear();
      glDepthFunc(GL_LEQUAL);
      // The Union entry that closed this product also opens the next one, and is added as its
      // first primitive below.
      j = i;
    }
    if (last) break;
    const CSGProductEntry &entry = entries[i];
    if (entry.geom) {
      const bool difference = entry.type == CSGTerm::Difference;
      // A product's leading Union entry is passed as an intersection too, since within its product
      // it is simply the first operand.
      const OpenCSG::Operation operation = difference ? OpenCSG::Subtraction : OpenCSG::Intersection;
      primitives.push_back(std::make_unique<OpenCSGPrim>(operation, unsigned(entry.geom->convexity), entry,
                                                         modeFor(difference, backgroundMode, highlightMode)));
    }
  }
}

BoundingBox OpenCSGRenderer::getBoundingBox() const
{
  // Background and highlight objects don't widen the box, so a camera fitted to it looks at the
  // root products only.
  return rootChain ? rootChain->getBoundingBox() : emptyBoundingBox();
}
