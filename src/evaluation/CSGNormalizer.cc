// The nine rewrite rules of the normal form, the passes that apply them within the
// limit, and the removal of operands that rewriting left empty.
#include "CSGNormalizer.h"

#include "Messages.h"

#include <boost/format.hpp>
#include <unordered_map>

namespace {
using Term = std::shared_ptr<CSGTerm>;

bool isOperation(const Term &term) { return term && term->type != CSGTerm::Primitive; }

// Replaces an operation operand whose own operands went missing by its cleaned form;
// true when it did. Terms are shared, so another parent's pass may have emptied an
// operand of this one, and the rules must not read through it.
bool cleanOperand(Term &operand)
{
  if (!isOperation(operand) || (operand->left && operand->right)) return false;
  operand = CSGNormalizer::cleanupTerm(operand);
  return true;
}

// By term: the term itself, kept alive so that its address stays its own, and its result.
using PrunedTerms = std::unordered_map<const CSGTerm *, std::pair<Term, Term>>;

Term pruneShared(const Term &term, PrunedTerms &done)
{
  if (!term || term->type == CSGTerm::Primitive) return term;
  // Shared subterms are pruned once; walking each path again could take exponential time.
  const auto found = done.find(term.get());
  if (found != done.end()) return found->second.second;
  if (term->left) term->left = pruneShared(term->left, done);
  if (term->right) term->right = pruneShared(term->right, done);
  Term result = CSGNormalizer::cleanupTerm(term);
  done.emplace(term.get(), std::make_pair(term, result));
  return result;
}
} // namespace

CSGNormalizer::CSGNormalizer(unsigned int limit) : limit(limit), nodeCount(0), aborted(false) {}

void CSGNormalizer::warnLimit() const
{
  printMessage(str(boost::format("WARNING: Normalized tree is growing past %d elements. Aborting normalization.\n") %
                   limit));
}

std::shared_ptr<CSGTerm> CSGNormalizer::normalize(const std::shared_ptr<CSGTerm> &root)
{
  aborted = false;
  Term temp = root;
  while (true) {
    nodeCount = 0;
    Term n = normalizeStep(temp);
    if (!n) return nullptr;
    if (n == temp) return temp;
    temp = n;
    if (nodeCount > limit) {
      warnLimit();
      Term cleaned = root;
      while (cleaned) {
        Term next = cleanupTerm(cleaned);
        if (next == cleaned) break;
        cleaned = next;
      }
      return cleaned ? pruneEmptyTerms(cleaned) : nullptr;
    }
  }
}

std::shared_ptr<CSGTerm> CSGNormalizer::normalizeStep(std::shared_ptr<CSGTerm> t)
{
  if (!t || t->type == CSGTerm::Primitive) return t;

  do {
    while (t && rewriteOnce(t)) {
    }
    ++nodeCount;
    if (nodeCount > limit) {
      warnLimit();
      aborted = true;
      return nullptr;
    }
    if (!t || t->type == CSGTerm::Primitive) return t;
    if (t->left) t->left = normalizeStep(t->left);
    if (aborted) break;
  } while (t->type != CSGTerm::Union && (isOperation(t->right) || (t->left && t->left->type == CSGTerm::Union)));

  if (!aborted && t->right) t->right = normalizeStep(t->right);

  Term r = cleanupTerm(t);
  if (aborted && r) r = pruneEmptyTerms(r);
  return r;
}

bool CSGNormalizer::rewriteOnce(std::shared_ptr<CSGTerm> &term)
{
  if (term->type == CSGTerm::Primitive || term->type == CSGTerm::Union) return false;

  if (!term->left || !term->right) {
    term = cleanupTerm(term);
    return true;
  }
  if (cleanOperand(term->right) || cleanOperand(term->left)) return true;

  const auto combine = [](CSGTerm::Type type, const Term &a, const Term &b) { return CSGTerm::combine(type, a, b); };
  const CSGTerm::Type U = CSGTerm::Union, I = CSGTerm::Intersection, D = CSGTerm::Difference;

  {
    const Term &x = term->left;
    const Term &right = term->right;
    if (right->type != CSGTerm::Primitive) {
      const Term y = right->left, z = right->right;
      if (term->type == D) {
        if (right->type == U) term = combine(D, combine(D, x, y), z);                       // R1
        else if (right->type == I) term = combine(U, combine(D, x, y), combine(D, x, z));   // R2
        else term = combine(U, combine(D, x, y), combine(I, x, z));                         // R3
      }
      else {
        if (right->type == U) term = combine(U, combine(I, x, y), combine(I, x, z));        // R4
        else if (right->type == I) term = combine(I, combine(I, x, y), z);                  // R5
        else term = combine(D, combine(I, x, y), z);                                        // R6
      }
      return true;
    }
  }

  const Term &left = term->left;
  const Term z = term->right;
  if (left->type == CSGTerm::Difference && term->type == I) {
    const Term x = left->left, y = left->right;
    term = combine(D, combine(I, x, z), y); // R7
    return true;
  }
  if (left->type == CSGTerm::Union) {
    const Term x = left->left, y = left->right;
    if (term->type == D) term = combine(U, combine(D, x, z), combine(D, y, z)); // R8
    else term = combine(U, combine(I, x, z), combine(I, y, z));                 // R9
    return true;
  }
  return false;
}

std::shared_ptr<CSGTerm> CSGNormalizer::cleanupTerm(const std::shared_ptr<CSGTerm> &t)
{
  if (!t || t->type == CSGTerm::Primitive) return t;
  if (t->left && t->right) return t;
  if (!t->left) {
    if (t->right) return t->type == CSGTerm::Union ? t->right : nullptr;
  }
  // Right missing, left present or not.
  return t->type == CSGTerm::Intersection ? nullptr : t->left;
}

std::shared_ptr<CSGTerm> CSGNormalizer::pruneEmptyTerms(const std::shared_ptr<CSGTerm> &term)
{
  PrunedTerms done;
  return pruneShared(term, done);
}

unsigned int CSGNormalizer::countTerms(const std::shared_ptr<CSGTerm> &term)
{
  if (!isOperation(term)) return 0;
  return 1 + countTerms(term->left) + countTerms(term->right);
}
