// The geometry base: only its destructor needs a home.
#include "Geometry.h"

Geometry::~Geometry() = default;
