#pragma once

#include <string>
#include <vector>

#include "platform/vision/Observation.h"

namespace platform::vision {

struct RecognizedText {
  std::string string;
  float confidence = 0;
};

// One line of text with its box (normalised, origin lower left) and its candidate readings,
// best first.
class RecognizedTextObservation : public DetectedObjectObservation {
 public:
  RecognizedTextObservation(gfx::Rect boundingBox, std::vector<RecognizedText> candidates)
      : DetectedObjectObservation(boundingBox,
                                  candidates.empty() ? 0.0f : candidates.front().confidence),
        candidates_(std::move(candidates)) {}

  // At most `maximumCandidates` readings, best first; possibly none.
  std::vector<RecognizedText> topCandidates(std::size_t maximumCandidates) const {
    const std::size_t count = std::min(maximumCandidates, candidates_.size());
    return {candidates_.begin(), candidates_.begin() + static_cast<std::ptrdiff_t>(count)};
  }

 private:
  std::vector<RecognizedText> candidates_;
};

}  // namespace platform::vision
