// The drawing-call interface: only its destructor needs a home.
#include "DrawSink.h"

DrawSink::~DrawSink() = default;
