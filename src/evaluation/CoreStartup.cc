// The shared start-up of the programs that evaluate geometry.
#include "CoreStartup.h"

#include "BuiltinRegistry.h"
#include "ImportNode.h"
#include "OffImport.h"

void startEvaluationCore()
{
  // Creates the registry on first use; it installs the core's group-node and builtin
  // lookups itself.
  BuiltinRegistry::instance()->registerAll();
  // The import node reads OFF files through CGAL, which its own library cannot link.
  setOffImportFunction(&importOffFile);
}
