// The answers a visit gives its traversal, and the phases a traversal visits in.
#pragma once

enum class VisitResult {
  Continue = 0, // go on
  Abort = 1,    // stop the whole traversal at once
  Prune = 2     // skip the node's children; its postfix visit still happens
};

enum class TraversalOrder { PreOrder = 0, PostOrder = 1, PreAndPostOrder = 2 };
