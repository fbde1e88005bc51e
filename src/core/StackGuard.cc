// The stack bounds of the current thread and the test against them.
#include "StackGuard.h"

#include <cstdint>
#include <pthread.h>
#include <sys/resource.h>

namespace {
constexpr size_t fallbackStackSize = 8u << 20;
constexpr size_t minimumReserve = 2u << 20;

struct StackBounds
{
  uintptr_t low = 0; // lowest usable address: the stack grows down towards it
  size_t size = 0;
  uintptr_t refuseBelow = 0;
};

size_t reserveFor(size_t size)
{
  // Measured on an 8 MiB stack: a nested user function call costs about 1.4 KiB of it
  // (3.7 KiB with the address sanitizer), a module instantiation a little more, and one
  // level of an expression about 180 bytes (900), so an expression as deep as the parser
  // allows needs up to 1.8 MiB. Three eighths of the stack, at least 2 MiB and at most
  // half of it, leave room for that and for 1000 nested calls of one call site.
  size_t reserve = size / 8 * 3;
  if (reserve < minimumReserve) reserve = minimumReserve;
  if (reserve > size / 2) reserve = size / 2;
  return reserve;
}

StackBounds measure()
{
  StackBounds bounds;
  const uintptr_t here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
  pthread_attr_t attr;
  if (pthread_getattr_np(pthread_self(), &attr) == 0) {
    void *address = nullptr;
    size_t size = 0;
    if (pthread_attr_getstack(&attr, &address, &size) == 0 && size > 0) {
      bounds.low = reinterpret_cast<uintptr_t>(address);
      bounds.size = size;
    }
    pthread_attr_destroy(&attr);
  }
  if (bounds.size == 0 || here < bounds.low || here >= bounds.low + bounds.size) {
    // Unknown bounds: assume the soft limit (or 8 MiB) below the first frame seen.
    size_t size = fallbackStackSize;
    struct rlimit limit;
    if (getrlimit(RLIMIT_STACK, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < size) {
      size = static_cast<size_t>(limit.rlim_cur);
    }
    bounds.size = size;
    bounds.low = here > size ? here - size : 0;
  }
  bounds.refuseBelow = bounds.low + reserveFor(bounds.size);
  return bounds;
}

const StackBounds &bounds()
{
  thread_local const StackBounds measured = measure();
  return measured;
}
} // namespace

bool StackGuard::exhausted() { return reinterpret_cast<uintptr_t>(__builtin_frame_address(0)) < bounds().refuseBelow; }

size_t StackGuard::stackSize() { return bounds().size; }

size_t StackGuard::reserve() { return reserveFor(bounds().size); }
