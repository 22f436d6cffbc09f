#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <opencv2/core/mat.hpp>

#include "platform/foundation/Error.h"
#include "platform/vision/Observation.h"

namespace platform::vision {

class ImageRequestHandler;

using Observations = std::vector<std::shared_ptr<const Observation>>;

// One kind of image analysis. A handler performs it and then calls its completion, before the
// handler's perform returns.
class Request {
 public:
  using CompletionHandler =
      std::function<void(Request& request, const std::optional<foundation::Error>& error)>;

  explicit Request(CompletionHandler completionHandler = {})
      : completionHandler_(std::move(completionHandler)) {}
  virtual ~Request() = default;

  // Absent before the request was performed and after a failure.
  const std::optional<Observations>& results() const { return results_; }

 protected:
  // Analyses an 8-bit BGRA image (origin top left) into observations, or fails.
  virtual std::optional<foundation::Error> analyse(const cv::Mat& bgra, Observations& out) = 0;

 private:
  friend class ImageRequestHandler;
  CompletionHandler completionHandler_;
  std::optional<Observations> results_;
};

}  // namespace platform::vision
