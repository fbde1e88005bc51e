// Camera, projection and image size from the command line.
#include "CameraOptions.h"

#include "Messages.h"
#include "OffscreenContext.h"
#include "RenderOptions.h"

#include <boost/algorithm/string/split.hpp>
#include <boost/format.hpp>
#include <charconv>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

namespace {
// Every "," separates; empty pieces count.
std::vector<std::string> splitAtCommas(const std::string &text)
{
  std::vector<std::string> pieces;
  boost::split(pieces, text, [](char c) { return c == ','; });
  return pieces;
}

// The digits after an optional sign, converted without regard to the locale; false when
// they do not fit the type.
template <typename T> bool convertWhole(const std::string &piece, T &value)
{
  const char *begin = piece.data();
  const char *end = begin + piece.size();
  if (begin != end && *begin == '+') ++begin;
  const auto result = std::from_chars(begin, end, value);
  return result.ec == std::errc() && result.ptr == end;
}

// The whole piece must be a decimal number: no blanks, no hexadecimal, no inf or nan, and
// within the range of a double.
double cameraNumber(const std::string &piece)
{
  static const std::regex number(R"([+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?)");
  double value = 0;
  if (!std::regex_match(piece, number) || !convertWhole(piece, value)) {
    throw OptionValueError(str(boost::format("The camera value '%s' is not a number.") % piece));
  }
  return value;
}

// An optional sign and decimal digits only, within the range of an int.
int imageSizeNumber(const std::string &piece)
{
  static const std::regex integer(R"([+-]?[0-9]+)");
  int value = 0;
  if (!std::regex_match(piece, integer) || !convertWhole(piece, value)) {
    throw OptionValueError(str(boost::format("The imgsize value '%s' is not an integer.") % piece));
  }
  return value;
}
// An image needs at least one pixel each way, and no more than an OpenGL renderbuffer
// can hold. The upper bound is asked of OpenGL once, only when a size is given; without
// a context only the lower one is checked here (the view then reports the failure).
void checkImageSize(const std::string &piece, int value)
{
  if (value < 1) throw OptionValueError(str(boost::format("The imgsize value '%s' is not at least 1.") % piece));
  static const int largest = largestOffscreenImageSize();
  if (largest > 0 && value > largest) {
    throw OptionValueError(
        str(boost::format("The imgsize value '%s' is larger than %d, the largest image OpenGL allows here.") % piece %
            largest));
  }
}
} // namespace

Camera parseCameraOptions(const boost::program_options::variables_map &options)
{
  Camera camera(Camera::CameraType::NONE);

  if (options.count("camera")) {
    const std::vector<std::string> pieces = splitAtCommas(options["camera"].as<std::string>());
    if (pieces.size() != 6 && pieces.size() != 7) {
      printMessage("Camera setup requires either 7 numbers for Gimbal Camera\n");
      printMessage("or 6 numbers for Vector Camera\n");
      std::exit(1);
    }
    std::vector<double> numbers;
    for (const std::string &piece : pieces) numbers.push_back(cameraNumber(piece));
    camera.setFromNumbers(numbers);
    if (camera.type == Camera::CameraType::GIMBAL) camera.fromCommandLineGimbal();
  }

  if (options.count("viewall")) camera.viewall = true;

  if (options.count("projection")) {
    const std::string projection = options["projection"].as<std::string>();
    if (projection == "o" || projection == "ortho" || projection == "orthogonal") {
      camera.projection = Camera::Projection::ORTHOGONAL;
    }
    else if (projection == "p" || projection == "perspective") {
      camera.projection = Camera::Projection::PERSPECTIVE;
    }
    else {
      printMessage("projection needs to be 'o' or 'p' for ortho or perspective\n");
      std::exit(1);
    }
  }

  int width = RenderOptions::instance()->imageWidth;
  int height = RenderOptions::instance()->imageHeight;
  if (options.count("imgsize")) {
    const std::vector<std::string> pieces = splitAtCommas(options["imgsize"].as<std::string>());
    if (pieces.size() != 2) {
      printMessage("Need 2 numbers for imgsize\n");
      std::exit(1);
    }
    width = imageSizeNumber(pieces[0]);
    height = imageSizeNumber(pieces[1]);
    checkImageSize(pieces[0], width);
    checkImageSize(pieces[1], height);
  }
  camera.pixelWidth = width;
  camera.pixelHeight = height;
  return camera;
}
