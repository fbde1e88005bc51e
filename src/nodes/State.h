// What a traversal hands each visit: the parent, the phase, the number of children,
// and a transform and colour that a prefix visit can set for the whole subtree.
#pragma once

#include "Linalg.h"

class AbstractNode;

class State
{
public:
  explicit State(const AbstractNode *parent)
      : parentNode(parent), prefix(false), postfix(false), childCount(0), transform(Transform3::Identity()),
        rgba(-1.0f, -1.0f, -1.0f, -1.0f)
  {}
  virtual ~State() = default;

  const AbstractNode *parent() const { return parentNode; }
  void setParent(const AbstractNode *parent) { parentNode = parent; }
  bool isPrefix() const { return prefix; }
  void setPrefix(bool on) { prefix = on; }
  bool isPostfix() const { return postfix; }
  void setPostfix(bool on) { postfix = on; }
  unsigned int numChildren() const { return childCount; }
  void setNumChildren(unsigned int count) { childCount = count; }
  const Transform3 &matrix() const { return transform; }
  void setMatrix(const Transform3 &m) { transform = m; }
  // All four components -1: no colour.
  const Rgba &color() const { return rgba; }
  void setColor(const Rgba &c) { rgba = c; }

private:
  const AbstractNode *parentNode;
  bool prefix;
  bool postfix;
  unsigned int childCount;
  Transform3 transform;
  Rgba rgba;
};
