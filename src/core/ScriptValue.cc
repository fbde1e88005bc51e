// Readers and the text form of script values.
#include "ScriptValue.h"

#include "NumberFormat.h"

#include <cmath>

// Reads script values out as C++ types and renders them as text. Apart from the truth test, the
// readers do not convert between kinds: some report a mismatch with false, others answer with a
// fixed fallback. Text is built by visiting the stored variant, and a vector calls back into
// toString for its elements, so nesting is followed to its end. Strings stay bare at the top level
// of toString but are quoted inside vectors and by the stream operator.
const ScriptValue ScriptValue::undefined;

bool ScriptValue::toBool() const
{
  switch (type()) {
  case Kind::Undefined: return false;
  case Kind::Bool: return boost::get<bool>(value);
  // NaN differs from 0 and so counts as true.
  case Kind::Number: return boost::get<double>(value) != 0;
  case Kind::String: return !boost::get<std::string>(value).empty();
  case Kind::Vector: return !boost::get<List>(value).empty();
  case Kind::Range: return true;
  }
  return false;
}

bool ScriptValue::getDouble(double &out) const
{
  if (type() != Kind::Number) return false;
  out = boost::get<double>(value);
  return true;
}

double ScriptValue::toDouble() const { return type() == Kind::Number ? boost::get<double>(value) : 0.0; }

// The reference points into this value, or to a shared empty list for any other kind, so it must
// not outlive the value or a change to it.
const ScriptValue::List &ScriptValue::toVector() const
{
  static const List empty;
  return type() == Kind::Vector ? boost::get<List>(value) : empty;
}

bool ScriptValue::getVec2(double &x, double &y) const
{
  if (type() != Kind::Vector) return false;
  const List &v = toVector();
  if (v.size() != 2) return false;
  // x may already be overwritten when y turns out not to be a number, so the outputs count only
  // after true.
  return v[0].getDouble(x) && v[1].getDouble(y);
}

bool ScriptValue::getVec3(double &x, double &y, double &z, double defaultZ) const
{
  if (type() != Kind::Vector) return false;
  const List &v = toVector();
  if (v.size() == 2) {
    const bool ok = getVec2(x, y);
    z = defaultZ;
    return ok;
  }
  if (v.size() != 3) return false;
  return v[0].getDouble(x) && v[1].getDouble(y) && v[2].getDouble(z);
}

ValueRange ScriptValue::toRange() const
{
  return type() == Kind::Range ? boost::get<ValueRange>(value) : ValueRange(0, 0, 0);
}

std::string ScriptValue::toString() const { return boost::apply_visitor(ScriptValueTextVisitor(), value); }

namespace {
// The text must hold a point: without one, "100" would shrink to "1".
void stripTrailingZeros(std::string &text)
{
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
}
} // namespace

std::string ScriptValueTextVisitor::formatNumber(double value)
{
  if (std::isnan(value)) return "nan";
  if (value == 0) return "0";
  std::string text = formatFixedNumber(value, 12);
  if (text.find('.') == std::string::npos) return text; // inf, -inf
  stripTrailingZeros(text);
  const auto point = text.find('.');
  // The twelfth decimal is cut, not rounded again: 2/3 gives 0.666666666667 and then
  // 0.66666666666. The cut can expose new zeros, hence the second strip.
  if (point != std::string::npos && text.size() - point - 1 > 11) {
    text.erase(point + 12);
    stripTrailingZeros(text);
  }
  // -1e-13 rounds to -0.000000000000, which strips down to -0.
  if (text == "-0") text = "0";
  return text;
}

std::string ScriptValueTextVisitor::operator()(const boost::blank &) const { return "undef"; }

std::string ScriptValueTextVisitor::operator()(bool v) const { return v ? "true" : "false"; }

std::string ScriptValueTextVisitor::operator()(double v) const { return formatNumber(v); }

std::string ScriptValueTextVisitor::operator()(const std::string &v) const { return v; }

std::string ScriptValueTextVisitor::operator()(const ScriptValue::List &v) const
{
  std::string text = "[";
  for (size_t i = 0; i < v.size(); ++i) {
    if (i > 0) text += ", ";
    if (v[i].type() == ScriptValue::Kind::String) text += quotedString(boost::get<std::string>(v[i].variant()));
    else text += v[i].toString();
  }
  return text + "]";
}

std::string ScriptValueTextVisitor::operator()(const ValueRange &v) const
{
  // Bounds use the six-digit form, so a million reads 1e+006 here but 1000000 as a plain number.
  return "[" + formatGeneralNumber(v.begin) + " : " + formatGeneralNumber(v.step) + " : " + formatGeneralNumber(v.end) +
         "]";
}

std::string quotedString(const std::string &text)
{
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  for (char c : text) {
    switch (c) {
    case '\t': out += "\\t"; break;
    case '\n': out += "\\n"; break;
    case '\r': out += "\\r"; break;
    case '"': out += "\\\""; break;
    case '\\': out += "\\\\"; break;
    default: out += c;
    }
  }
  out += '"';
  return out;
}

std::ostream &writeQuotedString(std::ostream &stream, const std::string &text) { return stream << quotedString(text); }

std::ostream &operator<<(std::ostream &stream, const ScriptValue &value)
{
  if (value.type() == ScriptValue::Kind::String)
    return writeQuotedString(stream, boost::get<std::string>(value.variant()));
  return stream << value.toString();
}
