/*
 * Runs text recognition on a sample card front and on blank images. It checks the keywords read,
 * their reading order, the fast level, and the error for languages whose model is absent. Each
 * test builds a request, performs it through performOn, then reads the request's results. A failed
 * perform leaves results null, while a successful one that finds no text leaves it empty.
 */
#include <gtest/gtest.h>

#include "platform/av/sample/SampleDocument.h"
#include "platform/vision/RecognizeTextRequest.h"
#include "tests/platform/vision/VisionTestSupport.h"

namespace platform::vision {
namespace {

// Collects the best candidate string of each text observation in result order, skipping other
// observation kinds and observations with no candidate. It dereferences results, so call it only
// after a perform without error.
std::vector<std::string> linesOf(const RecognizeTextRequest& request) {
  std::vector<std::string> lines;
  for (const auto& observation : *request.results()) {
    const auto* text = observation->as<RecognizedTextObservation>();
    if (!text)
      continue;
    const auto top = text->topCandidates(1);
    if (!top.empty())
      lines.push_back(top.front().string);
  }
  return lines;
}

TEST(RecognizeText, ReadsTheCardFrontsKeywordsInReadingOrder) {
  const auto card = pixelBufferOf(av::sample::documentImage(av::sample::DocumentKind::idFront));
  auto request = std::make_shared<RecognizeTextRequest>();
  ASSERT_EQ(request->recognitionLevel, RequestTextRecognitionLevel::accurate);
  ASSERT_FALSE(performOn(card, request));
  const auto lines = linesOf(*request);
  std::string all;
  for (const auto& line : lines)
    all += line + "\n";
  for (const char* keyword : {"DRIVER LICENSE", "Name", "DOB", "D1234567"}) {
    EXPECT_NE(all.find(keyword), std::string::npos) << keyword << " in\n" << all;
  }
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.front().find("DRIVER"), std::string::npos) << all;
  // Both finds succeed by the keyword checks above, so neither side is npos and this compares
  // their order in the joined lines.
  EXPECT_LT(all.find("Name"), all.find("DOB"));
  const auto* first = request->results()->front()->as<RecognizedTextObservation>();
  EXPECT_GT(first->boundingBox().minY(), 0.7);  // the header, near the top: origin lower left
  EXPECT_TRUE(first->topCandidates(0).empty());
}

TEST(RecognizeText, FastLevelAndBlankImages) {
  auto blank = pixelBufferOf(cv::Mat(200, 300, CV_8UC3, cv::Scalar::all(255)));
  auto request = std::make_shared<RecognizeTextRequest>();
  request->recognitionLevel = RequestTextRecognitionLevel::fast;
  ASSERT_FALSE(performOn(blank, request));
  EXPECT_TRUE(request->results()->empty());
  auto tiny = pixelBufferOf(cv::Mat(1, 1, CV_8UC3, cv::Scalar::all(0)));
  // The same request is reused; this second perform replaces its results.
  ASSERT_FALSE(performOn(tiny, request));
  EXPECT_TRUE(request->results()->empty());
}

TEST(RecognizeText, ALanguageWithoutItsModelFailsWithAnError) {
  const auto card = pixelBufferOf(av::sample::documentImage(av::sample::DocumentKind::idFront));
  for (const char* language : {"xx-YY", "de-DE"}) {
    auto request = std::make_shared<RecognizeTextRequest>();
    request->recognitionLanguages = {language};
    const auto error = performOn(card, request);
    ASSERT_TRUE(error) << language;
    EXPECT_FALSE(error->localizedDescription.empty());
    EXPECT_FALSE(request->results());
  }
  // The engine still reads English afterwards.
  auto english = std::make_shared<RecognizeTextRequest>();
  ASSERT_FALSE(performOn(card, english));
  EXPECT_FALSE(english->results()->empty());
}

}  // namespace
}  // namespace platform::vision
