// Scripts can nest calls deeper than the native stack holds (mutual recursion through
// many call sites, modules instantiating modules), and every nested call costs several
// native frames. Function calls and module instantiations ask here before they nest
// further and are refused while too little of the thread's stack is left.
#pragma once

#include <cstddef>

class StackGuard
{
public:
  // True when the calling frame lies within the reserve at the far end of the stack.
  static bool exhausted();

  // Bytes of stack the current thread has, and those kept free below the deepest call
  // that is allowed: enough for everything that runs without asking the guard (an
  // expression nested as deep as the parser allows, builtins, messages).
  static size_t stackSize();
  static size_t reserve();
};
