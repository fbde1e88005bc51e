// Camera, projection and image size from the command line, with their errors.
#include "CameraOptions.h"

#include "CommandLineArgs.h"
#include "CommandLineOptions.h"
#include "OffscreenContext.h"

#include <gtest/gtest.h>

namespace po = boost::program_options;

namespace {
// Takes words through the same two steps for every test: parseCommandLineOptions() reads them,
// then parseCameraOptions() makes the Camera. The program's name goes in front because argv[0] is
// not an option. Bad input shows in two ways, and the tests depend on which: a wrong count or
// projection prints a message and exits with code 1, so it needs a death test, while a value that
// can't be converted or is out of range throws OptionValueError, which can be caught.
Camera cameraFrom(std::vector<std::string> words)
{
  words.insert(words.begin(), "brelvane_cli");
  CommandLineArgs args(words);
  return parseCameraOptions(parseCommandLineOptions(args.argc(), args.argv()));
}

// Compared with Eq against all that the child process writes to stderr, so the blank lines count
// and no second message may follow.
const char *const cameraCountMessage =
    "Camera setup requires either 7 numbers for Gimbal Camera\n\nor 6 numbers for Vector Camera\n\n";

TEST(CameraOptions, NoOptions)
{
  const Camera camera = cameraFrom({"a.brvl"});
  EXPECT_EQ(camera.type, Camera::CameraType::NONE);
  EXPECT_EQ(camera.projection, Camera::Projection::PERSPECTIVE);
  EXPECT_FALSE(camera.viewall);
  EXPECT_EQ(camera.pixelWidth, 512);
  EXPECT_EQ(camera.pixelHeight, 512);
}

TEST(CameraOptions, GimbalCameraInTheCamerasConvention)
{
  // Seven values select the gimbal camera. The translation is negated, and the angles 0, 10, 30
  // are stored as 90 - 0, 360 - 10 and 360 - 30. The last value sets both distance and height.
  const Camera camera = cameraFrom({"--camera=1,-2,3,0,10,30,100"});
  EXPECT_EQ(camera.type, Camera::CameraType::GIMBAL);
  EXPECT_EQ(camera.gimbalTranslation, Eigen::Vector3d(-1, 2, -3));
  EXPECT_EQ(camera.gimbalRotation, Eigen::Vector3d(90, 350, 330));
  EXPECT_EQ(camera.distance, 100);
  EXPECT_EQ(camera.height, 100);
}

TEST(CameraOptions, VectorCamera)
{
  // Six values select the vector camera, eye first and then center. They also cover the accepted
  // spellings: a leading plus, either case of exponent, and a point with no digit before or after
  // it.
  const Camera camera = cameraFrom({"--camera=1.5,+2,-3e1,.5,5.,6E-1"});
  EXPECT_EQ(camera.type, Camera::CameraType::VECTOR);
  EXPECT_EQ(camera.eye, Eigen::Vector3d(1.5, 2, -30));
  EXPECT_EQ(camera.center, Eigen::Vector3d(0.5, 5, 0.6));
}

TEST(CameraOptions, ViewAllProjectionAndImageSize)
{
  const Camera camera = cameraFrom({"--viewall", "--imgsize=800,+600", "--projection=o"});
  EXPECT_TRUE(camera.viewall);
  EXPECT_EQ(camera.pixelWidth, 800);
  EXPECT_EQ(camera.pixelHeight, 600);

  const std::pair<const char *, Camera::Projection> rows[] = {
      {"o", Camera::Projection::ORTHOGONAL},
      {"ortho", Camera::Projection::ORTHOGONAL},
      {"orthogonal", Camera::Projection::ORTHOGONAL},
      {"p", Camera::Projection::PERSPECTIVE},
      {"perspective", Camera::Projection::PERSPECTIVE},
  };
  for (const auto &row : rows) {
    EXPECT_EQ(cameraFrom({std::string("--projection=") + row.first}).projection, row.second) << row.first;
  }
}

TEST(CameraOptionsDeathTest, WrongNumberOfCameraValues)
{
  // The count is tested before any value is converted.
  for (const char *value : {"1,2,3", "1,2,3,4,5,6,7,8", "", "a,b,c", "1,2,3,4,5"}) {
    // The value is a word of its own here, which lets the empty string be passed too. EXPECT_EXIT
    // runs the call in a child process, so the loop survives each exit.
    EXPECT_EXIT(cameraFrom({"--camera", value}), ::testing::ExitedWithCode(1), ::testing::Eq(cameraCountMessage))
        << value;
  }
}

TEST(CameraOptionsDeathTest, UnknownProjection)
{
  // Names match whole and by case: "ortho" is accepted above, but "persp" is no short form of
  // "perspective".
  for (const char *value : {"O", "orthographic", "", "persp", "P"}) {
    EXPECT_EXIT(cameraFrom({"--projection", value}), ::testing::ExitedWithCode(1),
                ::testing::Eq("projection needs to be 'o' or 'p' for ortho or perspective\n\n"))
        << value;
  }
}

TEST(CameraOptionsDeathTest, WrongNumberOfImageSizeValues)
{
  // Only commas separate the values, so "800x600" is one piece.
  for (const char *value : {"1", "1,2,3", "", "800x600"}) {
    EXPECT_EXIT(cameraFrom({"--imgsize", value}), ::testing::ExitedWithCode(1),
                ::testing::Eq("Need 2 numbers for imgsize\n\n"))
        << value;
  }
}

TEST(CameraOptionsDeathTest, CameraErrorsComeInOrder)
{
  // All three options are wrong, but the first error ends the process, so just the camera's
  // message appears. Without the camera option the projection's is next.
  EXPECT_EXIT(cameraFrom({"--imgsize=1", "--projection=q", "--camera=1"}), ::testing::ExitedWithCode(1),
              ::testing::Eq(cameraCountMessage));
  EXPECT_EXIT(cameraFrom({"--imgsize=1", "--projection=q"}), ::testing::ExitedWithCode(1),
              ::testing::Eq("projection needs to be 'o' or 'p' for ortho or perspective\n\n"));
}

TEST(CameraOptionsDeathTest, MoreCameraErrorsInOrder)
{
  // Pieces are counted before they are converted; the camera comes before the
  // projection, the projection before the image size.
  EXPECT_EXIT(cameraFrom({"--imgsize=a"}), ::testing::ExitedWithCode(1),
              ::testing::Eq("Need 2 numbers for imgsize\n\n"));
  EXPECT_EXIT(cameraFrom({"--camera=x,2,3,4,5", "--projection=q"}), ::testing::ExitedWithCode(1),
              ::testing::Eq(cameraCountMessage));
  EXPECT_EXIT(cameraFrom({"--projection=q", "--imgsize=0,1"}), ::testing::ExitedWithCode(1),
              ::testing::Eq("projection needs to be 'o' or 'p' for ortho or perspective\n\n"));
  // Six pieces pass the count, so "x" reaches the conversion and throws. Were the projection
  // looked at first, the process would exit instead.
  EXPECT_THROW(cameraFrom({"--camera=x,2,3,4,5,6", "--projection=q"}), OptionValueError);
}

// An image needs a pixel each way and must fit the largest renderbuffer.
TEST(CameraOptions, ImageSizesOutsideWhatOpenGLAllows)
{
  // The limit depends on the machine, so it is asked for at run time and the texts are built from
  // it. Without a positive limit the rows would mean nothing, hence the ASSERT.
  const int largest = largestOffscreenImageSize();
  ASSERT_GT(largest, 0) << "no OpenGL context could be made";
  const std::string tooLarge = std::to_string(largest + 1);
  const std::string tooLargeText =
      "is larger than " + std::to_string(largest) + ", the largest image OpenGL allows here.";
  // Range is tested after conversion: -2147483648 is the smallest 32-bit int, so it is still an
  // integer and is refused for being below 1. One less fails earlier, as "not an integer".
  const std::pair<std::string, std::string> rows[] = {
      {"0,5", "The imgsize value '0' is not at least 1."},
      {"5,-1", "The imgsize value '-1' is not at least 1."},
      {"-2147483648,5", "The imgsize value '-2147483648' is not at least 1."},
      {tooLarge + ",5", "The imgsize value '" + tooLarge + "' " + tooLargeText},
      {"5,2147483647", "The imgsize value '2147483647' " + tooLargeText},
  };
  for (const auto &row : rows) {
    try {
      cameraFrom({"--imgsize=" + row.first});
      ADD_FAILURE() << row.first << " was taken as a size";
    }
    catch (const OptionValueError &error) {
      EXPECT_EQ(error.what(), row.second) << row.first;
    }
  }
  // Both ends of the range are allowed: 1 and the limit itself.
  const Camera camera = cameraFrom({"--imgsize=1," + std::to_string(largest)});
  EXPECT_EQ(camera.pixelWidth, 1);
  EXPECT_EQ(camera.pixelHeight, largest);
}

TEST(CameraOptions, CameraValuesThatAreNotNumbers)
{
  // The second column is the piece the message must quote, spaces included. A trailing comma adds
  // an empty seventh piece, so the count is right for a gimbal camera and the conversion fails on
  // "". Infinity, NaN and the overflowing 1e999 are refused as well.
  const std::pair<const char *, const char *> rows[] = {
      {"1,2,3,4,5,x", "x"},     {"1,2,3,4,5,6,", ""},     {" 1,2,3,4,5,6", " 1"},       {"0x1,2,3,4,5,6", "0x1"},
      {"inf,2,3,4,5,6", "inf"}, {"nan,2,3,4,5,6", "nan"}, {"1e999,2,3,4,5,6", "1e999"}, {"1,2,3,4,5,6 ", "6 "},
      {"+-1,2,3,4,5,6", "+-1"}, {"1,2,3,4,5,.", "."},     {"1,2,3,4,5,6,7e", "7e"},
  };
  for (const auto &row : rows) {
    try {
      cameraFrom({std::string("--camera=") + row.first});
      // Reached only when nothing was thrown; it records the failure and lets the remaining rows
      // run.
      ADD_FAILURE() << row.first << " was taken as numbers";
    }
    catch (const OptionValueError &error) {
      EXPECT_EQ(error.what(), std::string("The camera value '") + row.second + "' is not a number.") << row.first;
    }
  }
}

TEST(CameraOptions, ImageSizeValuesThatAreNotIntegers)
{
  // Stricter than the camera's numbers: "1e3" is refused although it is a whole number. 2147483648
  // and -2147483649 lie one step outside a 32-bit int on either side.
  const std::pair<const char *, const char *> rows[] = {
      {"1.5,2", "1.5"},
      {"a,2", "a"},
      {"2147483648,1", "2147483648"},
      {"1,-2147483649", "-2147483649"},
      {",1", ""},
      {"+,1", "+"},
      {" 1,2", " 1"},
      {"1,2 ", "2 "},
      {"1e3,2", "1e3"},
      {"0x10,2", "0x10"},
  };
  for (const auto &row : rows) {
    try {
      cameraFrom({std::string("--imgsize=") + row.first});
      ADD_FAILURE() << row.first << " was taken as numbers";
    }
    catch (const OptionValueError &error) {
      EXPECT_EQ(error.what(), std::string("The imgsize value '") + row.second + "' is not an integer.") << row.first;
    }
  }
}
} // namespace
