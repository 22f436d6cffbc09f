#pragma once

#include <string>
#include <string_view>

#include "platform/scanning/BarcodeFormat.h"

namespace platform::scanning {

// What a barcode's text stands for.
enum class BarcodeValueType {
  unknown,
  contactInfo,
  email,
  isbn,
  phone,
  product,
  sms,
  text,
  url,
  wifi,
  geographicCoordinates,
  calendarEvent,
  driversLicense,
};

// The kind of a decoded text: by its prefix ("https://", "MECARD:", "WIFI:"…), AAMVA licence
// text, or by the format (retail codes are products, EAN-13 978/979 are books).
BarcodeValueType valueTypeOf(BarcodeFormat format, std::string_view text);

// The printed name, e.g. "URL".
std::string toString(BarcodeValueType type);

}  // namespace platform::scanning
