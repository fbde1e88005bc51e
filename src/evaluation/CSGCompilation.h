// What a CSG preview draws: the node tree's terms, each normalised to a sum of products
// and flattened into product lists (the model, its highlighted objects and its
// background objects), with the compilation's progress reported as messages.
#pragma once

#include "CSGProductList.h"
#include "CSGTerm.h"

#include <memory>
#include <vector>

class NodeTree;

class CSGCompilation
{
public:
  explicit CSGCompilation(unsigned int normalizeLimit = 100000) : normalizeLimit(normalizeLimit) {}

  // False only when the tree yields no term at all; nothing is filled then. The leaves'
  // geometry comes from an evaluator of its own over the shared geometry caches.
  bool compileProducts(NodeTree &tree);

  std::shared_ptr<CSGTerm> rootNormTerm;
  // Null when the model normalised to nothing. The lists belong to the compilation;
  // a caller that keeps them beyond it moves them out.
  std::unique_ptr<CSGProductList> rootProducts;
  // Each replaced by its normalised form (null when it vanished) while compiling.
  std::vector<std::shared_ptr<CSGTerm>> highlightTerms;
  std::unique_ptr<CSGProductList> highlightProducts;
  std::vector<std::shared_ptr<CSGTerm>> backgroundTerms;
  std::unique_ptr<CSGProductList> backgroundProducts;
  // Set by the caller, before compiling, from the render settings' CSG term limit.
  unsigned int normalizeLimit;
};
