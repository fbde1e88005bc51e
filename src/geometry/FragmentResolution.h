// The fragment resolution: the values of $fn, $fs and $fa that decide into how many
// straight segments a circle, an arc or a rotation is cut. Read once from the call's
// context (readFragmentResolution in src/modules/ModuleArguments.h), kept by the nodes
// that need it, and handed as one value to fragmentCountForRadius (GeometryHelpers.h).
#pragma once

struct FragmentResolution
{
  // $fn: when positive, the segment count of every full circle (at least 3).
  double fn = 0;
  // Otherwise $fs, a segment length, and $fa, the angle in degrees a segment spans, each
  // give a count; the smaller one is taken, but never fewer than 5.
  double fs = 2;
  double fa = 12;
};

// The $fn, $fs and $fa fields of a node that cuts circles into segments, read and set as
// one value; the fields keep their names, which the node texts and the tests use.
struct ResolutionFields
{
  ResolutionFields(double fn, double fs, double fa) : fn(fn), fs(fs), fa(fa) {}
  FragmentResolution resolution() const { return {fn, fs, fa}; }
  void setResolution(const FragmentResolution &r)
  {
    fn = r.fn;
    fs = r.fs;
    fa = r.fa;
  }
  double fn, fs, fa;
};
