// The one value type of the script language: undef, bool, number, string, vector or
// range, copied deeply, with its readers, its operators and its single text form.
#pragma once

#include "ValueRange.h"

#include <boost/variant.hpp>
#include <ostream>
#include <string>
#include <vector>

class ScriptValue
{
public:
  enum class Kind { Undefined = 0, Bool = 1, Number = 2, String = 3, Vector = 4, Range = 5 };
  using List = std::vector<ScriptValue>;
  using Variant = boost::variant<boost::blank, bool, double, std::string, boost::recursive_wrapper<List>, ValueRange>;

  // Copied by operators whose result is undef.
  static const ScriptValue undefined;

  ScriptValue() = default;
  ScriptValue(bool v) : value(v) {}
  ScriptValue(int v) : value(static_cast<double>(v)) {}
  ScriptValue(double v) : value(v) {}
  ScriptValue(const std::string &v) : value(v) {}
  ScriptValue(std::string &&v) : value(std::move(v)) {}
  ScriptValue(const char *v) : value(std::string(v)) {}
  ScriptValue(char v) : value(std::string(1, v)) {}
  ScriptValue(const ValueRange &v) : value(v) {}
  ScriptValue(const List &v) : value(v) {}
  ScriptValue(List &&v) : value(std::move(v)) {}

  Kind type() const { return static_cast<Kind>(value.which()); }
  bool isUndefined() const { return type() == Kind::Undefined; }

  bool toBool() const;
  bool getDouble(double &out) const;
  double toDouble() const;
  const List &toVector() const;
  bool getVec2(double &x, double &y) const;
  bool getVec3(double &x, double &y, double &z, double defaultZ) const;
  ValueRange toRange() const;
  std::string toString() const;

  ScriptValue operator+(const ScriptValue &v) const;
  ScriptValue operator-(const ScriptValue &v) const;
  ScriptValue operator*(const ScriptValue &v) const;
  ScriptValue operator/(const ScriptValue &v) const;
  ScriptValue operator%(const ScriptValue &v) const;
  ScriptValue operator-() const;
  ScriptValue operator[](const ScriptValue &index) const;
  bool operator==(const ScriptValue &v) const;
  bool operator!=(const ScriptValue &v) const;
  bool operator<(const ScriptValue &v) const;
  bool operator<=(const ScriptValue &v) const;
  bool operator>(const ScriptValue &v) const;
  bool operator>=(const ScriptValue &v) const;

  const Variant &variant() const { return value; }

private:
  Variant value;
};

// Builds the text form of a value; numbers get the script's own number text.
class ScriptValueTextVisitor : public boost::static_visitor<std::string>
{
public:
  // Fixed notation, at most 11 decimals taken from the 12-decimal rounding, no exponent.
  static std::string formatNumber(double value);

  std::string operator()(const boost::blank &) const;
  std::string operator()(bool v) const;
  std::string operator()(double v) const;
  std::string operator()(const std::string &v) const;
  std::string operator()(const ScriptValue::List &v) const;
  std::string operator()(const ValueRange &v) const;
};

// A double quote, the text with \t \n \r \" \\ escaped, a double quote.
std::ostream &writeQuotedString(std::ostream &stream, const std::string &text);
std::string quotedString(const std::string &text);

// Strings quoted and escaped, every other kind as its text form.
std::ostream &operator<<(std::ostream &stream, const ScriptValue &value);
