// The nine rewrite rules of the normal form, the passes that apply them within the
// limit, and the removal of operands that rewriting left empty.
#include "CSGNormalizer.h"

#include "Messages.h"

#include <boost/format.hpp>
#include <unordered_map>
#include <vector>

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

Term pruneShared(const Term &root, PrunedTerms &done)
{
  // Post-order over a list of pending terms, for the depth of long chains; shared
  // subterms are pruned once, as walking each path again could take exponential time.
  if (!root || root->type == CSGTerm::Primitive) return root;
  std::vector<std::pair<Term, bool>> pending{{root, false}};
  const auto prunedOperand = [&done](Term &operand) {
    if (!operand || operand->type == CSGTerm::Primitive) return;
    operand = done.at(operand.get()).second;
  };
  while (!pending.empty()) {
    auto [term, operandsDone] = pending.back();
    pending.pop_back();
    if (done.count(term.get())) continue;
    if (!operandsDone) {
      pending.emplace_back(term, true);
      for (const Term &operand : {term->right, term->left}) {
        if (isOperation(operand) && !done.count(operand.get())) pending.emplace_back(operand, false);
      }
      continue;
    }
    prunedOperand(term->left);
    prunedOperand(term->right);
    done.emplace(term.get(), std::make_pair(term, CSGNormalizer::cleanupTerm(term)));
  }
  return done.at(root.get()).second;
}
} // namespace

CSGNormalizer::CSGNormalizer(unsigned int limit) : limit(limit), nodeCount(0), aborted(false) {}

void CSGNormalizer::warnLimit() const
{
  printMessage(
      str(boost::format("WARNING: Normalized tree is growing past %d elements. Aborting normalization.\n") % limit));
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

std::shared_ptr<CSGTerm> CSGNormalizer::normalizeStep(std::shared_ptr<CSGTerm> term)
{
  // The pass recurses into left and right operands; it runs on a list of frames of its
  // own instead of nested calls, since the left chain of a union or a difference of many
  // thousand children is as deep as it has children.
  enum class Phase { Rewrite, LeftDone, RightDone };
  struct Frame
  {
    Term t;
    Phase phase;
  };
  std::vector<Frame> frames{{std::move(term), Phase::Rewrite}};
  // The result of the frame that finished last.
  Term result;
  if (!frames.back().t || frames.back().t->type == CSGTerm::Primitive) return frames.back().t;

  const auto finish = [&](Term r) {
    result = std::move(r);
    frames.pop_back();
  };
  // Steps 3 and 4 of a frame, or another round of rewriting.
  const auto afterLeft = [&](Frame &f) {
    const Term t = f.t;
    if (!aborted && t->type != CSGTerm::Union &&
        (isOperation(t->right) || (t->left && t->left->type == CSGTerm::Union))) {
      f.phase = Phase::Rewrite;
      return;
    }
    if (!aborted && t->right) {
      f.phase = Phase::RightDone;
      frames.push_back({t->right, Phase::Rewrite});
      return;
    }
    Term r = cleanupTerm(t);
    if (aborted && r) r = pruneEmptyTerms(r);
    finish(r);
  };

  while (!frames.empty()) {
    Frame &f = frames.back();
    switch (f.phase) {
    case Phase::Rewrite:
      if (!f.t || f.t->type == CSGTerm::Primitive) {
        finish(f.t);
        break;
      }
      while (f.t && rewriteOnce(f.t)) {}
      ++nodeCount;
      if (nodeCount > limit) {
        warnLimit();
        aborted = true;
        finish(nullptr);
        break;
      }
      if (!f.t || f.t->type == CSGTerm::Primitive) {
        finish(f.t);
        break;
      }
      if (f.t->left) {
        f.phase = Phase::LeftDone;
        const Term left = f.t->left;
        frames.push_back({left, Phase::Rewrite});
        break;
      }
      afterLeft(f);
      break;
    case Phase::LeftDone:
      f.t->left = result;
      afterLeft(f);
      break;
    case Phase::RightDone: {
      f.t->right = result;
      Term r = cleanupTerm(f.t);
      if (aborted && r) r = pruneEmptyTerms(r);
      finish(r);
      break;
    }
    }
  }
  return result;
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
        if (right->type == U) term = combine(D, combine(D, x, y), z);                     // R1
        else if (right->type == I) term = combine(U, combine(D, x, y), combine(D, x, z)); // R2
        else term = combine(U, combine(D, x, y), combine(I, x, z));                       // R3
      }
      else {
        if (right->type == U) term = combine(U, combine(I, x, y), combine(I, x, z)); // R4
        else if (right->type == I) term = combine(I, combine(I, x, y), z);           // R5
        else term = combine(D, combine(I, x, y), z);                                 // R6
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
  unsigned int count = 0;
  std::vector<const CSGTerm *> pending{term.get()};
  while (!pending.empty()) {
    const CSGTerm *t = pending.back();
    pending.pop_back();
    if (!t || t->type == CSGTerm::Primitive) continue;
    ++count;
    pending.push_back(t->right.get());
    pending.push_back(t->left.get());
  }
  return count;
}
