// Construction, destruction and script text of expression trees.
#include "Expression.h"

#include <sstream>

Expression::Expression() : recursionCount(0) {}

Expression::Expression(const std::string &type, Expression *left, Expression *right)
  : children{left, right}, type(type), recursionCount(0)
{
}

Expression::Expression(const std::string &type, Expression *expr) : children{expr}, type(type), recursionCount(0) {}

Expression::Expression(const ScriptValue &value) : constValue(value), type("C"), recursionCount(0) {}

Expression::~Expression()
{
  // Children are taken apart one level at a time, so that a long chain of nodes is
  // freed without one native frame per level.
  std::vector<Expression *> pending;
  pending.swap(children);
  while (!pending.empty()) {
    Expression *node = pending.back();
    pending.pop_back();
    pending.insert(pending.end(), node->children.begin(), node->children.end());
    node->children.clear();
    delete node;
  }
}

std::string Expression::toString() const
{
  std::string text;
  writeText(text);
  return text;
}

namespace {
bool isBinaryOperator(const std::string &type)
{
  static const char *const operators[] = {"*", "/", "%", "+", "-", "<", "<=", "==", "!=", ">=", ">", "&&", "||"};
  for (const char *op : operators) {
    if (type == op) return true;
  }
  return false;
}
} // namespace

void Expression::writeText(std::string &out) const
{
  if (type == "C") {
    std::ostringstream stream;
    stream << constValue;
    out += stream.str();
  }
  else if (type == "L") {
    out += varName;
  }
  else if (type == "N") {
    children[0]->writeText(out);
    out += ".";
    out += varName;
  }
  else if (type == "F") {
    out += callFuncName;
    out += "(";
    out += assignmentListText(callArguments);
    out += ")";
  }
  else if (type == "R") {
    out += "[";
    for (size_t i = 0; i < children.size(); ++i) {
      if (i > 0) out += " : ";
      children[i]->writeText(out);
    }
    out += "]";
  }
  else if (type == "V") {
    out += "[";
    for (size_t i = 0; i < children.size(); ++i) {
      if (i > 0) out += ", ";
      children[i]->writeText(out);
    }
    out += "]";
  }
  else if (type == "I" || type == "!") {
    out += type == "I" ? "-" : "!";
    children[0]->writeText(out);
  }
  else if (isBinaryOperator(type)) {
    out += "(";
    children[0]->writeText(out);
    out += " ";
    out += type;
    out += " ";
    children[1]->writeText(out);
    out += ")";
  }
  else if (type == "?:") {
    out += "(";
    children[0]->writeText(out);
    out += " ? ";
    children[1]->writeText(out);
    out += " : ";
    children[2]->writeText(out);
    out += ")";
  }
  else if (type == "[]") {
    children[0]->writeText(out);
    out += "[";
    children[1]->writeText(out);
    out += "]";
  }
  else if (type == "l") {
    out += "let(";
    out += assignmentListText(callArguments);
    out += ") ";
    children[0]->writeText(out);
  }
  else if (type == "i") {
    out += "[";
    const Expression *part = children[0];
    while (part->type == "c") {
      if (part->callFuncName == "if") {
        out += "if(";
        part->children[0]->writeText(out);
        out += ") ";
        part = part->children[1];
      }
      else {
        out += part->callFuncName;
        out += "(";
        out += assignmentListText(part->callArguments);
        out += ") ";
        part = part->children[0];
      }
    }
    part->writeText(out);
    out += "]";
  }
}

std::ostream &operator<<(std::ostream &stream, const Expression &expr) { return stream << expr.toString(); }
