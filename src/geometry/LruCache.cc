// The entry cost and captured message text that the caches built on LruCache record.
#include "LruCache.h"

#include "Messages.h"

#include <limits>

int32_t cacheCost(size_t memorySize)
{
  const size_t largest = static_cast<size_t>(std::numeric_limits<int32_t>::max());
  return memorySize > largest ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(memorySize);
}

std::string capturedMessageText() { return messageCaptureStack.empty() ? std::string() : messageCaptureStack.back(); }
