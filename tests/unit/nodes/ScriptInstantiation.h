// Helpers of the registry and control-module tests: a filled builtin registry, test
// modules that show their arguments in the node text, and a script run from text to the
// messages it printed and the text of its node tree.
#pragma once

#include "AbstractModule.h"
#include "AbstractNode.h"
#include "BuiltinRegistry.h"
#include "CollectedMessages.h"
#include "EvalContext.h"
#include "FileModule.h"
#include "Module.h"
#include "ModuleContext.h"
#include "ModuleInstantiation.h"
#include "NodeTree.h"
#include "Parser.h"

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace scriptrun {

// The registry as the program has it, filled once per test process.
inline BuiltinRegistry &registry()
{
  static bool filled = false;
  BuiltinRegistry *instance = BuiltinRegistry::instance();
  if (!filled) {
    filled = true;
    instance->registerAll();
  }
  return *instance;
}

// A node whose text shows the values of its call's arguments: "probe(1, "a")".
class ProbeNode : public AbstractNode
{
public:
  ProbeNode(const ModuleInstantiation *mi, std::string params) : AbstractNode(mi), params(std::move(params)) {}
  std::string toString() const override { return "probe(" + params + ")"; }
  std::string name() const override { return "probe"; }

private:
  std::string params;
};

// Makes a ProbeNode from its arguments and instantiates its children below it.
class ProbeModule : public AbstractModule
{
public:
  explicit ProbeModule(const Feature *feature = nullptr) : AbstractModule(feature) {}
  AbstractNode *instantiate(const Context *, const ModuleInstantiation *inst, const EvalContext *evalctx) const override
  {
    std::string params;
    for (size_t i = 0; i < evalctx->argumentCount(); ++i) {
      if (i > 0) params += ", ";
      std::ostringstream value;
      value << evalctx->argumentValue(i);
      params += value.str();
    }
    auto *node = new ProbeNode(inst, params);
    for (AbstractNode *child : inst->instantiateBody(evalctx)) node->children.push_back(child);
    return node;
  }
};

// Registers "probe" once per test process.
inline void registerProbe()
{
  static bool registered = false;
  registry();
  if (!registered) {
    registered = true;
    BuiltinRegistry::registerModule("probe", new ProbeModule());
  }
}

// What a script printed while it was parsed and instantiated, and its node tree.
struct ScriptRun
{
  std::vector<std::string> messages;
  // The text of the root (the first "!" node or the file's group node); "<no parse>"
  // when the script does not parse.
  std::string tree;
  // Node indices of the root's subtree in pre-order.
  std::vector<int> indices;
};

inline void collectIndices(const AbstractNode &node, std::vector<int> &indices)
{
  indices.push_back(node.index());
  for (const AbstractNode *child : node.children) collectIndices(*child, indices);
}

// The tree and indices of a script's run into run; the caller collects the messages.
inline void instantiateInto(const std::string &text, ScriptRun &run)
{
  ModuleContext top;
  top.attach_builtins();
  std::unique_ptr<FileModule> module(parse(text.c_str(), "/", false));
  if (!module) {
    run.tree = "<no parse>";
    return;
  }
  ModuleInstantiation rootCall("group");
  AbstractNode::nextIndex = 1;
  std::unique_ptr<AbstractNode> topNode(module->instantiate(&top, &rootCall, nullptr));
  const AbstractNode *root = topNode.get();
  if (const AbstractNode *tagged = findRootTaggedNode(*topNode)) root = tagged;
  NodeTree tree;
  tree.setRoot(root);
  run.tree = tree.getString(*root);
  collectIndices(*root, run.indices);
}

inline ScriptRun instantiateScript(const std::string &text)
{
  registerProbe();
  ScriptRun run;
  {
    CollectedMessages messages;
    instantiateInto(text, run);
    run.messages = messages.lines;
  }
  return run;
}

// The messages alone.
inline std::vector<std::string> messagesOf(const std::string &text) { return instantiateScript(text).messages; }

} // namespace scriptrun
