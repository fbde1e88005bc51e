// Arithmetic, indexing and comparison of script values. Operators never fail or print:
// a combination they do not define gives undef, an ordering that does not apply false.
#include "ScriptValue.h"
#include "Utf8.h"

#include <boost/variant/apply_visitor.hpp>
#include <cmath>
#include <limits>

namespace {
using List = ScriptValue::List;

// Element-wise addition or subtraction of numbers and, recursively, of vectors.
template <typename Op> class ElementwiseVisitor : public boost::static_visitor<ScriptValue>
{
public:
  ScriptValue operator()(double a, double b) const { return Op()(a, b); }
  // The shorter vector sets the length: [1, 2, 3] + [10, 20] gives [11, 22]. A pair of elements
  // that does not fit leaves undef in its own place only.
  ScriptValue operator()(const List &a, const List &b) const
  {
    List result;
    const size_t n = std::min(a.size(), b.size());
    result.reserve(n);
    for (size_t i = 0; i < n; ++i) result.push_back(boost::apply_visitor(*this, a[i].variant(), b[i].variant()));
    return result;
  }
  // Catches the mixed and unsupported pairs. Being an exact match, it also wins over the double
  // overload for bools, which would otherwise convert and be added as numbers.
  template <typename A, typename B> ScriptValue operator()(const A &, const B &) const
  {
    return ScriptValue::undefined;
  }
};

// The pointer form of boost::get yields null for another kind instead of throwing, so these three
// serve as kind test and access in one; the value keeps ownership of what they point to.
const List *asList(const ScriptValue &v) { return boost::get<List>(&v.variant()); }
const double *asNumber(const ScriptValue &v) { return boost::get<double>(&v.variant()); }
const std::string *asString(const ScriptValue &v) { return boost::get<std::string>(&v.variant()); }

// Goes back through operator*, so nested vectors are scaled at every depth: [1, [2, 3]] * 2 gives
// [2, [4, 6]].
ScriptValue multiplyVectorElements(const List &vector, const ScriptValue &number)
{
  List result;
  result.reserve(vector.size());
  for (const auto &element : vector) result.push_back(element * number);
  return result;
}

// Dot product of two vectors of numbers of one length; false when an element is not a number.
bool dotProduct(const List &a, const List &b, double &sum)
{
  sum = 0;
  // b is read up to a's length without a check here; callers compare the sizes first.
  for (size_t i = 0; i < a.size(); ++i) {
    const double *x = asNumber(a[i]);
    const double *y = asNumber(b[i]);
    if (!x || !y) return false;
    sum += *x * *y;
  }
  return true;
}

// One dot product per row: [[1, 2], [3, 4]] * [5, 6] gives [17, 39]. A single unfit row makes the
// whole result undef.
ScriptValue multiplyMatrixVector(const List &matrix, const List &vector)
{
  List result;
  result.reserve(matrix.size());
  for (const auto &row : matrix) {
    const List *r = asList(row);
    double sum;
    if (!r || r->size() != vector.size() || !dotProduct(*r, vector, sum)) return ScriptValue::undefined;
    result.emplace_back(sum);
  }
  return result;
}

// Row times matrix; the row's own length decides how many matrix rows take part.
ScriptValue multiplyVectorMatrix(const List &vector, const List &matrix)
{
  // The matrix must not be empty; multiplyVectors turns empty operands away before this. The first
  // row fixes the number of columns.
  const List *first = asList(matrix[0]);
  if (!first) return ScriptValue::undefined;
  const size_t columns = first->size();
  std::vector<double> sums(columns, 0.0);
  for (size_t i = 0; i < vector.size(); ++i) {
    const double *x = asNumber(vector[i]);
    if (!x || i >= matrix.size()) return ScriptValue::undefined;
    const List *row = asList(matrix[i]);
    if (!row) return ScriptValue::undefined;
    for (size_t j = 0; j < columns; ++j) {
      const double *y = j < row->size() ? asNumber((*row)[j]) : nullptr;
      if (!y) return ScriptValue::undefined;
      // Row i, scaled by element i, is added to the sums: [1, 2] * [[1, 2], [3, 4]] gives [1 + 6,
      // 2 + 8] = [7, 10].
      sums[j] += *x * *y;
    }
  }
  List result;
  result.reserve(columns);
  for (double s : sums) result.emplace_back(s);
  return result;
}

// The kinds of the two first elements pick the product. Later elements are not looked at here; the
// helpers check them and answer undef on a misfit.
ScriptValue multiplyVectors(const List &left, const List &right)
{
  if (left.empty() || right.empty()) return ScriptValue::undefined;
  using K = ScriptValue::Kind;
  const K l0 = left[0].type();
  const K r0 = right[0].type();
  if (l0 == K::Number && r0 == K::Number && left.size() == right.size()) {
    double sum;
    return dotProduct(left, right, sum) ? ScriptValue(sum) : ScriptValue::undefined;
  }
  if (l0 == K::Vector && r0 == K::Number && asList(left[0])->size() == right.size()) {
    return multiplyMatrixVector(left, right);
  }
  if (l0 == K::Number && r0 == K::Vector && left.size() == right.size()) {
    return multiplyVectorMatrix(left, right);
  }
  // Each left row becomes one result row: [[1, 2], [3, 4]] * [[0, 1], [1, 0]] gives [[2, 1], [4,
  // 3]]. Unlike matrix times vector, an unfit left row leaves undef only in its own place.
  if (l0 == K::Vector && r0 == K::Vector && asList(left[0])->size() == right.size()) {
    List result;
    result.reserve(left.size());
    for (const auto &row : left) {
      const List *r = asList(row);
      result.push_back(r ? multiplyVectorMatrix(*r, right) : ScriptValue::undefined);
    }
    return result;
  }
  return ScriptValue::undefined;
}

struct Plus
{
  double operator()(double a, double b) const { return a + b; }
};
struct Minus
{
  double operator()(double a, double b) const { return a - b; }
};

// Index conversion: truncation toward zero; NaN and values outside int32 count as negative.
long indexOf(double d)
{
  // The range test comes before the cast, which is undefined for values a long cannot hold; NaN
  // needs its own test because it fails both comparisons. 2.9 becomes 2, and -0.5 becomes 0 and so
  // picks the first element.
  if (std::isnan(d) || d >= 2147483648.0 || d <= -2147483649.0) return -1;
  return static_cast<long>(std::trunc(d));
}
} // namespace

class ScriptValuePlusVisitor : public ElementwiseVisitor<Plus>
{
};
class ScriptValueMinusVisitor : public ElementwiseVisitor<Minus>
{
};

ScriptValue ScriptValue::operator+(const ScriptValue &v) const
{
  return boost::apply_visitor(ScriptValuePlusVisitor(), value, v.value);
}

ScriptValue ScriptValue::operator-(const ScriptValue &v) const
{
  return boost::apply_visitor(ScriptValueMinusVisitor(), value, v.value);
}

// Vectors are negated element by element, at every depth: -[1, "a"] gives [-1, undef].
ScriptValue ScriptValue::operator-() const
{
  if (const double *d = asNumber(*this)) return -*d;
  if (const List *l = asList(*this)) {
    List result;
    result.reserve(l->size());
    for (const auto &element : *l) result.push_back(-element);
    return result;
  }
  return undefined;
}

ScriptValue ScriptValue::operator*(const ScriptValue &v) const
{
  const double *a = asNumber(*this);
  const double *b = asNumber(v);
  const List *la = asList(*this);
  const List *lb = asList(v);
  if (a && b) return *a * *b;
  if (a && lb) return multiplyVectorElements(*lb, *this);
  if (la && b) return multiplyVectorElements(*la, v);
  if (la && lb) return multiplyVectors(*la, *lb);
  return undefined;
}

ScriptValue ScriptValue::operator/(const ScriptValue &v) const
{
  const double *a = asNumber(*this);
  const double *b = asNumber(v);
  const List *la = asList(*this);
  const List *lb = asList(v);
  if (a && b) return *a / *b;
  // The number is divided by each element in turn, recursively: 12 / [2, [3, 4]] gives [6, [4,
  // 3]].
  if (a && lb) {
    List result;
    result.reserve(lb->size());
    for (const auto &element : *lb) result.push_back(*this / element);
    return result;
  }
  if (la && b) {
    List result;
    result.reserve(la->size());
    for (const auto &element : *la) result.push_back(element / v);
    return result;
  }
  return undefined;
}

ScriptValue ScriptValue::operator%(const ScriptValue &v) const
{
  const double *a = asNumber(*this);
  const double *b = asNumber(v);
  // fmod keeps the sign of the left operand, so -7 % 3 gives -1; a zero divisor gives NaN, not
  // undef.
  if (a && b) return std::fmod(*a, *b);
  return undefined;
}

ScriptValue ScriptValue::operator[](const ScriptValue &index) const
{
  const double *d = asNumber(index);
  if (!d) return undefined;
  const long i = indexOf(*d);
  if (i < 0) return undefined;
  switch (type()) {
  case Kind::String: {
    std::string character;
    // Goes through utf8CharacterAt, as std::string's own index would count bytes.
    if (utf8CharacterAt(*asString(*this), static_cast<size_t>(i), character)) return character;
    return undefined;
  }
  case Kind::Vector: {
    const List &l = *asList(*this);
    if (static_cast<size_t>(i) < l.size()) return l[i];
    return undefined;
  }
  case Kind::Range: {
    const ValueRange &r = boost::get<ValueRange>(value);
    // Same order as in the text form: for [0 : 2 : 10], index 1 gives the step 2.
    if (i == 0) return r.begin;
    if (i == 1) return r.step;
    if (i == 2) return r.end;
    return undefined;
  }
  default: return undefined;
  }
}

bool ScriptValue::operator==(const ScriptValue &v) const
{
  // No conversion between kinds: true == 1 is false.
  if (type() != v.type()) return false;
  switch (type()) {
  case Kind::Undefined: return true;
  case Kind::Bool: return boost::get<bool>(value) == boost::get<bool>(v.value);
  // NaN equals nothing, itself included, so a vector holding NaN is unequal to its own copy.
  case Kind::Number: return *asNumber(*this) == *asNumber(v);
  case Kind::String: return *asString(*this) == *asString(v);
  case Kind::Vector: {
    const List &a = *asList(*this);
    const List &b = *asList(v);
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!(a[i] == b[i])) return false;
    return true;
  }
  case Kind::Range: return boost::get<ValueRange>(value) == boost::get<ValueRange>(v.value);
  }
  return false;
}

bool ScriptValue::operator!=(const ScriptValue &v) const { return !(*this == v); }

namespace {
// Orders two numbers or two strings; every other pair is unordered.
template <typename NumberCompare, typename StringCompare>
bool ordered(const ScriptValue &a, const ScriptValue &b, NumberCompare numbers, StringCompare strings)
{
  // A pair that cannot be ordered makes all four ordering operators false, so undef <= undef is
  // false although undef == undef is true.
  if (const double *x = asNumber(a)) {
    const double *y = asNumber(b);
    return y && numbers(*x, *y);
  }
  if (const std::string *s = asString(a)) {
    const std::string *t = asString(b);
    // std::string compares chars through char_traits<char>, which orders as unsigned bytes.
    return t && strings(s->compare(*t), 0);
  }
  return false;
}
} // namespace

bool ScriptValue::operator<(const ScriptValue &v) const
{
  return ordered(*this, v, std::less<double>(), std::less<int>());
}
bool ScriptValue::operator<=(const ScriptValue &v) const
{
  // Asked directly rather than as the negation of >, which would turn true for NaN and for mixed
  // kinds.
  return ordered(*this, v, std::less_equal<double>(), std::less_equal<int>());
}
bool ScriptValue::operator>(const ScriptValue &v) const
{
  return ordered(*this, v, std::greater<double>(), std::greater<int>());
}
bool ScriptValue::operator>=(const ScriptValue &v) const
{
  return ordered(*this, v, std::greater_equal<double>(), std::greater_equal<int>());
}
