#pragma once

#include <variant>
#include <vector>

#include "platform/foundation/Error.h"
#include "platform/gfx/Image.h"
#include "platform/scanning/Barcode.h"
#include "platform/scanning/BarcodeFormat.h"
#include "platform/scanning/BgraView.h"

namespace platform::scanning {

// Images with more pixels than this are shrunk by a whole factor before decoding, so that a
// huge bitmap costs a bounded amount of memory.
inline constexpr long long kMaxDecodedPixels = 4096LL * 4096LL;

// The barcodes of the given formats in the image as the orientation shows it, in the order the
// decoder finds them; an error for an empty view or a decoder failure. Runs on the caller's
// thread.
std::variant<std::vector<Barcode>, foundation::Error> readBarcodes(
    const BgraView& image, gfx::ImageOrientation orientation, const BarcodeFormats& formats);

}  // namespace platform::scanning
