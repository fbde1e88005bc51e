// The camera of PNG output, built from the camera-related options.
#pragma once

#include "Camera.h"

#include <boost/program_options.hpp>
#include <stdexcept>

// A camera or image-size value that is not a number; reported like an option error.
class OptionValueError : public std::runtime_error
{
public:
  using std::runtime_error::runtime_error;
};

// Reads "camera", "viewall", "projection" and "imgsize". A wrong number of values or an
// unknown projection ends the process with exit code 1; a value that is not a number
// throws OptionValueError.
Camera parseCameraOptions(const boost::program_options::variables_map &options);
