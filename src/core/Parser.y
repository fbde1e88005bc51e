/* The grammar of the script language and the actions that build a file module's
   scopes, definitions, instantiations and expression trees while parsing. */

%code top {
// The script parser: grammar, tree-building actions and the parse entry point.
#include "Parser.h"
}

%code requires {
#include "Assignment.h"
class Expression;
class ModuleInstantiation;
class IfElseModuleInstantiation;
}

%code {
#include "Expression.h"
#include "FileModule.h"
#include "Function.h"
#include "Messages.h"
#include "Module.h"
#include "ModuleInstantiation.h"
#include "Scanner.h"
#include "Scope.h"

#include <boost/filesystem/operations.hpp>
#include <boost/format.hpp>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <unordered_map>
#include <vector>

#define YYINITDEPTH 200
#define YYMAXDEPTH 10000

std::string parserSourceFolder;
FileModule *fileModuleBeingParsed = nullptr;

namespace {
// The scopes open at this point of the parse; the innermost receives what is built.
std::vector<Scope *> scopeStack;

// Depth of every expression built by this parse, so that nesting is checked in
// constant time per node.
std::unordered_map<const Expression *, int> expressionDepths;

int depthOf(const Expression *e)
{
  if (!e) return 0;
  const auto it = expressionDepths.find(e);
  return it == expressionDepths.end() ? 1 : it->second;
}

bool acceptDepth(const Expression *e, int depth)
{
  expressionDepths[e] = depth;
  if (depth <= maxExpressionDepth) return true;
  reportParseError("expression nested too deeply");
  return false;
}

// Records the depth of a new node from its children and arguments.
bool registerNode(const Expression *e)
{
  int depth = 0;
  for (const Expression *child : e->children) depth = std::max(depth, depthOf(child));
  for (const Assignment &argument : e->callArguments) depth = std::max(depth, depthOf(argument.expr.get()));
  return acceptDepth(e, depth + 1);
}

// Records the depth of a vector node after one more element was appended.
bool registerAppended(const Expression *vector, const Expression *element)
{
  return acceptDepth(vector, std::max(depthOf(vector), depthOf(element) + 1));
}

Expression *constant(const ScriptValue &value) { return new Expression(value); }

template <typename T> void storeDefinition(boost::unordered_map<std::string, T *> &map, const char *name, T *definition)
{
  T *&entry = map[name];
  delete entry;
  entry = definition;
}

void assign(const char *name, Expression *expr)
{
  AssignmentList &assignments = scopeStack.back()->assignments;
  const auto it = std::find_if(assignments.begin(), assignments.end(),
                               [name](const Assignment &a) { return a.name == name; });
  if (it != assignments.end()) it->expr.reset(expr);
  else assignments.emplace_back(name, std::shared_ptr<Expression>(expr));
}

ModuleInstantiation *newInstantiation(ModuleInstantiation *inst)
{
  inst->path = parserSourceFolder;
  return inst;
}
} // namespace

int parserlex() { return scanToken(); }
void parsererror(const char *message) { reportParseError(message); }

// A new expression node must not nest too deeply; otherwise it is freed with
// everything it owns and the parse ends.
#define ACCEPT(node)                                                                                         \
  do {                                                                                                       \
    if (!registerNode(node)) {                                                                               \
      delete (node);                                                                                         \
      YYABORT;                                                                                               \
    }                                                                                                        \
  } while (0)
}

%define api.prefix {parser}
%define parse.error simple
%define parse.trace

%union {
  char *text;
  double number;
  Expression *expr;
  ModuleInstantiation *inst;
  IfElseModuleInstantiation *ifelse;
  Assignment *arg;
  AssignmentList *args;
}

%destructor { std::free($$); } <text>
%destructor { delete $$; } <expr> <inst> <ifelse> <arg> <args>

%token TOK_ERROR
%token TOK_MODULE TOK_FUNCTION TOK_IF TOK_ELSE TOK_FOR TOK_LET
%token <text> TOK_ID TOK_STRING TOK_USE
%token <number> TOK_NUMBER
%token TOK_TRUE TOK_FALSE TOK_UNDEF
%token LE GE EQ NE AND OR

/* From the loosest to the tightest binding. */
%precedence NO_ELSE
%precedence TOK_ELSE
%right LET_BODY '?' ':'
%left OR
%left AND
%left '<' LE GE '>'
%left EQ NE
%left '+' '-'
%precedence UNARY
%left '*' '/' '%'
%precedence '[' '.'

%type <expr> expr vector_expr list_comprehension_elements list_comprehension_elements_or_expr
%type <inst> module_instantiation single_module_instantiation
%type <ifelse> if_statement ifelse_statement
%type <args> arguments_decl arguments_call
%type <arg> argument_decl argument_call
%type <text> module_id

%%

/* Written left-recursive, so that a file of many statements does not grow the parser stacks. */
input
        : %empty
        | input TOK_USE
            {
              fileModuleBeingParsed->addUsedLibrary($2);
              std::free($2);
            }
        | input statement
        ;

inner_input
        : %empty
        | inner_input statement
        ;

statement
        : ';'
        | '{' inner_input '}'
        | module_instantiation
            {
              if ($1) scopeStack.back()->addInstantiation($1);
            }
        | assignment
        | TOK_MODULE TOK_ID '(' arguments_decl optional_commas ')'
            {
              Module *module = new Module();
              module->arguments = *$4;
              delete $4;
              $4 = nullptr;
              storeDefinition(scopeStack.back()->modules, $2, static_cast<AbstractModule *>(module));
              std::free($2);
              $2 = nullptr;
              scopeStack.push_back(&module->scope);
            }
          statement
            {
              scopeStack.pop_back();
            }
        | TOK_FUNCTION TOK_ID '(' arguments_decl optional_commas ')' '=' expr
            {
              Function *function = new Function(*$4, $8);
              delete $4;
              $4 = nullptr;
              $8 = nullptr;
              storeDefinition(scopeStack.back()->functions, $2, static_cast<AbstractFunction *>(function));
              std::free($2);
              $2 = nullptr;
            }
          ';'
        ;

assignment
        : TOK_ID '=' expr ';'
            {
              assign($1, $3);
              std::free($1);
            }
        ;

module_instantiation
        : '!' module_instantiation
            {
              $$ = $2;
              if ($$) $$->tagRoot = true;
            }
        | '#' module_instantiation
            {
              $$ = $2;
              if ($$) $$->tagHighlight = true;
            }
        | '%' module_instantiation
            {
              $$ = $2;
              if ($$) $$->tagBackground = true;
            }
        | '*' module_instantiation
            {
              delete $2;
              $$ = nullptr;
            }
        | single_module_instantiation
            {
              scopeStack.push_back(&$1->scope);
            }
          child_statement
            {
              scopeStack.pop_back();
              $$ = $1;
            }
        | ifelse_statement
            {
              $$ = $1;
            }
        ;

ifelse_statement
        : if_statement %prec NO_ELSE
            {
              $$ = $1;
            }
        | if_statement TOK_ELSE
            {
              scopeStack.push_back(&$1->elseScope);
            }
          child_statement
            {
              scopeStack.pop_back();
              $$ = $1;
            }
        ;

if_statement
        : TOK_IF '(' expr ')'
            <ifelse>{
              $$ = new IfElseModuleInstantiation();
              newInstantiation($$);
              $$->arguments.emplace_back("", std::shared_ptr<Expression>($3));
              $3 = nullptr;
              scopeStack.push_back(&$$->scope);
            }
          child_statement
            {
              scopeStack.pop_back();
              $$ = $5;
            }
        ;

child_statements
        : %empty
        | child_statements child_statement
        ;

child_statement
        : ';'
        | '{' child_statements '}'
        | module_instantiation
            {
              if ($1) scopeStack.back()->addInstantiation($1);
            }
        ;

module_id
        : TOK_ID
        | TOK_FOR { $$ = strdup("for"); }
        ;

single_module_instantiation
        : module_id '(' arguments_call ')'
            {
              $$ = newInstantiation(new ModuleInstantiation($1));
              std::free($1);
              $$->arguments = *$3;
              delete $3;
            }
        ;

expr
        : TOK_TRUE    { $$ = constant(ScriptValue(true)); ACCEPT($$); }
        | TOK_FALSE   { $$ = constant(ScriptValue(false)); ACCEPT($$); }
        | TOK_UNDEF   { $$ = constant(ScriptValue()); ACCEPT($$); }
        | TOK_NUMBER  { $$ = constant(ScriptValue($1)); ACCEPT($$); }
        | TOK_STRING
            {
              $$ = constant(ScriptValue(std::string($1)));
              std::free($1);
              ACCEPT($$);
            }
        | TOK_ID
            {
              $$ = new Expression();
              $$->type = "L";
              $$->varName = $1;
              std::free($1);
              ACCEPT($$);
            }
        | expr '.' TOK_ID
            {
              $$ = new Expression("N", $1);
              $$->varName = $3;
              std::free($3);
              ACCEPT($$);
            }
        | TOK_ID '(' arguments_call ')'
            {
              $$ = new Expression();
              $$->type = "F";
              $$->callFuncName = $1;
              std::free($1);
              $$->callArguments = *$3;
              delete $3;
              ACCEPT($$);
            }
        | TOK_LET '(' arguments_call ')' expr %prec LET_BODY
            {
              $$ = new Expression("l", $5);
              $$->callArguments = *$3;
              delete $3;
              ACCEPT($$);
            }
        | '[' expr ':' expr ']'
            {
              $$ = new Expression("R", $2, $4);
              ACCEPT($$);
            }
        | '[' expr ':' expr ':' expr ']'
            {
              $$ = new Expression("R", $2, $4);
              $$->children.push_back($6);
              ACCEPT($$);
            }
        | '[' list_comprehension_elements ']'
            {
              $$ = new Expression("i", $2);
              ACCEPT($$);
            }
        | '[' optional_commas ']'
            {
              $$ = constant(ScriptValue(ScriptValue::List()));
              ACCEPT($$);
            }
        | '[' vector_expr optional_commas ']'
            {
              $$ = $2;
            }
        | expr '*' expr  { $$ = new Expression("*", $1, $3); ACCEPT($$); }
        | expr '/' expr  { $$ = new Expression("/", $1, $3); ACCEPT($$); }
        | expr '%' expr  { $$ = new Expression("%", $1, $3); ACCEPT($$); }
        | expr '+' expr  { $$ = new Expression("+", $1, $3); ACCEPT($$); }
        | expr '-' expr  { $$ = new Expression("-", $1, $3); ACCEPT($$); }
        | expr '<' expr  { $$ = new Expression("<", $1, $3); ACCEPT($$); }
        | expr LE expr   { $$ = new Expression("<=", $1, $3); ACCEPT($$); }
        | expr EQ expr   { $$ = new Expression("==", $1, $3); ACCEPT($$); }
        | expr NE expr   { $$ = new Expression("!=", $1, $3); ACCEPT($$); }
        | expr GE expr   { $$ = new Expression(">=", $1, $3); ACCEPT($$); }
        | expr '>' expr  { $$ = new Expression(">", $1, $3); ACCEPT($$); }
        | expr AND expr  { $$ = new Expression("&&", $1, $3); ACCEPT($$); }
        | expr OR expr   { $$ = new Expression("||", $1, $3); ACCEPT($$); }
        | '+' expr %prec UNARY
            {
              $$ = $2;
            }
        | '-' expr %prec UNARY
            {
              $$ = new Expression("I", $2);
              ACCEPT($$);
            }
        | '!' expr %prec UNARY
            {
              $$ = new Expression("!", $2);
              ACCEPT($$);
            }
        | '(' expr ')'
            {
              $$ = $2;
            }
        | expr '?' expr ':' expr
            {
              $$ = new Expression("?:", $1, $3);
              $$->children.push_back($5);
              ACCEPT($$);
            }
        | expr '[' expr ']'
            {
              $$ = new Expression("[]", $1, $3);
              ACCEPT($$);
            }
        ;

list_comprehension_elements
        : TOK_LET '(' arguments_call ')' list_comprehension_elements
            {
              $$ = new Expression("c", $5);
              $$->callFuncName = "let";
              $$->callArguments = *$3;
              delete $3;
              ACCEPT($$);
            }
        | TOK_FOR '(' arguments_call ')' list_comprehension_elements_or_expr
            {
              /* One part per binding, the first binding outermost. */
              $$ = $5;
              for (auto it = $3->rbegin(); it != $3->rend(); ++it) {
                Expression *part = new Expression("c", $$);
                part->callFuncName = "for";
                part->callArguments.push_back(*it);
                $$ = part;
                if (!registerNode(part)) {
                  delete part;
                  delete $3;
                  YYABORT;
                }
              }
              delete $3;
            }
        | TOK_IF '(' expr ')' list_comprehension_elements_or_expr
            {
              $$ = new Expression("c", $3, $5);
              $$->callFuncName = "if";
              ACCEPT($$);
            }
        ;

list_comprehension_elements_or_expr
        : list_comprehension_elements
        | expr
        ;

optional_commas
        : %empty
        | ',' optional_commas
        ;

vector_expr
        : expr
            {
              $$ = new Expression("V", $1);
              ACCEPT($$);
            }
        | vector_expr ',' optional_commas expr
            {
              $$ = $1;
              $$->children.push_back($4);
              if (!registerAppended($$, $4)) {
                delete $$;
                YYABORT;
              }
            }
        ;

arguments_decl
        : %empty
            {
              $$ = new AssignmentList();
            }
        | argument_decl
            {
              $$ = new AssignmentList();
              $$->push_back(*$1);
              delete $1;
            }
        | arguments_decl ',' optional_commas argument_decl
            {
              $$ = $1;
              $$->push_back(*$4);
              delete $4;
            }
        ;

argument_decl
        : TOK_ID
            {
              $$ = new Assignment($1);
              std::free($1);
            }
        | TOK_ID '=' expr
            {
              $$ = new Assignment($1, std::shared_ptr<Expression>($3));
              std::free($1);
            }
        ;

arguments_call
        : %empty
            {
              $$ = new AssignmentList();
            }
        | argument_call
            {
              $$ = new AssignmentList();
              $$->push_back(*$1);
              delete $1;
            }
        | arguments_call ',' optional_commas argument_call
            {
              $$ = $1;
              $$->push_back(*$4);
              delete $4;
            }
        ;

argument_call
        : expr
            {
              $$ = new Assignment("", std::shared_ptr<Expression>($1));
            }
        | TOK_ID '=' expr
            {
              $$ = new Assignment($1, std::shared_ptr<Expression>($3));
              std::free($1);
            }
        ;

%%

void reportParseError(const char *message)
{
  printMessage(str(boost::format("Parser error in line %d: %s\n") % scannerLineNumber() % message));
}

FileModule *parse(const char *text, const char *folder, bool debug)
{
  closeIncludeFiles();
  scannerInputText = text;
  const std::string folderText = folder ? folder : "";
  parserSourceFolder = boost::filesystem::absolute(boost::filesystem::path(folderText)).generic_string();

  FileModule *module = new FileModule();
  module->path = folderText;
  fileModuleBeingParsed = module;
  const size_t stackSize = scopeStack.size();
  scopeStack.push_back(&module->scope);

  parserdebug = debug;
  const int result = parserparse();

  closeIncludeFiles();
  resetScanner();
  scopeStack.resize(stackSize);
  expressionDepths.clear();
  fileModuleBeingParsed = nullptr;

  if (result != 0) {
    delete module;
    return nullptr;
  }
  return module;
}
