// The progress hook's state, its free functions and the node numbering it relies on.
#include "Progress.h"

#include "AbstractNode.h"

namespace {
// State shared by the whole process: progressBegin installs it and numbers the tree, nodes then
// report through progressStep, and progressEnd clears it.
ProgressCallback progressCallback = nullptr;
void *progressUserData = nullptr;
int progressCounter = 0;
} // namespace

void progressBegin(const AbstractNode *root, ProgressCallback callback, void *userData)
{
  progressCounter = 0;
  progressCallback = callback;
  progressUserData = userData;
  if (root) root->progressBegin();
}

void progressStep(const AbstractNode *node, int mark)
{
  if (progressCallback) progressCallback(node, progressUserData, mark);
}

void progressEnd()
{
  progressCounter = 0;
  progressCallback = nullptr;
  progressUserData = nullptr;
}

void AbstractNode::progressBegin() const
{
  for (const AbstractNode *child : children) {
    if (child) child->progressBegin();
  }
  // Children are numbered first, so two leaves get 1 and 2 and their root 3.
  mark = ++progressCounter;
}

// The leading :: is needed because the member hides the free function.
void AbstractNode::progressStep() const { ::progressStep(this, mark); }
