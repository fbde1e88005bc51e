// The shared start-up of the programs that evaluate geometry.
#include "CoreStartup.h"

#include "BuiltinRegistry.h"

void startEvaluationCore()
{
  // Creates the registry on first use; it installs the core's group-node and builtin
  // lookups itself.
  BuiltinRegistry::instance()->registerAll();
}
