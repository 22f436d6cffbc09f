/*
 * Tests that DetectFaceCaptureQualityRequest finds the one face on the sample ID card front, with
 * a capture quality in (0, 1]. It must find none on the card back, on a 1 × 1 image or on a flat
 * 30 × 2000 strip. ASSERT_FALSE on performOn means the request ran without error.
 */
#include <gtest/gtest.h>

#include "platform/av/sample/SampleDocument.h"
#include "platform/vision/DetectFaceCaptureQualityRequest.h"
#include "platform/vision/RectangleObservation.h"
#include "tests/platform/vision/VisionTestSupport.h"

namespace platform::vision {
namespace {

TEST(DetectFaceCaptureQuality, FindsThePhotoOnTheCardFront) {
  const cv::Mat& card = av::sample::documentImage(av::sample::DocumentKind::idFront);
  auto request = std::make_shared<DetectFaceCaptureQualityRequest>();
  ASSERT_FALSE(performOn(pixelBufferOf(card), request));
  ASSERT_EQ(request->results()->size(), 1u);
  // The single result must be a FaceObservation, not a RectangleObservation.
  const auto* face = request->results()->front()->as<FaceObservation>();
  ASSERT_TRUE(face);
  // The photo sits at x 36…228, y 130…370 (top-left origin) of the 856 × 540 card.
  const gfx::Rect box = face->boundingBox();
  EXPECT_GT(box.minX() * card.cols, 36);
  EXPECT_LT(box.maxX() * card.cols, 228);
  EXPECT_GT((1 - box.maxY()) * card.rows, 130);
  EXPECT_LT((1 - box.minY()) * card.rows, 370);
  ASSERT_TRUE(face->faceCaptureQuality());
  EXPECT_GT(*face->faceCaptureQuality(), 0.0f);
  EXPECT_LE(*face->faceCaptureQuality(), 1.0f);
  EXPECT_FALSE(request->results()->front()->as<RectangleObservation>());
}

TEST(DetectFaceCaptureQuality, FindsNoFaceOnTheBackOrOnTinyImages) {
  for (const cv::Mat& image : {av::sample::documentImage(av::sample::DocumentKind::idBack),
                               cv::Mat(1, 1, CV_8UC3, cv::Scalar::all(0)),
                               cv::Mat(30, 2000, CV_8UC3, cv::Scalar::all(90))}) {
    auto request = std::make_shared<DetectFaceCaptureQualityRequest>();
    ASSERT_FALSE(performOn(pixelBufferOf(image), request));
    // Results must be present and empty, not null.
    EXPECT_TRUE(request->results()->empty());
  }
}

}  // namespace
}  // namespace platform::vision
