// A name bound to a shared expression: a declared parameter (the expression is its
// default, possibly empty), a call argument (an empty name is positional) or an
// assignment of a scope, a let or a list-comprehension part.
#pragma once

#include <memory>
#include <string>
#include <vector>

class Expression;

class Assignment
{
public:
  explicit Assignment(const std::string &name) : name(name) {}
  Assignment(const std::string &name, const std::shared_ptr<Expression> &expr) : name(name), expr(expr) {}

  std::string name;
  std::shared_ptr<Expression> expr;
};

using AssignmentList = std::vector<Assignment>;

// The list as script text: the items separated by ", ", each the name, " = " and the
// expression for a named item with an expression, the name alone for a parameter
// without default, the expression alone for a positional argument.
std::string assignmentListText(const AssignmentList &list);
