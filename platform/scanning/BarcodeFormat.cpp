/*
 * Lists the thirteen formats the scanner reads and gives each one its printed name for diagnostic
 * lines.
 */
#include "platform/scanning/BarcodeFormat.h"

namespace platform::scanning {

BarcodeFormats allBarcodeFormats() {
  return {BarcodeFormat::code128, BarcodeFormat::code39,     BarcodeFormat::code93,
          BarcodeFormat::codaBar, BarcodeFormat::dataMatrix, BarcodeFormat::ean13,
          BarcodeFormat::ean8,    BarcodeFormat::itf,        BarcodeFormat::qrCode,
          BarcodeFormat::upca,    BarcodeFormat::upce,       BarcodeFormat::pdf417,
          BarcodeFormat::aztec};
}

// The switch has no default, so a compiler can warn when a new enumerator is left out; the final
// return is reached only by a value outside the enumerators, such as a cast integer.
std::string toString(BarcodeFormat format) {
  switch (format) {
    case BarcodeFormat::code128:
      return "Code128";
    case BarcodeFormat::code39:
      return "Code39";
    case BarcodeFormat::code93:
      return "Code93";
    case BarcodeFormat::codaBar:
      return "Codabar";
    case BarcodeFormat::dataMatrix:
      return "DataMatrix";
    case BarcodeFormat::ean13:
      return "EAN13";
    case BarcodeFormat::ean8:
      return "EAN8";
    case BarcodeFormat::itf:
      return "ITF";
    case BarcodeFormat::qrCode:
      return "QRCode";
    case BarcodeFormat::upca:
      return "UPCA";
    case BarcodeFormat::upce:
      return "UPCE";
    case BarcodeFormat::pdf417:
      return "PDF417";
    case BarcodeFormat::aztec:
      return "Aztec";
  }
  return "Unknown";
}

}  // namespace platform::scanning
