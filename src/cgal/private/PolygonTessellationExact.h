// The exact forms of the polygon tessellation (see PolygonTessellation.h). Internal to
// the bridge: it includes CGAL.
#pragma once

#include "CGALExact.h"
#include "PolygonTessellation.h"

#include <vector>

namespace CGALUtils {

using ExactPoint2 = CGAL_Kernel3::Point_2;
using ExactPlane = CGAL_Kernel3::Plane_3;
// Point lists: a polygon's boundaries (outer first), or triangles of three points each.
using ExactPolygons = std::vector<std::vector<CGAL_Point_3>>;

PlaneProjection findGoodProjection(const ExactPlane &plane);
ExactPoint2 projectPoint(const CGAL_Point_3 &p, const PlaneProjection &projection);
// The point of the plane that projects to p, in out; false, after "ERROR: deproject
// failure", when the line through p does not meet the plane in one point.
bool deprojectPoint(const ExactPoint2 &p, const PlaneProjection &projection, const ExactPlane &plane,
                    CGAL_Point_3 &out);
// By the winding of a ray to +x.
bool isInsidePolygon(const ExactPoint2 &p, const std::vector<ExactPoint2> &polygon);
// As the double form in PolygonTessellation.h: true when every triangle was appended.
bool triangulatePolygonWithHoles(const ExactPolygons &polygon, ExactPolygons &triangles, const ExactPlane &plane);

} // namespace CGALUtils
