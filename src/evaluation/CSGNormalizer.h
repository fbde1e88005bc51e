// Rewrites a CSG term into a sum of products, the form image-based CSG draws: every
// union above every intersection and difference, and every intersection and difference
// with a leaf as its right operand. Rewriting can make the tree grow exponentially, so
// each pass counts its work and is abandoned with a warning past a limit.
#pragma once

#include "CSGTerm.h"

#include <memory>

class CSGNormalizer
{
public:
  explicit CSGNormalizer(unsigned int limit);

  // The normalised term, or null when it vanished. Operands of the terms handed in are
  // replaced in place; the result may share subterms with them.
  std::shared_ptr<CSGTerm> normalize(const std::shared_ptr<CSGTerm> &root);

  // One pass over a subtree (never null on entry); null when the pass went past the
  // limit or the subtree vanished.
  std::shared_ptr<CSGTerm> normalizeStep(std::shared_ptr<CSGTerm> term);
  // Applies the first rewrite rule that matches the top of term, replacing it by the
  // rule's result (possibly null); false when none matches.
  bool rewriteOnce(std::shared_ptr<CSGTerm> &term);
  // The term without missing operands at its top.
  static std::shared_ptr<CSGTerm> cleanupTerm(const std::shared_ptr<CSGTerm> &term);
  // The term without missing operands anywhere below.
  static std::shared_ptr<CSGTerm> pruneEmptyTerms(const std::shared_ptr<CSGTerm> &term);
  // The number of operation terms in a tree.
  static unsigned int countTerms(const std::shared_ptr<CSGTerm> &term);

  bool isAborted() const { return aborted; }

private:
  void warnLimit() const;

  unsigned int limit;
  unsigned int nodeCount;
  bool aborted;
};
