#pragma once

#include <string>
#include <vector>

#include "platform/vision/RecognizedTextObservation.h"
#include "platform/vision/Request.h"

namespace platform::vision {

enum class RequestTextRecognitionLevel { accurate, fast };

// Reads lines of printed text. Observations come in reading order: top to bottom, then left to
// right within a row. A language whose model is not installed makes the request fail.
class RecognizeTextRequest : public Request {
 public:
  using Request::Request;

  RequestTextRecognitionLevel recognitionLevel = RequestTextRecognitionLevel::accurate;
  std::vector<std::string> recognitionLanguages{"en-US"};

 protected:
  std::optional<foundation::Error> analyse(const cv::Mat& bgra, Observations& out) override;
};

}  // namespace platform::vision
