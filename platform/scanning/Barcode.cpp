/*
 * Builds Barcode values from decoded symbols and renders them as text. decoded classifies text
 * contents and, for driving licences, fills driverLicense through parseAamva, while the
 * description methods assemble a one-line listing of every field.
 */
#include "platform/scanning/Barcode.h"

#include <cmath>

#include "platform/scanning/AamvaParser.h"

namespace platform::scanning {
namespace {

std::string number(double value) {
  // Whole values below 1e15 in magnitude print without decimals (3.0 gives "3"); others use
  // std::to_string's six decimals (2.5 gives "2.500000").
  if (value == std::floor(value) && std::abs(value) < 1e15) {
    return std::to_string(static_cast<long long>(value));
  }
  return std::to_string(value);
}

std::string optionalText(const std::optional<std::string>& text) {
  // Text is wrapped in quotes as it is, without escaping; an absent value prints as nil.
  return text ? "\"" + *text + "\"" : "nil";
}

}  // namespace

Barcode Barcode::decoded(BarcodeFormat format, std::string contents, bool isText,
                         std::vector<gfx::Point> corners) {
  Barcode barcode;
  barcode.format = format;
  barcode.cornerPoints = std::move(corners);
  // Only text contents get a value type, a display value and possibly a licence; rawValue is set
  // in both cases.
  if (isText) {
    barcode.valueType = valueTypeOf(format, contents);
    if (barcode.valueType == BarcodeValueType::driversLicense) {
      // parseAamva returns nothing when the text is not AAMVA, leaving driverLicense empty.
      barcode.driverLicense = parseAamva(contents);
    }
    barcode.displayValue = contents;
  }
  // Moved last, after displayValue has taken its copy.
  barcode.rawValue = std::move(contents);
  return barcode;
}

std::string Barcode::cornerPointsDescription() const {
  std::string out = "[";
  for (std::size_t i = 0; i < cornerPoints.size(); ++i) {
    if (i > 0)
      out += ", ";
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "(" + text in release builds.
    out += '(';
    out += number(cornerPoints[i].x);
    out += ", ";
    out += number(cornerPoints[i].y);
    out += ')';
  }
  return out + "]";
}

std::string Barcode::description() const {
  std::string out = "Barcode(format: " + toString(format) + ", valueType: " + toString(valueType) +
                    ", displayValue: " + optionalText(displayValue) +
                    ", rawValue: " + optionalText(rawValue) +
                    ", cornerPoints: " + cornerPointsDescription();
  if (driverLicense)
    out += ", driverLicense: " + driverLicense->description();
  return out + ")";
}

std::string description(const std::vector<Barcode>& barcodes) {
  std::string out = "[";
  for (std::size_t i = 0; i < barcodes.size(); ++i) {
    if (i > 0)
      out += ", ";
    out += barcodes[i].description();
  }
  return out + "]";
}

}  // namespace platform::scanning
