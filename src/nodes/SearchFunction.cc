// Builtin search. Strings are walked by UTF-8 character, so positions in a string
// table are character positions; terms that match nothing are reported.
#include "SearchFunction.h"

#include "BuiltinArguments.h"
#include "EvalContext.h"
#include "Messages.h"
#include "NumberFormat.h"
#include "Utf8.h"

#include <boost/format.hpp>
#include <boost/variant/get.hpp>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace {
std::vector<std::string> characters(const std::string &text)
{
  std::vector<std::string> result;
  for (size_t offset = 0; offset < text.size();) {
    const size_t length = utf8CharacterLength(text, offset);
    result.push_back(text.substr(offset, length));
    offset += length;
  }
  return result;
}

std::string firstCharacter(const std::string &text) { return text.substr(0, utf8CharacterLength(text, 0)); }

const std::string &stringOf(const ScriptValue &value) { return boost::get<std::string>(value.variant()); }

// A number argument as a 32-bit count: the low bits of its 64-bit truncation, so a
// small negative number becomes a very large count. Not a number counts as 0.
uint32_t countArgument(const EvalContext *evalctx, size_t index)
{
  double x;
  if (!numberArgument(evalctx, index, x)) return 0;
  return static_cast<uint32_t>(static_cast<uint64_t>(truncateToInt64(x)));
}

// The row matches the value itself (column 0 only) or its element in the column.
bool rowMatches(const ScriptValue &value, const ScriptValue &row, uint32_t column)
{
  if (column == 0 && value == row) return true;
  const ScriptValue::List &elements = row.toVector();
  return row.type() == ScriptValue::Kind::Vector && elements.size() > column && value == elements[column];
}

void warnNotFound(const std::string &quotedTerm)
{
  printMessage(str(boost::format("  WARNING: search term not found: %s") % quotedTerm));
}

void warnCharacterNotFound(const std::string &character) { warnNotFound("\"" + character + "\""); }

// One character of a string match value: its matching candidate positions in order,
// at most limit of them when limit is not 0.
template <typename Matches> std::vector<double> matchingPositions(size_t candidates, uint32_t limit, Matches matches)
{
  std::vector<double> positions;
  for (size_t j = 0; j < candidates; ++j) {
    if (!matches(j)) continue;
    positions.push_back(static_cast<double>(j));
    if (limit != 0 && positions.size() >= limit) break;
  }
  return positions;
}

ScriptValue::List asList(const std::vector<double> &positions)
{
  return ScriptValue::List(positions.begin(), positions.end());
}

// Per character: N = 1 appends the first position, any other N a vector of positions.
void appendCharacterResult(ScriptValue::List &result, const std::string &character,
                           const std::vector<double> &positions, uint32_t perItem)
{
  if (positions.empty()) warnCharacterNotFound(character);
  if (perItem == 1) {
    if (!positions.empty()) result.emplace_back(positions.front());
  }
  else {
    result.emplace_back(asList(positions));
  }
}
} // namespace

ScriptValue builtinSearch(const Context *, const EvalContext *evalctx)
{
  const size_t count = evalctx->argumentCount();
  if (count < 2) return ScriptValue();
  const ScriptValue match = evalctx->argumentValue(0);
  const ScriptValue table = evalctx->argumentValue(1);
  const uint32_t perItem = count >= 3 ? countArgument(evalctx, 2) : 1;
  const uint32_t column = count >= 4 ? countArgument(evalctx, 3) : 0;
  const ScriptValue::List &rows = table.toVector();

  ScriptValue::List result;
  switch (match.type()) {
  case ScriptValue::Kind::Number: {
    for (size_t j = 0; j < rows.size(); ++j) {
      if (!rowMatches(match, rows[j], column)) continue;
      result.emplace_back(static_cast<double>(j));
      if (perItem != 0 && result.size() >= perItem) break;
    }
    break;
  }
  case ScriptValue::Kind::String: {
    if (table.type() == ScriptValue::Kind::String) {
      const std::vector<std::string> candidates = characters(stringOf(table));
      for (const std::string &c : characters(stringOf(match))) {
        const auto positions =
            matchingPositions(candidates.size(), perItem, [&](size_t j) { return candidates[j] == c; });
        appendCharacterResult(result, c, positions, perItem);
      }
    }
    else {
      for (const std::string &c : characters(stringOf(match))) {
        const auto positions = matchingPositions(rows.size(), perItem, [&](size_t j) {
          const ScriptValue::List &row = rows[j].toVector();
          if (rows[j].type() != ScriptValue::Kind::Vector || row.size() <= column) return false;
          return firstCharacter(row[column].toString()) == c;
        });
        appendCharacterResult(result, c, positions, perItem);
      }
    }
    break;
  }
  case ScriptValue::Kind::Vector: {
    for (const ScriptValue &term : match.toVector()) {
      const auto positions =
          matchingPositions(rows.size(), perItem, [&](size_t j) { return rowMatches(term, rows[j], column); });
      if (perItem == 1) {
        if (!positions.empty()) {
          result.emplace_back(positions.front());
          continue;
        }
        if (term.type() == ScriptValue::Kind::Number) warnNotFound(formatGeneralNumber(term.toDouble()));
        else if (term.type() == ScriptValue::Kind::String) warnCharacterNotFound(stringOf(term));
        result.emplace_back(ScriptValue::List());
      }
      else {
        result.emplace_back(asList(positions));
      }
    }
    break;
  }
  default: {
    std::ostringstream text;
    text << match;
    printMessage(str(boost::format("  WARNING: search: none performed on input %s") % text.str()));
    return ScriptValue();
  }
  }
  return ScriptValue(std::move(result));
}
