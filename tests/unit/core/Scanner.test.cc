// The scanner's tokens: keywords, identifiers, numbers, operators, strings and their
// escapes, comments, line counting, include splicing and use statements.
#include "Scanner.h"

#include "Dependencies.h"
#include "LibraryPath.h"
#include "ScriptValue.h"
#include "ScriptTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace scripttest;

namespace {
// Scans short script texts and compares the token stream, written out as one line of text, with
// the expected one; line numbers, recorded includes, dependencies and warnings are checked beside
// it. scanAll sets the scanner's global input, folder and module, drains scanToken until it
// returns 0 and then resets the scanner, so one scan can follow another. describe turns a token
// into a word, with any text or number in brackets, which lets a table row hold a whole stream.
// The tests that read files share a fixture that clears the global dependency set and library path
// between tests.
std::string describe(const Token &token)
{
  switch (token.code) {
  case TOK_MODULE: return "module";
  case TOK_FUNCTION: return "function";
  case TOK_IF: return "if";
  case TOK_ELSE: return "else";
  case TOK_FOR: return "for";
  case TOK_LET: return "let";
  case TOK_TRUE: return "true";
  case TOK_FALSE: return "false";
  case TOK_UNDEF: return "undef";
  case TOK_ERROR: return "ERROR";
  case TOK_ID: return "ID(" + token.text + ")";
  case TOK_STRING: return "STR(" + token.text + ")";
  case TOK_USE: return "USE(" + token.text + ")";
  // Numbers are shown by the formatter of script values, so 1e5 appears as 100000 and 1e999 as
  // inf. NumberValuesAreExact compares the doubles themselves instead.
  case TOK_NUMBER: return "NUM(" + ScriptValueTextVisitor::formatNumber(token.number) + ")";
  case LE: return "<=";
  case GE: return ">=";
  case EQ: return "==";
  case NE: return "!=";
  case AND: return "&&";
  case OR: return "||";
  default:
    // Single-character tokens use the character's own code as token code, so 61 appears as '='.
    // Codes outside printable ASCII, such as the stray byte 0xE9, appear as BYTE(233).
    if (token.code >= 32 && token.code < 127) return std::string("'") + static_cast<char>(token.code) + "'";
    return "BYTE(" + std::to_string(token.code) + ")";
  }
}

std::string describe(const std::vector<Token> &tokens)
{
  std::string text;
  for (const Token &token : tokens) {
    if (!text.empty()) text += " ";
    text += describe(token);
  }
  return text;
}

std::string scanned(const std::string &text) { return describe(scanAll(text)); }

struct TokenCase
{
  const char *input;
  // Written as describe() gives it, with one space between tokens; an empty text means that the
  // scan gave no token.
  const char *tokens;
};

TEST(Scanner, TokensOfKeywordsIdentifiersNumbersAndOperators)
{
  const TokenCase cases[] = {
      {"module function if else let for true false undef", "module function if else let for true false undef"},
      {"form iff elsewhere letter format trueish undefined for_ if2 Module",
       "ID(form) ID(iff) ID(elsewhere) ID(letter) ID(format) ID(trueish) ID(undefined) ID(for_) ID(if2) ID(Module)"},
      {"$fn $ x $_a1", "ID($fn) '$' ID(x) ID($_a1)"},
      {"x=1e5;", "ID(x) '=' NUM(100000) ';'"},
      {"x=1e;", "ID(x) '=' ID(1e) ';'"},
      {"2d 0x1F 1e 1e5 1e+5 1E-2 1e+x", "ID(2d) ID(0x1F) ID(1e) NUM(100000) NUM(100000) NUM(0.01) ID(1e) '+' ID(x)"},
      {".5 5. 5.e2 . 1.5e-3 007 1.2.3", "NUM(0.5) NUM(5) NUM(500) '.' NUM(0.0015) NUM(7) NUM(1.2) NUM(0.3)"},
      {"a.x a .5", "ID(a) '.' ID(x) ID(a) NUM(0.5)"},
      {"include = use; includes use_it", "ID(include) '=' ID(use) ';' ID(includes) ID(use_it)"},
      {"<= >= == != && || < > = ! & | ? : % # * /",
       "<= >= == != && || '<' '>' '=' '!' '&' '|' '?' ':' '%' '#' '*' '/'"},
      {"a<=-b", "ID(a) <= '-' ID(b)"},
      {"a/*x\ny*/b//c\nd", "ID(a) ID(b) ID(d)"},
      {"/* a */ */", "'*' '/'"},
      {"/* a **/ b", "ID(b)"},
      {"/* /* */ x */", "ID(x) '*' '/'"},
      {"a\tb\rc\n d", "ID(a) ID(b) ID(c) ID(d)"},
      {"x\xc2\xa0y", "ID(x) ID(y)"},
      {"\xc3\xa9\xc2\xa0\xc3\xa9", "ERROR"},
      {"a \xe2\x82\xac\xf0\x9f\x98\x80 b", "ID(a) ERROR ID(b)"},
      {"\xEF\xBB\xBFx", "ERROR ID(x)"},
      {"x\xe9", "ID(x) BYTE(233)"},
      {"\xc3(", "BYTE(195) '('"},
      {"", ""},
  };
  for (const TokenCase &c : cases) EXPECT_EQ(scanned(c.input), c.tokens) << "input: " << c.input;
}

TEST(Scanner, NumberValuesAreExact)
{
  // The rows reach the ends of the range: the largest finite double, and 4.9e-324, the smallest
  // one above zero.
  const struct
  {
    const char *input;
    double value;
  } cases[] = {
      {"0.1", 0.1},
      {"123456789012345678", 123456789012345678.0},
      {"1.7976931348623157e308", 1.7976931348623157e308},
      {"4.9e-324", 4.9e-324},
      {"1e-310", 1e-310},
      {"2.5E+3", 2500.0},
  };
  for (const auto &c : cases) {
    const std::vector<Token> tokens = scanAll(c.input);
    // ASSERT rather than EXPECT, because tokens[0] below must exist.
    ASSERT_EQ(tokens.size(), 1u) << c.input;
    EXPECT_EQ(tokens[0].code, TOK_NUMBER) << c.input;
    // Compared without a tolerance: the scanner must arrive at the same double as the C++ literal
    // with the same digits.
    EXPECT_EQ(tokens[0].number, c.value) << c.input;
  }
}

// A literal out of the range of a double stays a number instead of vanishing.
TEST(Scanner, NumbersOutOfRangeReadAsInfinityOrZero)
{
  // The third literal has a huge exponent but only zero digits, so it must read as 0 and not as
  // infinity.
  const std::vector<Token> tokens = scanAll("a=1e999; b=1e-400; c=0.0e99999;");
  ASSERT_EQ(describe(tokens), "ID(a) '=' NUM(inf) ';' ID(b) '=' NUM(0) ';' ID(c) '=' NUM(0) ';'");
  // Each assignment takes four tokens, which puts the number of a at index 2 and that of b at
  // index 6.
  EXPECT_EQ(tokens[2].number, std::numeric_limits<double>::infinity());
  EXPECT_EQ(tokens[6].number, 0.0);
}

struct StringCase
{
  const char *literal; // the text between the quotes
  std::string value;
};

TEST(Scanner, StringEscapes)
{
  const StringCase cases[] = {
      {"", ""},
      {"plain text", "plain text"},
      {"a\\tb", "a\tb"},
      {"\\n\\r\\\\\\\"", "\n\r\\\""},
      {"\\q", "q"},
      {"a\\ b", "a b"},
      {"\\x41\\x7e", "A~"},
      {"\\x00", " "},
      {"\\x7f", "\x7f"},
      {"\\x8F", "x8F"},
      {"\\x4g", "x4g"},
      {"\\u00e9", "\xc3\xa9"},
      {"\\u20AC", "\xe2\x82\xac"},
      {"\\U01F600", "\xf0\x9f\x98\x80"},
      {"\\U0000e9", "\xc3\xa9"},
      {"\\U10FFFF", "\xf4\x8f\xbf\xbf"},
      {"\\u0000", " "},
      {"\\ud800", " "},
      {"\\uDFFF", " "},
      {"\\U110000", " "},
      {"\\u00e", "u00e"},
      {"\\U00e9", "U00e9"},
      {"\\u00e9x", "\xc3\xa9x"},
      {"caf\xc3\xa9 \xe2\x82\xac", "caf\xc3\xa9 \xe2\x82\xac"},
      {"\xe9", "\xe9"},
      {"/* no */ // comment", "/* no */ // comment"},
      {"include <x>", "include <x>"},
  };
  for (const StringCase &c : cases) {
    const std::vector<Token> tokens = scanAll(std::string("\"") + c.literal + "\"");
    ASSERT_EQ(tokens.size(), 1u) << c.literal;
    EXPECT_EQ(tokens[0].code, TOK_STRING) << c.literal;
    EXPECT_EQ(tokens[0].text, c.value) << c.literal;
  }
}

TEST(Scanner, DecodeUnicodeEscape)
{
  const struct
  {
    const char *digits;
    const char *bytes;
  } cases[] = {
      {"41", "A"}, {"00e9", "\xc3\xa9"}, {"0800", "\xe0\xa0\x80"}, {"10000", "\xf0\x90\x80\x80"},
      {"0", " "},  {"d800", " "},        {"110000", " "},
  };
  for (const auto &c : cases) {
    // The buffer starts filled so that a missing terminator shows: writing only the A of the first
    // row would leave "Aarbage".
    char out[8] = "garbage";
    decodeUnicodeEscape(c.digits, out);
    EXPECT_STREQ(out, c.bytes) << c.digits;
  }
}

// Dropped bytes never reach standard output, and a dropped line break still counts.
TEST(Scanner, DroppedBytesAreNotEchoedAndLinesStillCount)
{
  ::testing::internal::CaptureStdout();
  const std::vector<Token> tokens = scanAll("x = \"a\\qb\nc\";\ny;");
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "");
  ASSERT_EQ(describe(tokens), "ID(x) '=' STR(aqbc) ';' ID(y) ';'");
  EXPECT_EQ(tokens[2].line, 2);
  EXPECT_EQ(tokens[4].line, 3);
}

TEST(Scanner, LineCounting)
{
  const std::vector<Token> tokens = scanAll("a\n/* 1\n2\n */ b // c\n\r\nd\ninclude\n\n>\n<");
  ASSERT_EQ(describe(tokens), "ID(a) ID(b) ID(d)");
  EXPECT_EQ(tokens[0].line, 1);
  EXPECT_EQ(tokens[1].line, 4);
  EXPECT_EQ(tokens[2].line, 6);
  EXPECT_EQ(scannerLineNumber(), 1); // reset after the scan
}

// After an abandoned string the next scan starts afresh.
TEST(Scanner, EachScanStartsInTheInitialStateOnLineOne)
{
  EXPECT_EQ(scanned("x \"abc\n\n"), "ID(x)");
  EXPECT_EQ(scanned("/* open"), "");
  const std::vector<Token> tokens = scanAll("y");
  ASSERT_EQ(describe(tokens), "ID(y)");
  EXPECT_EQ(tokens[0].line, 1);
}

// The dependency set is global and outlives a test, so a path left by one test would break the
// exact comparisons of the next. The collected messages are compared as a whole list, which also
// catches a warning too many.
class ScannerFiles : public ::testing::Test
{
protected:
  void SetUp() override { dependencies.clear(); }
  void TearDown() override
  {
    dependencies.clear();
    // A library folder left here could supply a file that another test expects to be missing.
    librarySearchPath.clear();
  }
  ScratchFolder scratch;
  CollectedMessages messages;
};

TEST_F(ScannerFiles, IncludesAreSplicedRelativeToTheIncludingFile)
{
  const std::string inc = scratch.write("sub/inc.brvl", "c include <deeper.brvl> d\n");
  const std::string deeper = scratch.write("sub/deeper.brvl", "e\n");
  FileModule module;
  // deeper.brvl lies only in sub, so it is found by looking beside inc.brvl and not in the folder
  // passed here.
  const std::vector<Token> tokens = scanAll("a include <sub/inc.brvl> b", scratch.folder(), &module);
  EXPECT_EQ(describe(tokens), "ID(a) ID(c) ID(e) ID(d) ID(b)");
  EXPECT_TRUE(messages.lines.empty());
  ASSERT_EQ(module.includes.size(), 2u);
  // The key is the name as written in the script, the filename is the path found for it; the
  // dependencies hold the found paths.
  EXPECT_EQ(module.includes.at("sub/inc.brvl").filename, inc);
  EXPECT_TRUE(module.includes.at("sub/inc.brvl").valid);
  EXPECT_EQ(module.includes.at("deeper.brvl").filename, deeper);
  EXPECT_EQ(dependencies, (boost::unordered_set<std::string>{inc, deeper}));
}

TEST_F(ScannerFiles, LinesOfIncludedFilesAreCounted)
{
  scratch.write("two.brvl", "x\ny\n");
  const std::vector<Token> tokens = scanAll("include <two.brvl>\nz", scratch.folder());
  ASSERT_EQ(describe(tokens), "ID(x) ID(y) ID(z)");
  EXPECT_EQ(tokens[0].line, 1);
  EXPECT_EQ(tokens[1].line, 2);
  EXPECT_EQ(tokens[2].line, 4);
}

TEST_F(ScannerFiles, MissingIncludeWarnsAndIsRecordedUnderItsName)
{
  FileModule module;
  // A missing include doesn't end the scan; b after it must still arrive.
  const std::vector<Token> tokens = scanAll("a include <lib/nothere.brvl> b", scratch.folder(), &module);
  EXPECT_EQ(describe(tokens), "ID(a) ID(b)");
  EXPECT_EQ(messages.lines, std::vector<std::string>{"WARNING: Can't open include file 'lib/nothere.brvl'."});
  ASSERT_EQ(module.includes.count("lib/nothere.brvl"), 1u);
  EXPECT_EQ(module.includes.at("lib/nothere.brvl").filename, "lib/nothere.brvl");
  EXPECT_FALSE(module.includes.at("lib/nothere.brvl").valid);
  EXPECT_TRUE(dependencies.empty());
}

TEST_F(ScannerFiles, AFileThatIncludesItselfIsReadOnce)
{
  scratch.write("self.brvl", "x include <self.brvl> y\n");
  // The first include succeeds, the one inside self.brvl is refused with the warning for a missing
  // file, and y after it is still read. Without the refusal the file would include itself without
  // end.
  const std::vector<Token> tokens = scanAll("include <self.brvl>", scratch.folder());
  EXPECT_EQ(describe(tokens), "ID(x) ID(y)");
  EXPECT_EQ(messages.lines, std::vector<std::string>{"WARNING: Can't open include file 'self.brvl'."});
}

TEST_F(ScannerFiles, IncludeFallsBackToTheLibraryFolders)
{
  ScratchFolder library;
  library.write("shapes.brvl", "s\n");
  scratch.write("here.brvl", "h\n");
  // The same name with other text in the library: ID(h) in the result shows that the script's own
  // folder comes first.
  library.write("here.brvl", "wrong\n");
  librarySearchPath = {library.folder()};
  const std::vector<Token> tokens = scanAll("include <shapes.brvl> include <here.brvl>", scratch.folder());
  EXPECT_EQ(describe(tokens), "ID(s) ID(h)");
  EXPECT_TRUE(messages.lines.empty());
}

// Tabs, carriage returns and line breaks inside the brackets are dropped, never echoed;
// a later piece of the name replaces an earlier one.
TEST_F(ScannerFiles, ControlBytesInsideIncludeAndUseBrackets)
{
  scratch.write("b.brvl", "inner\n");
  const std::string lib = scratch.write("lib.brvl", "");
  ::testing::internal::CaptureStdout();
  const std::vector<Token> tokens = scanAll("include <a\tb.brvl>\nuse <x\r\nlib.brvl>\ny", scratch.folder());
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  ASSERT_EQ(describe(tokens), "ID(inner) USE(" + lib + ") ID(y)");
  EXPECT_EQ(tokens[1].line, 4);
  EXPECT_EQ(tokens[2].line, 5);
}

// Token 0 would end the parse in the middle of the file; a NUL byte is an error token.
TEST_F(ScannerFiles, ANulByteInAnIncludeFileIsAnErrorToken)
{
  // The explicit length is needed: built from the literal alone, the string would end at the NUL
  // and the file would hold just a.
  scratch.write("nul.brvl", std::string("a\0b", 3));
  EXPECT_EQ(describe(scanAll("include <nul.brvl> c", scratch.folder())), "ID(a) ERROR ID(b) ID(c)");
}

TEST_F(ScannerFiles, StartConditionCarriesOverTheEndOfAnInclude)
{
  // The file ends inside a string, and the including text continues that string up to its own
  // quote, so both parts form one token.
  scratch.write("open.brvl", "\"abc");
  EXPECT_EQ(describe(scanAll("include <open.brvl>def\" x", scratch.folder())), "STR(abcdef) ID(x)");
}

TEST_F(ScannerFiles, UseGivesTheFoundPathOrTheNameAsWritten)
{
  // Were a use spliced like an include, this text would add an identifier and a bracket to the
  // stream; only the path may appear.
  const std::string lib = scratch.write("lib.brvl", "ignored(\n");
  const std::vector<Token> tokens = scanAll("use <lib.brvl>\nuse\n<nolib.brvl> use <>", scratch.folder());
  EXPECT_EQ(describe(tokens), "USE(" + lib + ") USE(nolib.brvl) USE()");
  // The break between use and its bracket counts too. The token is given even though the library
  // isn't found.
  EXPECT_EQ(tokens[1].line, 3);
  EXPECT_EQ(messages.lines,
            (std::vector<std::string>{"WARNING: Can't open library 'nolib.brvl'.", "WARNING: Can't open library ''."}));
  EXPECT_EQ(dependencies, boost::unordered_set<std::string>{lib});
}
} // namespace
