/*
 * Decodes barcodes from a BGRA pixel view with ZXing, doing more work only while nothing has been
 * found: first the pixels as given, then an upright and possibly shrunk luminance copy, then that
 * copy turned by each small tilt. Requested formats are turned into ZXing flags on the way in and
 * mapped back on the way out, and invalid results or results of formats not asked for are dropped.
 * Each attempt carries a point mapping that takes the decoder's corners back to the upright
 * image's pixels, undoing the tilt first and then the shrink. A decoder exception becomes a
 * decodingFailed error.
 */
#define ZX_USE_UTF8
#include "platform/scanning/BarcodeReader.h"

#include <ZXing/ReadBarcode.h>

#include <cmath>
#include <exception>
#include <functional>
#include <optional>
#include <utility>

#include "platform/scanning/AamvaParser.h"
#include "platform/scanning/ScanningError.h"
#include "platform/scanning/TiltedLuminance.h"
#include "platform/scanning/UprightLuminance.h"

namespace platform::scanning {
namespace {

ZXing::BarcodeFormat toZXing(BarcodeFormat format) {
  using Z = ZXing::BarcodeFormat;
  switch (format) {
    case BarcodeFormat::code128:
      return Z::Code128;
    case BarcodeFormat::code39:
      return Z::Code39;
    case BarcodeFormat::code93:
      return Z::Code93;
    case BarcodeFormat::codaBar:
      return Z::Codabar;
    case BarcodeFormat::dataMatrix:
      return Z::DataMatrix;
    case BarcodeFormat::ean13:
      return Z::EAN13;
    case BarcodeFormat::ean8:
      return Z::EAN8;
    case BarcodeFormat::itf:
      return Z::ITF;
    case BarcodeFormat::qrCode:
      return Z::QRCode;
    case BarcodeFormat::upca:
      return Z::UPCA;
    case BarcodeFormat::upce:
      return Z::UPCE;
    case BarcodeFormat::pdf417:
      return Z::PDF417;
    case BarcodeFormat::aztec:
      return Z::Aztec;
  }
  return Z::None;
}

// Linear search over the thirteen formats; a ZXing format with no counterpart here gives nullopt,
// and toBarcodes then drops that result.
std::optional<BarcodeFormat> fromZXing(ZXing::BarcodeFormat format) {
  for (BarcodeFormat ours : allBarcodeFormats()) {
    if (toZXing(ours) == format)
      return ours;
  }
  return std::nullopt;
}

// ZXing calls contents with control characters binary, which AAMVA licence text has.
bool isText(const ZXing::Result& result, const std::string& text) {
  // Binary content counts as text only when it is AAMVA licence text, UnknownECI counts as binary,
  // and every other content type counts as text.
  const ZXing::ContentType type = result.contentType();
  if (type == ZXing::ContentType::Binary)
    return isAamvaText(text);
  return type != ZXing::ContentType::UnknownECI;
}

// Small turns tried, nearest first, when the image as it is holds no barcode: codes lying more
// than a few degrees askew defeat the decoder's row scans.
constexpr double kTilts[] = {4, -4, 8, -8, 12, -12};

using PointMapping = std::function<gfx::Point(gfx::Point)>;

std::vector<Barcode> toBarcodes(const ZXing::Results& results, const BarcodeFormats& formats,
                                const PointMapping& toImage) {
  std::vector<Barcode> barcodes;
  for (const ZXing::Result& result : results) {
    const auto format = fromZXing(result.format());
    // Results are filtered here as well as through the decode hints, so only the formats the
    // caller asked for come back.
    if (!result.isValid() || !format || !formats.contains(*format))
      continue;
    const ZXing::Position& position = result.position();
    std::vector<gfx::Point> corners;
    for (const ZXing::PointI& p : position) {
      // Corners go through toImage, so they come out in the upright image's pixels and not in the
      // coordinates of the image that was decoded.
      corners.push_back(toImage({static_cast<double>(p.x), static_cast<double>(p.y)}));
    }
    std::string text = result.text();
    const bool textual = isText(result, text);
    barcodes.push_back(Barcode::decoded(*format, std::move(text), textual, std::move(corners)));
  }
  return barcodes;
}

}  // namespace

std::variant<std::vector<Barcode>, foundation::Error> readBarcodes(
    const BgraView& image, gfx::ImageOrientation orientation, const BarcodeFormats& formats) {
  // A row shorter than width × 4 bytes cannot hold BGRA pixels; for example, width 100 needs at
  // least 400 bytes per row.
  if (image.isEmpty() || image.bytesPerRow < static_cast<std::size_t>(image.width) * 4) {
    return scanningError(ScanningErrorCode::invalidImage, "The image has no pixels.");
  }
  // No requested formats means nothing can match, so the decoder is not run at all.
  if (formats.empty())
    return std::vector<Barcode>{};
  ZXing::BarcodeFormats wanted;
  for (BarcodeFormat format : formats)
    wanted |= toZXing(format);
  const ZXing::DecodeHints hints = ZXing::DecodeHints().setFormats(wanted);

  // The 64-bit product avoids int overflow. For 8192×8192 (67,108,864 pixels), 67,108,864 /
  // 16,777,216 = 4, its square root is 2, so factor 2 decodes 4096×4096; for 5000×5000 the ratio
  // is about 1.49, its root about 1.22, and the factor rounds up to 2.
  const long long pixels = static_cast<long long>(image.width) * image.height;
  const int factor =
      pixels <= kMaxDecodedPixels
          ? 1
          : static_cast<int>(std::ceil(std::sqrt(static_cast<double>(pixels) / kMaxDecodedPixels)));
  try {
    // Multiplies decoder coordinates by the shrink factor to give full-size pixels; with factor 1
    // it changes nothing.
    const auto scaled = [factor](gfx::Point p) { return gfx::Point{p.x * factor, p.y * factor}; };
    const auto read = [&](const ZXing::ImageView& view, const PointMapping& toImage) {
      return toBarcodes(ZXing::ReadBarcodes(view, hints), formats, toImage);
    };
    const auto luminance = [](const UprightLuminance& lum) {
      return ZXing::ImageView(lum.pixels.data(), lum.width, lum.height, ZXing::ImageFormat::Lum);
    };
    // The pixels as they are when nothing needs turning or shrinking, else their luminance.
    const bool asTheyAre = factor == 1 && orientation == gfx::ImageOrientation::up;
    // When this direct BGRX read finds nothing, the luminance read below is skipped, because it
    // would decode the same upright, unshrunk pixels again.
    if (asTheyAre) {
      auto found =
          read(ZXing::ImageView(image.pixels, image.width, image.height, ZXing::ImageFormat::BGRX,
                                static_cast<int>(image.bytesPerRow)),
               scaled);
      if (!found.empty())
        return found;
    }
    const UprightLuminance upright = UprightLuminance::make(image, orientation, factor);
    // An empty luminance image ends the search with no barcodes, and no tilts are tried.
    if (upright.pixels.empty())
      return std::vector<Barcode>{};
    if (!asTheyAre) {
      auto found = read(luminance(upright), scaled);
      if (!found.empty())
        return found;
    }
    // Tilts run in kTilts order and the first one that finds anything wins; its mapping undoes the
    // tilt and then the shrink factor.
    for (const double degrees : kTilts) {
      const TiltedLuminance tilted = TiltedLuminance::make(upright, degrees);
      auto found =
          read(luminance(tilted.image), [&](gfx::Point p) { return scaled(tilted.toSource(p)); });
      if (!found.empty())
        return found;
    }
    return std::vector<Barcode>{};
  } catch (const std::exception& e) {
    return scanningError(ScanningErrorCode::decodingFailed,
                         std::string("The barcode decoder failed: ") + e.what());
  }
}

}  // namespace platform::scanning
