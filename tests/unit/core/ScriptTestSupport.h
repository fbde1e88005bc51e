// Helpers of the scanner and parser tests: the message collector, scratch folders,
// the token stream of a text and the dump of a parsed text.
#pragma once

#include "CollectedMessages.h"
#include "FileModule.h"
#include "Parser.h"
#include "ParserTokens.h"
#include "Scanner.h"
#include "ScratchFolder.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace scripttest {

struct Token
{
  int code;
  std::string text; // identifiers, strings and uses
  double number;    // numbers
  int line;         // the line count after the token was read
};

inline std::vector<Token> scanAll(const std::string &text, const std::string &folder = "/",
                                  FileModule *module = nullptr)
{
  scannerInputText = text.c_str();
  parserSourceFolder = folder;
  fileModuleBeingParsed = module;
  std::vector<Token> tokens;
  for (int code = scanToken(); code != 0; code = scanToken()) {
    Token token{code, "", 0, scannerLineNumber()};
    if (code == TOK_ID || code == TOK_STRING || code == TOK_USE) {
      token.text = parserlval.text;
      std::free(parserlval.text);
    }
    if (code == TOK_NUMBER) token.number = parserlval.number;
    tokens.push_back(token);
  }
  closeIncludeFiles();
  resetScanner();
  fileModuleBeingParsed = nullptr;
  return tokens;
}

inline std::unique_ptr<FileModule> parseText(const std::string &text, const std::string &folder = "/")
{
  return std::unique_ptr<FileModule>(parse(text.c_str(), folder.c_str(), false));
}

// The ".ast" text of a script without its final line break; "<null>" when it does not parse.
inline std::string dumpOf(const std::string &text)
{
  const std::unique_ptr<FileModule> module = parseText(text);
  return module ? module->dump("", "") : "<null>";
}

} // namespace scripttest
