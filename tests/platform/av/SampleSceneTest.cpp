/*
 * Checks a synthetic document scene. The reported corners lie where the card's straight sides
 * meet, while the drawn corners are rounded. A kind renders identically whatever was rendered
 * before it. Random shadows and glare reach the document for some seeds but never touch its
 * checked areas. Brightness is read one rounded pixel at a time, so each check samples points a
 * few pixels clear of an edge.
 */
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "platform/av/sample/SampleDocument.h"
#include "platform/av/sample/SampleLight.h"
#include "platform/av/sample/SampleScene.h"

namespace platform::av::sample {
namespace {

// Reads the pixel nearest to p and weights its B, G and R channels with the BT.601 luma factors.
double brightnessAt(const cv::Mat& bgra, cv::Point2f p) {
  const cv::Vec4b c = bgra.at<cv::Vec4b>(cvRound(p.y), cvRound(p.x));
  return 0.114 * c[0] + 0.587 * c[1] + 0.299 * c[2];
}

// A light card on dark walnut: the truth is where the straight sides, extended, meet; the
// corners themselves are rounded off, showing the table.
TEST(SampleScene, TheTruthIsTheStraightSidesAndTheCornersAreRounded) {
  const SampleScene scene(1080, 1920, 2);
  cv::Mat frame;
  const auto truth = scene.render(DocumentKind::idBack, 0, frame);
  ASSERT_TRUE(truth);
  const Corners& c = *truth;
  for (std::size_t k = 0; k < 4; ++k) {
    // The corners are taken in order, so (k+1)%4 and (k+3)%4 are the two neighbours of corner k;
    // for k = 0 these are corners 1 and 3.
    const cv::Point2f next = c[(k + 1) % 4], previous = c[(k + 3) % 4];
    const cv::Point2f along = (next - c[k]) / cv::norm(next - c[k]);
    const cv::Point2f across = (previous - c[k]) / cv::norm(previous - c[k]);
    const cv::Point2f middle = (c[k] + next) * 0.5f;
    // The radius scales with the side length by 3.18/85.6, so an 856-pixel side gives about 31.8
    // pixels.
    const float radius = static_cast<float>(cv::norm(next - c[k])) * 3.18f / 85.6f;
    // Stepping along across moves into the card, so 5 pixels in from the side must be light and 6
    // pixels out must be the dark table.
    EXPECT_GT(brightnessAt(frame, middle + across * 5), 150) << "side " << k;
    EXPECT_LT(brightnessAt(frame, middle - across * 6), 110) << "side " << k;
    // A short step along the corner's diagonal lands in the rounded-off part and shows the table.
    // A full radius along it lands on the card.
    EXPECT_LT(brightnessAt(frame, c[k] + (along + across) * (radius * 0.12f)), 110)
        << "corner " << k;
    EXPECT_GT(brightnessAt(frame, c[k] + (along + across) * radius), 150) << "corner " << k;
  }
}

// Each kind of document is lit once and kept; showing another in between changes nothing.
TEST(SampleScene, AKindLooksTheSameWhateverWasShownBefore) {
  const SampleScene scene(720, 1280, 15);
  cv::Mat first, between, again, fresh;
  scene.render(DocumentKind::idFront, 3, first);
  scene.render(DocumentKind::idBack, 3, between);
  scene.render(DocumentKind::idFront, 3, again);
  // A scene built afresh with the same arguments must match too, so no state is carried between
  // scenes.
  SampleScene(720, 1280, 15).render(DocumentKind::idFront, 3, fresh);
  // NORM_INF gives the largest difference between any two elements, so 0 means the images are
  // identical pixel for pixel.
  EXPECT_EQ(cv::norm(first, again, cv::NORM_INF), 0);
  EXPECT_EQ(cv::norm(first, fresh, cv::NORM_INF), 0);
  EXPECT_GT(cv::norm(first, between, cv::NORM_INF), 0);
}

// Shadows and glare fall on the document in some views, never on its face photo or barcode.
TEST(SampleLight, ShadowAndGlareKeepOffTheCheckedAreas) {
  // A fixed homography with a small perspective term maps document pixels into the frame. Gain is
  // read at the mapped frame point and glare at the document point.
  const cv::Matx33d toFrame(0.9, 0.05, 120, -0.04, 0.92, 600, 0, 0.00002, 1);
  for (const DocumentKind kind :
       {DocumentKind::idFront, DocumentKind::idBack, DocumentKind::passport}) {
    const cv::Size size = documentImage(kind).size();
    const auto& checked = checkedAreas(kind);
    ASSERT_FALSE(checked.empty());
    int shaded = 0, shining = 0;
    // Forty seeded lights per kind are tried. At least four must cast a visible shadow and at
    // least four visible glare, while no seed may dim or brighten a checked area.
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
      cv::RNG rng(seed);
      SampleLight light;
      light.castOn(rng, size, toFrame, checked);
      float darkest = 1, brightest = 0;
      for (int y = 0; y < size.height; y += 4) {
        for (int x = 0; x < size.width; x += 4) {
          const cv::Point2f at(static_cast<float>(x), static_cast<float>(y));
          // The point is mapped in homogeneous form and then divided by the third component.
          const cv::Vec3d p = toFrame * cv::Vec3d(x, y, 1);
          const float gain = light.gain(
              cv::Point2f(static_cast<float>(p[0] / p[2]), static_cast<float>(p[1] / p[2])));
          const float glare = light.glare(at);
          darkest = std::min(darkest, gain);
          brightest = std::max(brightest, glare);
          const bool inChecked =
              std::any_of(checked.begin(), checked.end(), [&](const cv::Rect& r) {
                return r.contains({x, y});
              });
          if (inChecked) {
            ASSERT_GT(gain, 0.99f) << "seed " << seed << " at " << at;
            ASSERT_LT(glare, 1.0f) << "seed " << seed << " at " << at;
          }
        }
      }
      // A seed counts as shaded if its gain falls below 0.9 anywhere, and as shining if its glare
      // goes above 20 anywhere.
      shaded += darkest < 0.9f;
      shining += brightest > 20;
    }
    EXPECT_GE(shaded, 4) << static_cast<int>(kind);
    EXPECT_GE(shining, 4) << static_cast<int>(kind);
  }
}

}  // namespace
}  // namespace platform::av::sample
