/*
 * Sorts decoded text into a value type and names each type. The checks run in a fixed order and
 * the first match wins: empty text, AAMVA licence text, a case-insensitive prefix, an EAN-13 book
 * prefix, and finally the barcode format.
 */
#include "platform/scanning/BarcodeValueType.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/scanning/AamvaParser.h"

namespace platform::scanning {
namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  // The size check comes first, so std::equal never reads past the end of the text; the cast to
  // unsigned char keeps std::tolower away from negative values.
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) ==
                  std::tolower(static_cast<unsigned char>(b));
         });
}

bool isRetail(BarcodeFormat format) {
  return format == BarcodeFormat::ean13 || format == BarcodeFormat::ean8 ||
         format == BarcodeFormat::upca || format == BarcodeFormat::upce;
}

}  // namespace

BarcodeValueType valueTypeOf(BarcodeFormat format, std::string_view text) {
  if (text.empty())
    return BarcodeValueType::unknown;
  if (isAamvaText(text))
    return BarcodeValueType::driversLicense;
  static const std::pair<std::string_view, BarcodeValueType> prefixes[] = {
      {"http://", BarcodeValueType::url},
      {"https://", BarcodeValueType::url},
      {"MECARD:", BarcodeValueType::contactInfo},
      {"BEGIN:VCARD", BarcodeValueType::contactInfo},
      {"mailto:", BarcodeValueType::email},
      {"MATMSG:", BarcodeValueType::email},
      {"tel:", BarcodeValueType::phone},
      {"sms:", BarcodeValueType::sms},
      {"smsto:", BarcodeValueType::sms},
      {"WIFI:", BarcodeValueType::wifi},
      {"geo:", BarcodeValueType::geographicCoordinates},
      {"BEGIN:VEVENT", BarcodeValueType::calendarEvent},
      {"BEGIN:VCALENDAR", BarcodeValueType::calendarEvent},
  };
  for (const auto& [prefix, type] : prefixes) {
    if (startsWithNoCase(text, prefix))
      return type;
  }
  // "9781234567897" read as EAN-13 is an isbn, while the same digits read as Code128 fall through
  // to text.
  if (format == BarcodeFormat::ean13 && (text.starts_with("978") || text.starts_with("979"))) {
    return BarcodeValueType::isbn;
  }
  // An EAN-13 such as "4006381333931" that has no book prefix is a product; every format that is
  // not a retail code gives text.
  return isRetail(format) ? BarcodeValueType::product : BarcodeValueType::text;
}

std::string toString(BarcodeValueType type) {
  switch (type) {
    case BarcodeValueType::unknown:
      return "unknown";
    case BarcodeValueType::contactInfo:
      return "contactInfo";
    case BarcodeValueType::email:
      return "email";
    case BarcodeValueType::isbn:
      return "ISBN";
    case BarcodeValueType::phone:
      return "phone";
    case BarcodeValueType::product:
      return "product";
    case BarcodeValueType::sms:
      return "SMS";
    case BarcodeValueType::text:
      return "text";
    case BarcodeValueType::url:
      return "URL";
    case BarcodeValueType::wifi:
      return "wiFi";
    case BarcodeValueType::geographicCoordinates:
      return "geographicCoordinates";
    case BarcodeValueType::calendarEvent:
      return "calendarEvent";
    case BarcodeValueType::driversLicense:
      return "driversLicense";
  }
  return "unknown";
}

}  // namespace platform::scanning
