// The renderer of PNG output, chosen on the command line.
#pragma once

enum class RendererType { CGAL = 0, OPENCSG = 1, THROWNTOGETHER = 2 };
