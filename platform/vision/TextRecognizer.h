#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

#include "platform/foundation/Error.h"

namespace tesseract {
class TessBaseAPI;
}

namespace platform::vision {

// The process's one Tesseract engine: starting one costs a fifth of a second, so it is kept and
// shared (one reading at a time).
class TextRecognizer {
 public:
  struct Line {
    std::string text;
    float confidence = 0;
    cv::Rect box;  // pixels, origin top left
  };

  static TextRecognizer& shared();

  // Lines of `grey` in reading order. `language` is a Tesseract model name ("eng").
  std::optional<foundation::Error> recognise(const cv::Mat& grey, const std::string& language,
                                             std::vector<Line>& lines);

 private:
  TextRecognizer();
  std::optional<foundation::Error> useLanguage(const std::string& language);

  std::mutex mutex_;
  std::unique_ptr<tesseract::TessBaseAPI> engine_;
  std::string language_;
};

}  // namespace platform::vision
