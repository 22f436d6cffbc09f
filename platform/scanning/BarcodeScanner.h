#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/foundation/Error.h"
#include "platform/scanning/Barcode.h"
#include "platform/scanning/BarcodeFormat.h"
#include "platform/scanning/InputImage.h"

namespace platform::scanning {

struct BarcodeScannerOptions {
  BarcodeFormats formats = allBarcodeFormats();
};

// Either the barcodes found (possibly none) or an error, never both.
using BarcodeCompletion =
    std::function<void(std::optional<std::vector<Barcode>>, std::optional<foundation::Error>)>;

// Reads barcodes off the main thread and answers on the main queue.
class BarcodeScanner {
 public:
  explicit BarcodeScanner(BarcodeScannerOptions options = {}) : options_(std::move(options)) {}

  // The completion runs exactly once, on the main queue, after this call has returned.
  void process(const InputImage& image, BarcodeCompletion completion) const;

 private:
  BarcodeScannerOptions options_;
};

}  // namespace platform::scanning
