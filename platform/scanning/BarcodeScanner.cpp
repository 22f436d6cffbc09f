/*
 * Checks for a bitmap on the caller's thread, then decodes on the global queue and answers on the
 * main queue. A missing image or bitmap gives an invalidImage error, which is also delivered later
 * on the main queue, never inside this call.
 */
#include "platform/scanning/BarcodeScanner.h"

#include <utility>
#include <variant>

#include "platform/dispatch/DispatchQueue.h"
#include "platform/scanning/BarcodeReader.h"
#include "platform/scanning/MainQueueAnswer.h"
#include "platform/scanning/ScanningError.h"

namespace platform::scanning {

void BarcodeScanner::process(const InputImage& image, BarcodeCompletion completion) const {
  using dispatch::DispatchQueue;
  std::shared_ptr<const gfx::Bitmap> bitmap = image.image() ? image.image()->cgImage() : nullptr;
  if (!bitmap) {
    answerOnMain<std::vector<Barcode>>(
        std::move(completion),
        scanningError(ScanningErrorCode::invalidImage, "The image has no bitmap."));
    return;
  }
  // Capturing the shared_ptr keeps the pixels alive while the background read uses the view's raw
  // pointer; orientation and formats are copied, so the scanner need not outlive the call.
  DispatchQueue::global().async([bitmap = std::move(bitmap), orientation = image.orientation(),
                                 formats = options_.formats,
                                 completion = std::move(completion)]() mutable {
    const BgraView view{bitmap->bytes().data(), bitmap->width(), bitmap->height(),
                        bitmap->bytesPerRow()};
    auto result = readBarcodes(view, orientation, formats);
    answerOnMain(std::move(completion), std::move(result));
  });
}

}  // namespace platform::scanning
