// The double-dispatch interface of every tree walk: one visit per node class, each of
// whose defaults hands the node on to the visit of its base class, so a visitor
// overrides only the classes it treats specially.
#pragma once

#include "VisitResult.h"

class State;
class AbstractNode;
class AbstractIntersectionNode;
class AbstractPolyNode;
class LeafNode;
class CgaladvNode;
class CsgNode;
class LinearExtrudeNode;
class RotateExtrudeNode;
class ImportNode;
class PrimitiveNode;
class TextNode;
class ProjectionNode;
class RenderNode;
class SurfaceNode;
class TransformNode;
class ColorNode;
class OffsetNode;

// The node classes of the geometry modules are defined in a library above this one,
// so here they are incomplete and the visitor cannot turn one into its base class.
// Defining the defaults in their headers instead would not do: every visitor's
// virtual table, NodeDumper's too, needs them in this library. So each such class
// hands over its conversion: every constructor of Node calls
// NodeBaseLink<Node, Base>::install(), where Base is its direct base, and a default
// visit converts through the installed function. A default can only be reached with
// an existing object, whose constructor has installed the link.
template <class Node, class Base> class NodeBaseLink
{
public:
  using Convert = const Base &(*)(const Node &);

  // Instantiated only where Node is complete.
  static void install() { convert = &toBase; }
  static bool installed() { return convert != nullptr; }
  // Stops the program with a message naming the class when its link is missing:
  // that is a constructor that forgot to install it.
  static const Base &base(const Node &node, const char *nodeClass);

private:
  static const Base &toBase(const Node &node) { return node; }
  static inline Convert convert = nullptr;
};

[[noreturn]] void nodeBaseLinkMissing(const char *nodeClass);

template <class Node, class Base> const Base &NodeBaseLink<Node, Base>::base(const Node &node, const char *nodeClass)
{
  if (!convert) nodeBaseLinkMissing(nodeClass);
  return convert(node);
}

class Visitor
{
public:
  virtual ~Visitor();

  virtual VisitResult visit(State &state, const AbstractNode &node) = 0;
  virtual VisitResult visit(State &state, const AbstractIntersectionNode &node);
  virtual VisitResult visit(State &state, const AbstractPolyNode &node);
  virtual VisitResult visit(State &state, const LeafNode &node);
  virtual VisitResult visit(State &state, const CgaladvNode &node);
  virtual VisitResult visit(State &state, const CsgNode &node);
  virtual VisitResult visit(State &state, const LinearExtrudeNode &node);
  virtual VisitResult visit(State &state, const RotateExtrudeNode &node);
  virtual VisitResult visit(State &state, const ImportNode &node);
  virtual VisitResult visit(State &state, const PrimitiveNode &node);
  virtual VisitResult visit(State &state, const TextNode &node);
  virtual VisitResult visit(State &state, const ProjectionNode &node);
  virtual VisitResult visit(State &state, const RenderNode &node);
  virtual VisitResult visit(State &state, const SurfaceNode &node);
  virtual VisitResult visit(State &state, const TransformNode &node);
  virtual VisitResult visit(State &state, const ColorNode &node);
  virtual VisitResult visit(State &state, const OffsetNode &node);
};
