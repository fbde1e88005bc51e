// Registration: every one of the thirty names reaches the builtin that answers to it.
#include "BuiltinFunctions.h"

#include "BuiltinCallSupport.h"
#include "BuiltinRegistry.h"
#include "Module.h"

#include <gtest/gtest.h>

using namespace builtintest;

namespace {
// One call by name. A name bound to the wrong builtin shows up as a wrong value.
struct Probe
{
  const char *name;
  std::vector<ScriptValue> arguments;
  ScriptValue expected;
};

// Looks the name up in the registry's global scope and evaluates the entry with constant
// arguments. A missing name gives a string that no probe expects, so it is reported as a mismatch
// instead of following end().
ScriptValue callRegistered(const char *name, const std::vector<ScriptValue> &arguments)
{
  const Scope::FunctionContainer &functions = BuiltinRegistry::instance()->globalScope.functions;
  const auto found = functions.find(name);
  if (found == functions.end()) return ScriptValue("<not registered>");
  // Declared before the context that takes its address, so it outlives it.
  const AssignmentList list = constants(arguments);
  Context root;
  EvalContext evalctx(&root, &list);
  return found->second->evaluate(&root, &evalctx);
}

TEST(BuiltinFunctions, EveryNameReachesItsFunction)
{
  addBuiltinFunctions();
  Module::callStack.assign({"top"});
  // Each probe tells its function apart from every other of the thirty.
  const Probe probes[] = {
      {"abs", {-3}, 3},
      {"sign", {-7}, -1},
      {"rands", {2, 2, 2}, vec({2, 2})},
      {"min", {4, 2, 3}, 2},
      {"max", {4, 2, 3}, 4},
      {"sin", {30}, 0.5},
      {"cos", {60}, 0.5},
      {"asin", {0}, 0},
      {"acos", {1}, 0},
      {"tan", {0}, 0},
      {"atan", {0}, 0},
      {"atan2", {0, 1}, 0},
      {"round", {2.5}, 3},
      {"ceil", {2.1}, 3},
      {"floor", {2.9}, 2},
      {"pow", {2, 3}, 8},
      {"sqrt", {9}, 3},
      {"exp", {0}, 1},
      {"len", {"abc"}, 3},
      {"log", {1000}, std::log(1000.0) / std::log(10.0)},
      {"ln", {1}, 0},
      {"str", {1, "a"}, "1a"},
      {"concat", {vec({1}), 2}, vec({1, 2})},
      {"lookup", {1, vec({vec({0, 0}), vec({2, 4})})}, 2},
      {"search", {2, vec({1, 2})}, vec({1})},
      {"version", {}, vec({2014, 7, 22})},
      {"version_num", {}, 20140722},
      {"norm", {vec({3, 4})}, 5},
      {"cross", {vec({1, 0, 0}), vec({0, 1, 0})}, vec({0, 0, 1})},
      {"parent_module", {0}, "top"},
  };
  // parent_module(0) reads the call stack set above, whose single entry is "top", so the stack has
  // to stay in place until this loop is done.
  for (const Probe &p : probes) {
    SCOPED_TRACE(p.name);
    EXPECT_VALUE(callRegistered(p.name, p.arguments), p.expected);
  }
  Module::callStack.clear();
  // The ones that answer the same to several probes, told apart by a second call.
  EXPECT_VALUE(callRegistered("asin", {1}), ScriptValue(std::asin(1.0) * 180 / 3.141592653589793));
  // At 0 both asin and atan give 0, so the table cannot tell them apart; at 1 they give 90 and 45
  // degrees.
  EXPECT_VALUE(callRegistered("atan", {1}), ScriptValue(std::atan(1.0) * 180 / 3.141592653589793));
  // EXPECT_VALUE compares numbers without a tolerance, so the expected value is computed through
  // radians like this instead of being written as 1, from which rounding may make it differ.
  EXPECT_VALUE(callRegistered("tan", {45}), ScriptValue(std::tan(45 * 3.141592653589793 / 180)));
  EXPECT_VALUE(callRegistered("ln", {10}), ScriptValue(std::log(10.0)));
  EXPECT_VALUE(callRegistered("exp", {1}), ScriptValue(std::exp(1.0)));
  EXPECT_VALUE(callRegistered("acos", {0}), ScriptValue(std::acos(0.0) * 180 / 3.141592653589793));
  EXPECT_VALUE(callRegistered("atan2", {1, 1}), ScriptValue(std::atan2(1.0, 1.0) * 180 / 3.141592653589793));
}
} // namespace
