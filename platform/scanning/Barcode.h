#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/Geometry.h"
#include "platform/scanning/BarcodeFormat.h"
#include "platform/scanning/BarcodeValueType.h"
#include "platform/scanning/DriverLicense.h"

namespace platform::scanning {

// One barcode found in an image.
struct Barcode {
  BarcodeValueType valueType = BarcodeValueType::unknown;
  // The text for people; absent for binary contents.
  std::optional<std::string> displayValue;
  // The decoded contents as text (UTF-8).
  std::optional<std::string> rawValue;
  BarcodeFormat format = BarcodeFormat::qrCode;
  // Top left, top right, bottom right, bottom left, in the upright image's pixels.
  std::vector<gfx::Point> cornerPoints;
  // For the driving-licence value type.
  std::optional<DriverLicense> driverLicense;

  // A barcode of decoded contents; `isText` is false for binary contents.
  static Barcode decoded(BarcodeFormat format, std::string contents, bool isText,
                         std::vector<gfx::Point> corners);

  // The printed forms used in diagnostic lines.
  std::string cornerPointsDescription() const;
  std::string description() const;
};

// "[Barcode(…), Barcode(…)]".
std::string description(const std::vector<Barcode>& barcodes);

}  // namespace platform::scanning
