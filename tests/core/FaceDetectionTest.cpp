/*
 * Tests face cropping. It checks faceCropRectangle's pixel arithmetic, and FaceDetection, which
 * appends one crop to detectedFaces for each face it finds on every call. Test images come from
 * OpenCV matrices: the sample ID card, or its face photo pasted onto a plain grey canvas. They are
 * converted to BGRA bitmaps with a chosen scale.
 */
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "core/FaceCrop.h"
#include "core/FaceDetection.h"
#include "platform/av/sample/SampleDocument.h"
#include "platform/foundation/Console.h"

namespace kandorell {
namespace {

namespace gfx = platform::gfx;

// Copies total × 4 bytes after the conversion, so `bgr` must be continuous 8-bit with three
// channels.
std::shared_ptr<const gfx::Image> imageOf(const cv::Mat& bgr, double scale = 1) {
  cv::Mat bgra;
  cv::cvtColor(bgr, bgra, cv::COLOR_BGR2BGRA);
  std::vector<std::uint8_t> pixels(bgra.data, bgra.data + bgra.total() * 4);
  return gfx::Image::make(gfx::Bitmap::make(bgra.cols, bgra.rows, std::move(pixels)), scale);
}

// The face photo of the sample card, on a plain background at a chosen place and size.
cv::Mat withFaces(cv::Size canvas, const std::vector<cv::Rect>& places) {
  const cv::Mat& card =
      platform::av::sample::documentImage(platform::av::sample::DocumentKind::idFront);
  const cv::Mat photo = card(cv::Rect(37, 131, 190, 238));
  cv::Mat image(canvas, CV_8UC3, cv::Scalar(225, 225, 225));
  // Each place gets a resized copy of the same photo, stretched to that place's size.
  for (const cv::Rect& place : places)
    cv::resize(photo, image(place), place.size());
  return image;
}

TEST(FaceCrop, FollowsTheWorkedExamples) {
  // On 960×600 a face a quarter wide and a quarter high is 240×150 pixels. Its crop is four thirds
  // of 240 = 320 wide and twice 150 = 300 tall.
  EXPECT_EQ(faceCropRectangle(gfx::Rect(0.25, 0.375, 0.25, 0.25), 960, 600),
            gfx::Rect(200, 125, 320, 300));
  // Placed higher, the same face gets a crop whose top is 100 pixels above the image.
  EXPECT_EQ(faceCropRectangle(gfx::Rect(0.25, 0.75, 0.25, 0.25), 960, 600),
            gfx::Rect(200, -100, 320, 300));
  // The bitmap crop clips the second at the top edge.
  auto bitmap = gfx::Bitmap::make(960, 600, std::vector<std::uint8_t>(960 * 600 * 4, 255));
  // Clipping keeps the width of 320 and the 300 − 100 = 200 rows that lie inside.
  auto clipped = bitmap->cropped(gfx::Rect(200, -100, 320, 300));
  ASSERT_TRUE(clipped);
  EXPECT_EQ(clipped->width(), 320);
  EXPECT_EQ(clipped->height(), 200);
}

TEST(FaceDetection, AnAbsentDocumentChangesNothingAndPrintsNothing) {
  platform::foundation::ConsoleCapture console;
  FaceDetection detection;
  detection.faceDetection(nullptr);
  EXPECT_TRUE(detection.detectedFaces.empty());
  EXPECT_TRUE(console.lines().empty());
}

TEST(FaceDetection, AnImageWithoutFacesGivesNoCrop) {
  FaceDetection detection;
  detection.faceDetection(imageOf(cv::Mat(400, 600, CV_8UC3, cv::Scalar(200, 180, 160))));
  EXPECT_TRUE(detection.getDetectedFaces().empty());
}

TEST(FaceDetection, CropsTheCardFrontsFaceAndAccumulatesOverCalls) {
  const auto front =
      imageOf(platform::av::sample::documentImage(platform::av::sample::DocumentKind::idFront));
  FaceDetection detection;
  detection.faceDetection(front);
  ASSERT_EQ(detection.detectedFaces.size(), 1u);
  const auto crop = detection.detectedFaces.front();
  EXPECT_EQ(crop->scale(), 1);
  // Taller than wide: twice the face's height against four thirds of its width.
  EXPECT_GT(crop->size().height, crop->size().width);
  // A second call on the same image appends a crop of equal size rather than replacing the first.
  detection.faceDetection(front);
  ASSERT_EQ(detection.detectedFaces.size(), 2u);
  EXPECT_EQ(detection.getDetectedFaces(), detection.detectedFaces);
  EXPECT_EQ(detection.detectedFaces[1]->size(), crop->size());
}

TEST(FaceDetection, TwoFacesGiveTwoCropsLeftToRight) {
  const auto image =
      imageOf(withFaces({900, 500}, {cv::Rect(60, 120, 285, 357), cv::Rect(560, 170, 190, 238)}));
  FaceDetection detection;
  detection.faceDetection(image);
  ASSERT_EQ(detection.detectedFaces.size(), 2u);
  EXPECT_GT(detection.detectedFaces[0]->size().width, detection.detectedFaces[1]->size().width);
}

TEST(FaceDetection, AnImageOfScaleTwoIsMeasuredInPixels) {
  const cv::Mat card =
      platform::av::sample::documentImage(platform::av::sample::DocumentKind::idFront);
  FaceDetection once;
  once.faceDetection(imageOf(card, 1));
  FaceDetection twice;
  twice.faceDetection(imageOf(card, 2));
  ASSERT_EQ(once.detectedFaces.size(), 1u);
  ASSERT_EQ(twice.detectedFaces.size(), 1u);
  // A scale-2 image of the same pixels yields the same crop size at scale 1, so crops are measured
  // in pixels.
  EXPECT_EQ(twice.detectedFaces[0]->size(), once.detectedFaces[0]->size());
  EXPECT_EQ(twice.detectedFaces[0]->scale(), 1);
}

TEST(FaceDetection, AFaceNearTheTopGivesAClippedCrop) {
  const cv::Mat low = withFaces({700, 700}, {cv::Rect(250, 300, 190, 238)});
  // The same photo moved up until its top margin is off the image.
  cv::Mat high(700, 700, CV_8UC3, cv::Scalar(225, 225, 225));
  // Rows from 345 down move to the top, lifting everything by 345. The photo, placed at row 300,
  // loses its top 45 rows.
  low(cv::Rect(0, 345, 700, 355)).copyTo(high(cv::Rect(0, 0, 700, 355)));
  FaceDetection lowDetection, highDetection;
  lowDetection.faceDetection(imageOf(low));
  highDetection.faceDetection(imageOf(high));
  ASSERT_EQ(lowDetection.detectedFaces.size(), 1u);
  ASSERT_EQ(highDetection.detectedFaces.size(), 1u);
  EXPECT_LT(highDetection.detectedFaces[0]->size().height,
            lowDetection.detectedFaces[0]->size().height);
  EXPECT_EQ(highDetection.detectedFaces[0]->size().width,
            lowDetection.detectedFaces[0]->size().width);
}

}  // namespace
}  // namespace kandorell
