// Helpers of the evaluation and instantiation tests: a tiny node type made through the
// core's node factory, a small set of builtins installed as the builtin scope, and
// scripts parsed, evaluated and instantiated under a root context bound to them.
#pragma once

#include "AbstractModule.h"
#include "BuiltinFunction.h"
#include "BuiltinScope.h"
#include "CollectedMessages.h"
#include "Context.h"
#include "EvalContext.h"
#include "Expression.h"
#include "FileContext.h"
#include "FileModule.h"
#include "ModuleContext.h"
#include "ModuleInstantiation.h"
#include "NodeFactory.h"
#include "Parser.h"
#include "Scope.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// The core only ever holds node pointers; these tests give the type a body of their own
// that records the call it was made for.
class AbstractNode
{
public:
  AbstractNode(const ModuleInstantiation *inst, int index) : modinst(inst), index(index) {}
  ~AbstractNode()
  {
    for (AbstractNode *child : children) delete child;
  }
  AbstractNode(const AbstractNode &) = delete;
  AbstractNode &operator=(const AbstractNode &) = delete;

  const ModuleInstantiation *modinst;
  int index;
  std::vector<AbstractNode *> children;
};

namespace evaltest {

class TestNodeFactory : public NodeFactory
{
public:
  AbstractNode *createGroupNode(const ModuleInstantiation *inst) const override
  {
    return new AbstractNode(inst, nextIndex++);
  }
  void appendChildren(AbstractNode *node, const std::vector<AbstractNode *> &children) const override
  {
    node->children.insert(node->children.end(), children.begin(), children.end());
  }
  void destroyNode(AbstractNode *node) const override { delete node; }

  mutable int nextIndex = 1;
};

inline TestNodeFactory &testNodeFactory()
{
  static TestNodeFactory factory;
  return factory;
}

// The tree as text: each node as the name of its call, its children in parentheses.
inline std::string treeText(const AbstractNode *node)
{
  if (!node) return "<null>";
  std::string text = node->modinst ? node->modinst->name : "?";
  if (!node->children.empty()) {
    text += "(";
    for (size_t i = 0; i < node->children.size(); ++i) {
      if (i > 0) text += ",";
      text += treeText(node->children[i]);
    }
    text += ")";
  }
  return text;
}

inline size_t chainDepth(const AbstractNode *node)
{
  size_t depth = 0;
  while (node && !node->children.empty()) {
    ++depth;
    node = node->children[0];
  }
  return depth;
}

inline std::string valueText(const ScriptValue &value)
{
  std::ostringstream stream;
  stream << value;
  return stream.str();
}

// "NOTE: " and the text of the argument; returns the argument.
inline ScriptValue noteFunction(const Context *, const EvalContext *evalctx)
{
  const ScriptValue value = evalctx->argumentCount() > 0 ? evalctx->argumentValue(0) : ScriptValue();
  printMessage("NOTE: " + value.toString());
  return value;
}

// A node without children.
class LeafModule : public AbstractModule
{
public:
  using AbstractModule::AbstractModule;
  AbstractNode *instantiate(const Context *, const ModuleInstantiation *inst, const EvalContext *) const override
  {
    return NodeFactory::instance().createGroupNode(inst);
  }
};

// Prints "REPORT: " and the arguments' texts separated by ", "; no node.
class ReportModule : public AbstractModule
{
public:
  AbstractNode *instantiate(const Context *, const ModuleInstantiation *, const EvalContext *evalctx) const override
  {
    std::string text = "REPORT: ";
    for (size_t i = 0; i < evalctx->argumentCount(); ++i) {
      if (i > 0) text += ", ";
      text += valueText(evalctx->argumentValue(i));
    }
    printMessage(text);
    return nullptr;
  }
};

// Reads "$fn" the way a geometry module does: from a context of its own under the call.
class FragmentsModule : public AbstractModule
{
public:
  AbstractNode *instantiate(const Context *, const ModuleInstantiation *, const EvalContext *evalctx) const override
  {
    Context own(evalctx);
    own.bind_parameters(AssignmentList(), evalctx);
    std::ostringstream text;
    text << "FRAGMENTS: " << lookupNumberOrDefault(&own, "$fn", -1);
    printMessage(text.str());
    return nullptr;
  }
};

// The builtins of these tests: "$fn" 0 and "$fs" 2; the functions note and (guarded by
// the feature given to install) experimental_f; the modules group, leaf, report,
// fragments, experimental_m (guarded) and the deprecated names retired_* (leaves).
class TestBuiltins
{
public:
  static TestBuiltins &instance()
  {
    static TestBuiltins builtins;
    return builtins;
  }

  void install(const Feature *experimental = nullptr)
  {
    scope.reset(new Scope());
    scope->assignments.emplace_back("$fn", std::make_shared<Expression>(ScriptValue(0)));
    scope->assignments.emplace_back("$fs", std::make_shared<Expression>(ScriptValue(2)));
    scope->functions["note"] = new BuiltinFunction(&noteFunction);
    scope->functions["experimental_f"] = new BuiltinFunction(&noteFunction, experimental);
    scope->modules["group"] = new AbstractModule();
    scope->modules["leaf"] = new LeafModule();
    scope->modules["report"] = new ReportModule();
    scope->modules["fragments"] = new FragmentsModule();
    scope->modules["experimental_m"] = new LeafModule(experimental);
    for (const char *name : {"retired_a", "retired_b", "retired_c", "retired_d"}) {
      scope->modules[name] = new LeafModule();
    }
    BuiltinScope::install(scope.get(), &replacement);
  }

  static std::string replacement(const std::string &name)
  {
    return name.compare(0, 8, "retired_") == 0 ? "leaf" : std::string();
  }

  std::unique_ptr<Scope> scope;
};

inline std::unique_ptr<FileModule> parseScript(const std::string &text, const std::string &folder = "/")
{
  std::unique_ptr<FileModule> module(parse(text.c_str(), folder.c_str(), false));
  EXPECT_TRUE(module) << "does not parse: " << text;
  return module;
}

// The fixture of every test that runs scripts: the node factory and the test builtins
// installed, a root context bound to them, and the messages collected.
class ScriptTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    NodeFactory::install(&testNodeFactory());
    TestBuiltins::instance().install(experimentalFeature());
    root.reset(new ModuleContext(nullptr, nullptr));
    root->attach_builtins();
    messages.reset(new CollectedMessages());
  }
  void TearDown() override
  {
    messages.reset();
    root.reset();
    BuiltinScope::install(nullptr, nullptr);
  }

  virtual const Feature *experimentalFeature() { return nullptr; }

  // The value the script's top level gives name, read silently from its file context.
  ScriptValue valueOf(const std::string &script, const std::string &name = "x")
  {
    std::unique_ptr<FileModule> module = parseScript(script);
    if (!module) return ScriptValue();
    FileContext context(module.get(), root.get());
    context.setup_module(module.get());
    return context.lookup_variable(name, true);
  }

  std::string textOf(const std::string &script, const std::string &name = "x")
  {
    return valueText(valueOf(script, name));
  }

  // The tree of the script's file node.
  std::string instantiate(const std::string &script)
  {
    std::unique_ptr<AbstractNode> top(instantiateTree(script));
    return treeText(top.get());
  }

  AbstractNode *instantiateTree(const std::string &script)
  {
    module = parseScript(script);
    if (!module) return nullptr;
    return module->instantiate(root.get(), &fileCall, nullptr);
  }

  std::unique_ptr<ModuleContext> root;
  std::unique_ptr<CollectedMessages> messages;
  std::unique_ptr<FileModule> module;
  ModuleInstantiation fileCall{"file"};
};

} // namespace evaltest
