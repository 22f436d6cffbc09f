#pragma once

#include "platform/gfx/Geometry.h"
#include "platform/scanning/UprightLuminance.h"

namespace platform::scanning {

// A luminance image turned about its centre by a small angle, the same size as the original
// (edges repeated), so that a barcode lying askew on a card lines up with the rows a decoder
// scans. Points found in it map back to the original.
struct TiltedLuminance {
  UprightLuminance image;
  double degrees = 0;

  static TiltedLuminance make(const UprightLuminance& source, double degrees);
  gfx::Point toSource(gfx::Point tilted) const;
};

}  // namespace platform::scanning
