// The worker count of the threaded section.
#include "ParallelJobs.h"

#include "PlatformServices.h"

#include <algorithm>

namespace CGALUtils {

size_t workerCount(size_t n) { return std::max<size_t>(1, std::min(n, usableProcessorCount())); }

} // namespace CGALUtils
