// The process-wide progress hook: a callback told about finished nodes, each by the
// mark it got when the tree was numbered.
#pragma once

class AbstractNode;

using ProgressCallback = void (*)(const AbstractNode *node, void *userData, int mark);

// Resets the counter, installs the callback and numbers the tree under root.
void progressBegin(const AbstractNode *root, ProgressCallback callback, void *userData);
// Calls the installed callback, if any, with the node and its mark.
void progressStep(const AbstractNode *node, int mark);
// Resets the counter and removes the callback.
void progressEnd();
