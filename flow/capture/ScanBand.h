#pragma once

#include <optional>

#include "core/CaptureType.h"

namespace kandorell {

// The capture screen's scan band for a kind of document: its height, the scan line's height and
// how far the line travels, and whether the dark masks and the line are shown at all.
struct ScanBand {
  double height;
  double lineHeight;
  double lineTravel;
  bool shown;

  static ScanBand forType(std::optional<CaptureType> type) {
    const bool passport = type == CaptureType::passport;
    return {passport ? 450.0 : 270.0, passport ? 3.0 : 4.0, type == CaptureType::id ? 270.0 : 450.0,
            type != CaptureType::anyid};
  }
};

}  // namespace kandorell
