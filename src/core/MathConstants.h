// The mathematical constants of the whole program, each written once: the script's PI,
// the circles and arcs of the geometry, and every conversion between degrees and radians.
#pragma once

namespace MathConstants {

// The double nearest to π.
constexpr double pi = 3.141592653589793;

} // namespace MathConstants
