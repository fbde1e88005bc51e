// One node of a parsed expression tree. The type code says what the node is:
// "C" constant, "L" variable, "N" member, "F" call, "R" range, "V" vector, "I" negation,
// "!" not, the binary operators by their spelling, "?:" conditional, "[]" index,
// "l" let, "i" list comprehension and "c" one comprehension part ("for", "if", "let").
#pragma once

#include "Assignment.h"
#include "ScriptValue.h"

#include <ostream>
#include <string>
#include <vector>

class Context;

class Expression
{
public:
  Expression();
  Expression(const std::string &type, Expression *left, Expression *right);
  Expression(const std::string &type, Expression *expr);
  explicit Expression(const ScriptValue &value);
  ~Expression();

  Expression(const Expression &) = delete;
  Expression &operator=(const Expression &) = delete;

  // The value of the tree in context; problems give undef, at most with a message.
  ScriptValue evaluate(const Context *context) const;

  // The tree as script text; every binary operation is parenthesised.
  std::string toString() const;

  std::vector<Expression *> children; // owned
  ScriptValue constValue;
  std::string varName;
  std::string callFuncName;
  AssignmentList callArguments;
  std::string type;
  // Evaluations of this call node in progress; evaluation leaves the tree otherwise unchanged.
  mutable int recursionCount;

  // Nested evaluations of one call node allowed at once.
  static constexpr int maxRecursionCount = 1000;
  // Range steps a list comprehension iterates at most.
  static constexpr unsigned long maxComprehensionSteps = 999999;

private:
  ScriptValue evaluateFunctionCall(const Context *context) const;
  // Binds each of bindings in target, in order; a name bound twice keeps its first value.
  static void evaluateAssignments(const AssignmentList &bindings, Context *target);
  ScriptValue evaluateLet(const Context *context) const;
  ScriptValue evaluateRange(const Context *context) const;
  ScriptValue evaluateMember(const Context *context) const;
  ScriptValue evaluateVector(const Context *context) const;
  ScriptValue evaluateListComprehension(const Context *context) const;
  ScriptValue evaluateForPart(const Context *context) const;

  void writeText(std::string &out) const;
};

std::ostream &operator<<(std::ostream &stream, const Expression &expr);
