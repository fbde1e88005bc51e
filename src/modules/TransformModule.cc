// Instantiation and registration of the transform modules, and the matrix that each
// keyword makes of its arguments.
#include "TransformModule.h"

#include "BuiltinModules.h"
#include "BuiltinRegistry.h"
#include "Context.h"
#include "EvalContext.h"
#include "MathConstants.h"
#include "ModuleArguments.h"
#include "ModuleInstantiation.h"
#include "NodeFactory.h"
#include "ScriptValue.h"
#include "TransformNode.h"

#include <cmath>

namespace {
using MathConstants::pi;

double radians(double degrees) { return degrees * pi / 180; }

Eigen::Quaterniond axisRotation(double degrees, const Vec3 &axis)
{
  const double half = radians(degrees) / 2;
  const Vec3 imaginary = axis * std::sin(half);
  return Eigen::Quaterniond(std::cos(half), imaginary.x(), imaginary.y(), imaginary.z());
}

bool isZeroVector(const Vec3 &v) { return v.x() == 0 && v.y() == 0 && v.z() == 0; }

// Reads a vector of three numbers, or of two with the default z. A two-element vector
// counts as read whatever its elements hold: only the numbers among them are written.
bool readVector3(const ScriptValue &v, Vec3 &out, double defaultZ)
{
  const bool complete = v.getVec3(out.x(), out.y(), out.z(), defaultZ);
  return complete || (v.type() == ScriptValue::Kind::Vector && v.toVector().size() == 2);
}

Transform3 linearPart(const Eigen::Matrix3d &linear)
{
  Transform3 result = Transform3::Identity();
  result.linear() = linear;
  return result;
}
} // namespace

Transform3 scaleMatrix(const ScriptValue &v)
{
  Vec3 s(1, 1, 1);
  if (!v.getVec3(s.x(), s.y(), s.z(), 1.0)) {
    double factor;
    // A partial read of a vector keeps what it wrote.
    if (v.getDouble(factor)) s = Vec3(factor, factor, factor);
  }
  return linearPart(s.asDiagonal());
}

Transform3 rotateMatrix(const ScriptValue &a, const ScriptValue &v)
{
  if (a.type() == ScriptValue::Kind::Vector) {
    const ScriptValue::List &angles = a.toVector();
    // An element that is not a number repeats the previous axis's angle.
    double angle = 0;
    double perAxis[3] = {0, 0, 0};
    for (size_t i = 0; i < 3 && i < angles.size(); ++i) {
      angles[i].getDouble(angle);
      perAxis[i] = angle;
    }
    const Eigen::Quaterniond q = axisRotation(perAxis[2], Vec3::UnitZ()) * axisRotation(perAxis[1], Vec3::UnitY()) *
                                 axisRotation(perAxis[0], Vec3::UnitX());
    return linearPart(q.toRotationMatrix());
  }

  double angle = 0;
  a.getDouble(angle);
  Vec3 axis(0, 0, 1);
  const bool read = readVector3(v, axis, 0.0);
  if (read && !isZeroVector(axis)) axis.normalize();
  if (isZeroVector(axis)) return Transform3::Identity();
  const double theta = radians(angle);
  const double c = std::cos(theta);
  const double s = std::sin(theta);
  Eigen::Matrix3d cross;
  cross << 0, -axis.z(), axis.y(), axis.z(), 0, -axis.x(), -axis.y(), axis.x(), 0;
  return linearPart(c * Eigen::Matrix3d::Identity() + (1 - c) * axis * axis.transpose() + s * cross);
}

Transform3 mirrorMatrix(const ScriptValue &v)
{
  Vec3 normal(1, 0, 0);
  const bool read = readVector3(v, normal, 0.0);
  if (read && !isZeroVector(normal)) normal.normalize();
  if (isZeroVector(normal)) return Transform3::Identity();
  return linearPart(Eigen::Matrix3d::Identity() - 2 * normal * normal.transpose());
}

Transform3 translateMatrix(const ScriptValue &v)
{
  Vec3 t(0, 0, 0);
  v.getVec3(t.x(), t.y(), t.z(), 0.0);
  Transform3 result = Transform3::Identity();
  result.translation() = t;
  return result;
}

Transform3 multmatrixMatrix(const ScriptValue &m)
{
  Transform3 result = Transform3::Identity();
  if (m.type() != ScriptValue::Kind::Vector) return result;
  const ScriptValue::List &rows = m.toVector();
  for (size_t r = 0; r < 4 && r < rows.size(); ++r) {
    if (rows[r].type() != ScriptValue::Kind::Vector) continue;
    const ScriptValue::List &row = rows[r].toVector();
    for (size_t c = 0; c < 4 && c < row.size(); ++c) {
      double entry;
      if (row[c].getDouble(entry)) result.matrix()(r, c) = entry;
    }
  }
  return result;
}

TransformModule::~TransformModule() = default;

AbstractNode *TransformModule::instantiate(const Context *ctx, const ModuleInstantiation *inst,
                                           const EvalContext *evalctx) const
{
  auto *node = new TransformNode(inst);
  AssignmentList parameters;
  switch (type) {
  case TransformType::Rotate: parameters = parameterList({"a", "v"}); break;
  case TransformType::Multmatrix: parameters = parameterList({"m"}); break;
  default: parameters = parameterList({"v"}); break;
  }
  // Stays live while the children are made, so the call's own "$" arguments reach them.
  Context c(ctx);
  c.bind_parameters(parameters, evalctx);

  // Each keyword's transform multiplies the identity from the right, which is the
  // transform itself; assigned, since an affine product would drop a fourth row that
  // multmatrix may set.
  switch (type) {
  case TransformType::Scale: node->matrix = scaleMatrix(c.lookup_variable("v")); break;
  case TransformType::Rotate: node->matrix = rotateMatrix(c.lookup_variable("a"), c.lookup_variable("v")); break;
  case TransformType::Mirror: node->matrix = mirrorMatrix(c.lookup_variable("v")); break;
  case TransformType::Translate: node->matrix = translateMatrix(c.lookup_variable("v")); break;
  case TransformType::Multmatrix: node->matrix = multmatrixMatrix(c.lookup_variable("m")); break;
  }

  NodeFactory::instance().appendChildren(node, inst->instantiateBody(evalctx));
  return node;
}

void addBuiltinTransformModules()
{
  BuiltinRegistry::registerModule("scale", new TransformModule(TransformType::Scale));
  BuiltinRegistry::registerModule("rotate", new TransformModule(TransformType::Rotate));
  BuiltinRegistry::registerModule("mirror", new TransformModule(TransformType::Mirror));
  BuiltinRegistry::registerModule("translate", new TransformModule(TransformType::Translate));
  BuiltinRegistry::registerModule("multmatrix", new TransformModule(TransformType::Multmatrix));
}
