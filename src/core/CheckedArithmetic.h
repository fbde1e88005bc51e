// Counts and sizes computed from script values (fragment counts, rings, facets) in
// arithmetic that cannot wrap: a result that does not fit throws std::length_error,
// which the program ends with its out-of-memory message, as it would a failed allocation.
#pragma once

#include <cstddef>
#include <stdexcept>

namespace Checked {

inline size_t add(size_t a, size_t b)
{
  size_t result;
  if (__builtin_add_overflow(a, b, &result)) throw std::length_error("count out of range");
  return result;
}

inline size_t multiply(size_t a, size_t b)
{
  size_t result;
  if (__builtin_mul_overflow(a, b, &result)) throw std::length_error("count out of range");
  return result;
}

// Throws unless count objects of the given size can be held at all.
inline void requireBytes(size_t count, size_t size)
{
  if (multiply(count, size) > static_cast<size_t>(PTRDIFF_MAX)) throw std::length_error("size out of range");
}

} // namespace Checked
