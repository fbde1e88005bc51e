// Helpers of the scanner and parser tests: the message collector, scratch folders,
// the token stream of a text and the dump of a parsed text.
#pragma once

#include "CollectedMessages.h"
#include "FileModule.h"
#include "Parser.h"
#include "ParserTokens.h"
#include "Scanner.h"

#include <boost/filesystem.hpp>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace scripttest {

// A fresh folder under the system's temporary folder, removed with its content.
class ScratchFolder
{
public:
  ScratchFolder()
      : path(boost::filesystem::temp_directory_path() / boost::filesystem::unique_path("brelvane-core-%%%%-%%%%"))
  {
    boost::filesystem::create_directories(path);
  }
  ~ScratchFolder()
  {
    boost::system::error_code ec;
    boost::filesystem::remove_all(path, ec);
  }
  std::string write(const std::string &name, const std::string &content) const
  {
    const boost::filesystem::path file = path / name;
    boost::filesystem::create_directories(file.parent_path());
    std::ofstream(file.string(), std::ios::binary) << content;
    return file.generic_string();
  }
  std::string folder() const { return path.generic_string(); }

  boost::filesystem::path path;
};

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
