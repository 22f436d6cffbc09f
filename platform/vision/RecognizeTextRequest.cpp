/*
 * Reads text lines from a BGRA frame. It takes the first requested language, or en-US when none is
 * given, and maps it to a recognition model, failing when none matches. The frame is turned grey
 * and shrunk: halved for the fast level, and never larger than 2600 pixels on its longest side.
 * The shared recogniser then runs on it. Each line's pixel box becomes a normalised rectangle with
 * its origin at the lower left.
 */
#include "platform/vision/RecognizeTextRequest.h"

#include <map>

#include <opencv2/imgproc.hpp>

#include "platform/vision/TextRecognizer.h"

namespace platform::vision {

namespace {

// Large images are read at this size at most; more pixels only cost time.
constexpr int kLongestSide = 2600;

std::optional<std::string> modelName(const std::string& language) {
  static const std::map<std::string, std::string> models{
      {"en", "eng"}, {"de", "deu"}, {"fr", "fra"}, {"es", "spa"}, {"it", "ita"}, {"pt", "por"}};
  // Only the part before the first dash is looked up, so "pt-BR" finds "por"; without a dash, the
  // whole string is used.
  const auto found = models.find(language.substr(0, language.find('-')));
  if (found == models.end())
    return std::nullopt;
  return found->second;
}

}  // namespace

std::optional<foundation::Error> RecognizeTextRequest::analyse(const cv::Mat& bgra,
                                                               Observations& out) {
  const std::string language =
      recognitionLanguages.empty() ? "en-US" : recognitionLanguages.front();
  const auto model = modelName(language);
  if (!model) {
    return foundation::Error{
        "VisionErrorDomain", 9,
        "Text recognition does not support the language \"" + language + "\"."};
  }
  // Returns success with no observations, not an error.
  if (std::min(bgra.cols, bgra.rows) < 8)
    return std::nullopt;  // too small to hold text
  cv::Mat grey;
  cv::cvtColor(bgra, grey, cv::COLOR_BGRA2GRAY);
  double scale = recognitionLevel == RequestTextRecognitionLevel::fast ? 0.5 : 1.0;
  // Both limits apply: a 5200×3000 frame at the accurate level scales by 0.5, to 2600×1500.
  scale = std::min(scale, static_cast<double>(kLongestSide) / std::max(grey.cols, grey.rows));
  if (scale < 1)
    cv::resize(grey, grey, cv::Size(), scale, scale, cv::INTER_AREA);

  std::vector<TextRecognizer::Line> lines;
  if (auto failure = TextRecognizer::shared().recognise(grey, *model, lines))
    return failure;
  // Boxes are divided by the shrunk image's size, so shrinking does not change the normalised
  // result.
  const double w = grey.cols;
  const double h = grey.rows;
  for (const auto& line : lines) {
    // The y axis flips: a line at y 100, 50 high in a 1000-row image, has its bottom at 0.85.
    const gfx::Rect box(line.box.x / w, 1.0 - (line.box.y + line.box.height) / h,
                        line.box.width / w, line.box.height / h);
    out.push_back(std::make_shared<RecognizedTextObservation>(
        box, std::vector<RecognizedText>{{line.text, line.confidence}}));
  }
  return std::nullopt;
}

}  // namespace platform::vision
