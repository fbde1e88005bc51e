// Construction, destruction, evaluation and script text of expression trees.
#include "Expression.h"

#include "Context.h"
#include "EvalContext.h"
#include "Messages.h"
#include "StackGuard.h"

#include <boost/format.hpp>
#include <sstream>

// Evaluates expression trees and writes them back as text, walking the nodes recursively and
// branching on the type code. evaluate answers the simple codes itself and sends the others to a
// helper per node kind, which calls evaluate again for the children. let and for bind names in a
// child context on the stack, which must live until their body has been evaluated. Parts of a list
// comprehension hand lists upwards, and an enclosing for joins them. A call node counts its own
// evaluations in progress, which bounds recursion.
Expression::Expression() : recursionCount(0) {}

Expression::Expression(const std::string &type, Expression *left, Expression *right)
    : children{left, right}, type(type), recursionCount(0)
{}

Expression::Expression(const std::string &type, Expression *expr) : children{expr}, type(type), recursionCount(0) {}

Expression::Expression(const ScriptValue &value) : constValue(value), type("C"), recursionCount(0) {}

// Children must be non-null, allocated with new and held by one parent, since each node found here
// is read and then deleted.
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
    // Emptied before the delete, so that the node's own destructor finds nothing to free;
    // otherwise it would delete nodes that still wait in pending.
    node->children.clear();
    delete node;
  }
}

namespace {
// The evaluations below recurse once per nesting level of the tree: the rarer node kinds
// live in their own functions so that the frame of the common path stays small.
#define EXPRESSION_STEP __attribute__((noinline))

bool isCode(const std::string &type, char a, char b) { return type.size() == 2 && type[0] == a && type[1] == b; }

// Counts one evaluation of a call node in progress for as long as it lives.
class RecursionCounter
{
public:
  explicit RecursionCounter(int &count) : count(count) { ++count; }
  ~RecursionCounter() { --count; }
  RecursionCounter(const RecursionCounter &) = delete;
  RecursionCounter &operator=(const RecursionCounter &) = delete;

private:
  int &count;
};

void appendElements(ScriptValue::List &out, const ScriptValue &part)
{
  const ScriptValue::List &elements = part.toVector();
  out.insert(out.end(), elements.begin(), elements.end());
}
} // namespace

ScriptValue Expression::evaluate(const Context *context) const
{
  const size_t length = type.size();
  const char code = length > 0 ? type[0] : '\0';
  if (length == 1) {
    switch (code) {
    case 'C': return constValue;
    case 'L': return context->lookup_variable(varName);
    case 'N': return evaluateMember(context);
    case 'F': return evaluateFunctionCall(context);
    case 'R': return evaluateRange(context);
    case 'V': return evaluateVector(context);
    case 'I': return -children[0]->evaluate(context);
    case '!': return ScriptValue(!children[0]->evaluate(context).toBool());
    case 'l': return evaluateLet(context);
    case 'i': return children[0]->evaluate(context);
    case 'c': return evaluateListComprehension(context);
    default: break;
    }
  }
  if (isCode(type, '&', '&')) {
    // The right operand is skipped when the left one decides, and the result is a boolean, not one
    // of the operands.
    if (!children[0]->evaluate(context).toBool()) return ScriptValue(false);
    return ScriptValue(children[1]->evaluate(context).toBool());
  }
  if (isCode(type, '|', '|')) {
    if (children[0]->evaluate(context).toBool()) return ScriptValue(true);
    return ScriptValue(children[1]->evaluate(context).toBool());
  }
  if (isCode(type, '?', ':')) {
    // Just the chosen branch is evaluated, which lets a recursive script function come to an end.
    return children[0]->evaluate(context).toBool() ? children[1]->evaluate(context) : children[2]->evaluate(context);
  }
  if (children.size() != 2) return ScriptValue();
  // Every other operator evaluates its right operand first, so the right operand's
  // messages come out before the left's.
  const ScriptValue right = children[1]->evaluate(context);
  // Two separate statements fix the order; inside one expression such as a * b, C++ leaves open
  // which operand is evaluated first.
  const ScriptValue left = children[0]->evaluate(context);
  if (length == 1) {
    switch (code) {
    case '*': return left * right;
    case '/': return left / right;
    case '%': return left % right;
    case '+': return left + right;
    case '-': return left - right;
    case '<': return ScriptValue(left < right);
    case '>': return ScriptValue(left > right);
    default: break;
    }
  }
  else if (isCode(type, '<', '=')) return ScriptValue(left <= right);
  else if (isCode(type, '=', '=')) return ScriptValue(left == right);
  else if (isCode(type, '!', '=')) return ScriptValue(left != right);
  else if (isCode(type, '>', '=')) return ScriptValue(left >= right);
  else if (isCode(type, '[', ']')) return left[right];
  return ScriptValue();
}

// With 1000 evaluations of this node in progress, the next one gets the message and undef. The
// counter starts after the check, so a refused call leaves the count as it was.
EXPRESSION_STEP ScriptValue Expression::evaluateFunctionCall(const Context *context) const
{
  // The per-node limit bounds the recursion through one call site; the stack guard bounds
  // recursion through several, which would otherwise run off the native stack.
  if (recursionCount >= maxRecursionCount || StackGuard::exhausted()) {
    printMessage(str(boost::format("ERROR: Recursion detected calling function '%s'") % callFuncName));
    return ScriptValue();
  }
  RecursionCounter counter(recursionCount);
  // The arguments are handed over unevaluated, together with the context they are written in.
  EvalContext call(context, &callArguments, nullptr);
  return context->call_function(callFuncName, &call);
}

// Values are computed in target itself, so a later binding sees the earlier ones: let(a = 1, b = a
// + 1) gives b the value 2.
void Expression::evaluateAssignments(const AssignmentList &bindings, Context *target)
{
  EvalContext reader(target, &bindings, nullptr);
  for (size_t i = 0; i < reader.argumentCount(); ++i) {
    const std::string &name = reader.argumentName(i);
    if (target->has_own_variable(name)) {
      // The duplicate is evaluated just for the text of the warning; in let(a = 1, a = 2), a stays
      // 1.
      const ScriptValue ignored = reader.argumentValue(i, target);
      printMessage(
          str(boost::format("WARNING: Ignoring duplicate variable assignment %s = %s") % name % ignored.toString()));
    }
    else {
      target->define_variable(name, reader.argumentValue(i, target));
    }
  }
}

EXPRESSION_STEP ScriptValue Expression::evaluateLet(const Context *context) const
{
  Context let(context);
  evaluateAssignments(callArguments, &let);
  return children[0]->evaluate(&let);
}

// The second part is the end of a two-part range but the step of a three-part one: [0 : 5] is
// built with begin 0, step 1, end 5, and [0 : 2 : 10] with begin 0, step 2, end 10. Evaluation
// stops at the first part that is not a number, so later parts give no messages.
EXPRESSION_STEP ScriptValue Expression::evaluateRange(const Context *context) const
{
  const ScriptValue first = children[0]->evaluate(context);
  if (first.type() != ScriptValue::Kind::Number) return ScriptValue();
  const ScriptValue second = children[1]->evaluate(context);
  if (second.type() != ScriptValue::Kind::Number) return ScriptValue();
  if (children.size() == 2) {
    ValueRange range(first.toDouble(), 1.0, second.toDouble());
    // Done for the two-part form alone; a range with a written step is passed on without this
    // call.
    range.normalize();
    return ScriptValue(range);
  }
  const ScriptValue third = children[2]->evaluate(context);
  if (third.type() != ScriptValue::Kind::Number) return ScriptValue();
  return ScriptValue(ValueRange(first.toDouble(), second.toDouble(), third.toDouble()));
}

// x, y and z read the elements at index 0, 1 and 2, so [4, 5, 6].y is 5. A name that does not fit
// the kind of value gives undef.
EXPRESSION_STEP ScriptValue Expression::evaluateMember(const Context *context) const
{
  const ScriptValue object = children[0]->evaluate(context);
  if (object.type() == ScriptValue::Kind::Vector) {
    if (varName == "x") return object[ScriptValue(0)];
    if (varName == "y") return object[ScriptValue(1)];
    if (varName == "z") return object[ScriptValue(2)];
  }
  else if (object.type() == ScriptValue::Kind::Range) {
    const ValueRange range = object.toRange();
    if (varName == "begin") return ScriptValue(range.begin);
    if (varName == "step") return ScriptValue(range.step);
    if (varName == "end") return ScriptValue(range.end);
  }
  return ScriptValue();
}

EXPRESSION_STEP ScriptValue Expression::evaluateVector(const Context *context) const
{
  ScriptValue::List elements;
  elements.reserve(children.size());
  for (const Expression *child : children) elements.push_back(child->evaluate(context));
  return ScriptValue(std::move(elements));
}

// An enclosing for expects a list from a nested part, which is why an if gives an empty list when
// its condition fails. In [for (i = [1 : 4]) if (i % 2 == 0) i] the if gives [], [2], [] and [4],
// joined to [2, 4].
EXPRESSION_STEP ScriptValue Expression::evaluateListComprehension(const Context *context) const
{
  if (callFuncName == "let") {
    Context let(context);
    evaluateAssignments(callArguments, &let);
    return children[0]->evaluate(&let);
  }
  if (callFuncName == "if") {
    if (!children[0]->evaluate(context).toBool()) return ScriptValue(ScriptValue::List());
    const Expression *next = children[1];
    ScriptValue value = next->evaluate(context);
    // A nested part has already made a list; wrapping it again would leave a vector inside the
    // result.
    if (next->type == "c") return value;
    return ScriptValue(ScriptValue::List{std::move(value)});
  }
  if (callFuncName == "for") return evaluateForPart(context);
  return ScriptValue();
}

EXPRESSION_STEP ScriptValue Expression::evaluateForPart(const Context *context) const
{
  ScriptValue::List result;
  if (callArguments.empty()) return ScriptValue(std::move(result));
  EvalContext binding(context, &callArguments, nullptr);
  const std::string &name = binding.argumentName(0);
  ScriptValue iterated;
  {
    // The iterated value is evaluated outside the loop context, so in for (i = i) the right-hand i
    // is the one from outside.
    Context empty(context);
    iterated = binding.argumentValue(0, &empty);
  }
  Context loop(context);
  const Expression *next = children[0];
  const bool nested = next->type == "c";
  auto collect = [&](const ScriptValue &value) {
    loop.define_variable(name, value);
    const ScriptValue element = next->evaluate(&loop);
    // Lists from a nested part are joined one level deep: [1, 2] and then [2, 4] give [1, 2, 2,
    // 4]. A plain body adds one element even when its value is a vector, so [i, i] for i = 1 and 2
    // gives [[1, 1], [2, 2]].
    if (nested) appendElements(result, element);
    else result.push_back(element);
  };
  switch (iterated.type()) {
  case ScriptValue::Kind::Range: {
    const ValueRange range = iterated.toRange();
    const unsigned long steps = range.stepCount();
    // Checked before the loop, so a range that is too long runs no step and gives an empty list;
    // 999999 steps still run, 1000000 do not.
    if (steps > maxComprehensionSteps) {
      printMessage(
          str(boost::format("WARNING: Bad range parameter in for statement: too many elements (%lu).") % steps));
      break;
    }
    for (auto it = range.beginIterator(); it != range.endIterator(); ++it) collect(ScriptValue(*it));
    break;
  }
  case ScriptValue::Kind::Vector: {
    for (const ScriptValue &element : iterated.toVector()) collect(element);
    break;
  }
  case ScriptValue::Kind::Undefined: break;
  // Any other kind counts as a single element: for (i = 5) runs the body once with i = 5.
  default: collect(iterated); break;
  }
  return ScriptValue(std::move(result));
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

// Nested levels append to one shared string. 1 + 2 * 3 comes out as (1 + (2 * 3)). A code without
// a branch here writes nothing; that includes a "c" part on its own, since its text is written by
// the "i" node above it.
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
    // Follows the chain of parts down to the plain expression at its end. The next link of an if
    // is child 1, as child 0 holds its condition; other parts keep it in child 0.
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
