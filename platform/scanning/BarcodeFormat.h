#pragma once

#include <set>
#include <string>

namespace platform::scanning {

enum class BarcodeFormat {
  code128,
  code39,
  code93,
  codaBar,
  dataMatrix,
  ean13,
  ean8,
  itf,
  qrCode,
  upca,
  upce,
  pdf417,
  aztec,
};

using BarcodeFormats = std::set<BarcodeFormat>;

// Every format the scanner reads.
BarcodeFormats allBarcodeFormats();

// The printed name, e.g. "PDF417".
std::string toString(BarcodeFormat format);

}  // namespace platform::scanning
