#include <gtest/gtest.h>

#include <cmath>

#include "platform/vision/BoxShrink.h"

namespace platform::vision {
namespace {

TEST(BoxShrink, EachPixelIsItsBoxsRoundedMeanAndPartBoxesAreLeftOut) {
  // 7 × 5 pixels: blue counts up, green is the row, red the column; alpha varies and is dropped.
  cv::Mat bgra(5, 7, CV_8UC4);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 7; ++x)
      bgra.at<cv::Vec4b>(y, x) =
          cv::Vec4b(static_cast<std::uint8_t>(y * 7 + x), static_cast<std::uint8_t>(y * 10),
                    static_cast<std::uint8_t>(x * 30), 255 - y);
  }
  BoxShrink shrink;
  cv::Mat bgr;
  shrink.shrink(bgra, 2, bgr);
  ASSERT_EQ(bgr.type(), CV_8UC3);
  ASSERT_EQ(bgr.size(), cv::Size(3, 2));
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      const double blue = (2 * y * 7 + 2 * x) + 4;  // mean of the four, counted from the first
      EXPECT_EQ(bgr.at<cv::Vec3b>(y, x), cv::Vec3b(static_cast<std::uint8_t>(std::lround(blue)),
                                                   static_cast<std::uint8_t>(y * 20 + 5),
                                                   static_cast<std::uint8_t>(x * 60 + 15)))
          << x << ", " << y;
    }
  }
  shrink.shrink(bgra, 1, bgr);
  ASSERT_EQ(bgr.size(), bgra.size());
  EXPECT_EQ(bgr.at<cv::Vec3b>(4, 6), cv::Vec3b(34, 40, 180));
}

}  // namespace
}  // namespace platform::vision
