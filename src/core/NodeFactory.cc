// The installed node factory.
#include "NodeFactory.h"

#include <cstdio>
#include <cstdlib>

namespace {
// One process-wide pointer, borrowed and not owned: a factory has to be installed before
// instance() is first called and must outlive every use.
const NodeFactory *installedFactory = nullptr;
}

NodeFactory::~NodeFactory() = default;

void NodeFactory::install(const NodeFactory *factory) { installedFactory = factory; }

const NodeFactory &NodeFactory::instance()
{
  if (!installedFactory) {
    std::fputs("Internal error: no node factory installed before instantiation\n", stderr);
    std::abort();
  }
  return *installedFactory;
}
