// Compiling a node tree's CSG products: terms, normalisation and product lists, in the
// order the preview reports them.
#include "CSGCompilation.h"

#include "CSGNormalizer.h"
#include "CSGTermEvaluator.h"
#include "GeometryEvaluator.h"
#include "Messages.h"
#include "NodeTree.h"

#include <boost/format.hpp>

namespace {
// One list with the products of every term, normalising each in place.
std::unique_ptr<CSGProductList> compileTerms(std::vector<std::shared_ptr<CSGTerm>> &terms, CSGNormalizer &normalizer)
{
  auto products = std::make_unique<CSGProductList>();
  for (auto &term : terms) {
    term = normalizer.normalize(term);
    products->importTerm(term, CSGTerm::Union, CSGTerm::None);
  }
  return products;
}
} // namespace

bool CSGCompilation::compileProducts(NodeTree &tree)
{
  if (!tree.root()) {
    printMessage("Error: CSG generation failed! (no top level object found)");
    return false;
  }
  GeometryEvaluator geomevaluator(tree);
  CSGTermEvaluator evaluator(tree, &geomevaluator);
  const std::shared_ptr<CSGTerm> root = evaluator.evaluate(*tree.root(), highlightTerms, backgroundTerms);
  if (!root) {
    // The lists stay as the evaluation left them: a model that is all background has
    // its objects there.
    printMessage("Error: CSG generation failed! (no top level object found)");
    return false;
  }

  printMessage("Compiling design (CSG Products normalization)...");
  CSGNormalizer normalizer(normalizeLimit);
  rootNormTerm = normalizer.normalize(root);
  if (rootNormTerm) {
    rootProducts = std::make_unique<CSGProductList>();
    rootProducts->importTerm(rootNormTerm, CSGTerm::Union, CSGTerm::None);
    printMessage(str(boost::format("Normalized CSG tree has %d elements") % rootProducts->size()));
  }
  else {
    printMessage("WARNING: CSG normalization resulted in an empty tree");
  }

  if (!highlightTerms.empty()) {
    printMessage(str(boost::format("Compiling highlights (%i CSG Trees)...") % highlightTerms.size()));
    highlightProducts = compileTerms(highlightTerms, normalizer);
  }
  if (!backgroundTerms.empty()) {
    printMessage(str(boost::format("Compiling background (%i CSG Trees)...") % backgroundTerms.size()));
    backgroundProducts = compileTerms(backgroundTerms, normalizer);
  }
  return true;
}
