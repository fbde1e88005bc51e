// What a mesh that is no sound closed mesh can enter a Boolean as. The Nef conversion
// assumes a surface that does not cross itself: fed one that does (two overlapping
// boxes in one file, sheets that cross), CGAL's Nef construction and union build a
// wrong solid, crash or never end. Internal to the bridge: it includes CGAL.
#pragma once

#include "ExactMesh.h"

#include <memory>
#include <vector>

namespace CGALUtils {

struct OperandShells
{
  enum class Form {
    AsItIs, // no surface of it crosses another: the Nef conversion can take it
    Shells, // closed shells that overlap, or a closed surface with faces turned the
            // wrong way round: the operand is the union of the shells
    Refused // a surface that crosses itself and is no set of closed shells
  } form = Form::AsItIs;
  std::vector<std::shared_ptr<const ExactMesh>> shells; // outward, for Shells
};

// Prints nothing: it runs on the Booleans' workers.
OperandShells operandShells(const PolySet &ps);

} // namespace CGALUtils
