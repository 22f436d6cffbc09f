/*
 * Tests of the barcode scanner on rendered images: licence card backs, QR, Aztec and Code 128
 * codes drawn on canvases, rotated pictures, an image whose orientation differs from its bitmap,
 * empty input and a very large image. `scan` runs the asynchronous `BarcodeScanner` through
 * `awaitAnswer`, which requires a single answer on the main thread. The last two tests call the
 * synchronous `readBarcodes` directly. Results are checked for format, value type, raw and display
 * values, the parsed licence, and corner points within a few pixels of where the code was drawn.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/gfx/Image.h"
#include "platform/scanning/BarcodeReader.h"
#include "platform/scanning/BarcodeScanner.h"
#include "platform/scanning/ScanningError.h"
#include "tests/platform/scanning/AwaitAnswer.h"
#include "tests/support/barcodes/BarcodeFixtures.h"

using namespace platform::scanning;
using platform::gfx::Image;
using platform::gfx::ImageOrientation;

namespace {

// QR, PDF417 and Aztec, the default set for `scan`; a code in any other format in the image is not
// reported.
const BarcodeFormats kDocumentFormats = {BarcodeFormat::qrCode, BarcodeFormat::pdf417,
                                         BarcodeFormat::aztec};

using Answer = kd_test::Answer<std::vector<Barcode>>;

// Builds a new scanner for each call, so no state passes between scans. The result is the
// scanner's single completion, with a value, an error or both empty.
Answer scan(const InputImage& input, const BarcodeFormats& formats = kDocumentFormats) {
  return kd_test::awaitAnswer<std::vector<Barcode>>([&](auto completion) {
    BarcodeScanner(BarcodeScannerOptions{formats}).process(input, std::move(completion));
  });
}

Answer scan(const kd_test::Canvas& canvas, const BarcodeFormats& formats = kDocumentFormats) {
  return scan(InputImage(Image::make(canvas.bitmap())), formats);
}

// Sorting makes the comparison independent of the order in which the scanner lists codes.
std::vector<BarcodeFormat> formatsOf(const std::vector<Barcode>& barcodes) {
  std::vector<BarcodeFormat> formats;
  for (const Barcode& b : barcodes)
    formats.push_back(b.format);
  std::sort(formats.begin(), formats.end());
  return formats;
}

// Every corner lies within the rectangle, give or take a few pixels.
void expectCornersWithin(const Barcode& barcode, double x0, double y0, double x1, double y1) {
  // Each of the four corners may lie up to 4 pixels outside the rectangle on any side.
  ASSERT_EQ(barcode.cornerPoints.size(), 4u);
  for (const auto& p : barcode.cornerPoints) {
    EXPECT_TRUE(p.x >= x0 - 4 && p.x <= x1 + 4 && p.y >= y0 - 4 && p.y <= y1 + 4)
        << barcode.cornerPointsDescription();
  }
}

}  // namespace

TEST(BarcodeScanner, LicenceOnACardBackDecodesIntoEveryField) {
  // Versions 3 and 10 are both encoded as PDF417 on a card back, and each must give the raw text
  // back byte for byte and the full record.
  for (int version : {3, 10}) {
    SCOPED_TRACE("version " + std::to_string(version));
    const std::string text =
        kd_test::aamvaText(version, "DL", kd_test::sampleLicenceElements(version));
    const Answer answer = scan(kd_test::cardBack(text));
    ASSERT_FALSE(answer.error);
    ASSERT_TRUE(answer.value);
    ASSERT_EQ(answer.value->size(), 1u);
    const Barcode& barcode = answer.value->front();
    EXPECT_EQ(barcode.format, BarcodeFormat::pdf417);
    EXPECT_EQ(barcode.valueType, BarcodeValueType::driversLicense);
    EXPECT_EQ(barcode.rawValue, text);
    EXPECT_EQ(barcode.driverLicense, kd_test::sampleLicence());
    // The description must embed the licence's own description, starting with its first name.
    EXPECT_NE(barcode.description().find("driverLicense: DriverLicense(firstName: JOHN"),
              std::string::npos);
  }
}

// A version 9 ID with only a last name and a number gives a record with just those fields plus the
// document type from the header.
TEST(BarcodeScanner, LicenceLackingFieldsGivesAbsentFields) {
  const std::string text = kd_test::aamvaText(9, "ID", {{"DCS", "ROE"}, {"DAQ", "99"}});
  const Answer answer = scan(kd_test::cardBack(text));
  ASSERT_TRUE(answer.value);
  ASSERT_EQ(answer.value->size(), 1u);
  DriverLicense expected;
  expected.lastName = "ROE";
  expected.documentType = "ID";
  expected.licenseNumber = "99";
  EXPECT_EQ(answer.value->front().driverLicense, expected);
}

TEST(BarcodeScanner, QrCodeWithAWebAddressIsAUrl) {
  kd_test::Canvas canvas(400, 400);
  canvas.drawBarcode(BarcodeFormat::qrCode, "https://example.com/verify?id=42", 50, 50, 300, 300);
  const Answer answer = scan(canvas);
  ASSERT_TRUE(answer.value);
  ASSERT_EQ(answer.value->size(), 1u);
  const Barcode& barcode = answer.value->front();
  EXPECT_EQ(barcode.format, BarcodeFormat::qrCode);
  EXPECT_EQ(barcode.valueType, BarcodeValueType::url);
  EXPECT_EQ(barcode.displayValue, "https://example.com/verify?id=42");
  EXPECT_FALSE(barcode.driverLicense);
  expectCornersWithin(barcode, 50, 50, 350, 350);
}

// A canvas with only a filled rectangle and no code answers with an empty list, not an error.
TEST(BarcodeScanner, ImageWithoutABarcodeGivesAnEmptyList) {
  kd_test::Canvas canvas(640, 480, 200);
  canvas.fill(100, 100, 200, 80, 30);
  const Answer answer = scan(canvas);
  EXPECT_FALSE(answer.error);
  ASSERT_TRUE(answer.value);
  EXPECT_TRUE(answer.value->empty());
}

TEST(BarcodeScanner, ReportsOnlyTheRequestedFormats) {
  kd_test::Canvas canvas(1200, 500);
  canvas.drawBarcode(BarcodeFormat::qrCode, "plain words", 20, 50, 300, 300);
  canvas.drawBarcode(BarcodeFormat::aztec, "more words", 420, 50, 300, 300);
  // A Code 128 code that only the full format set may report, next to a QR and an Aztec code that
  // the document set covers.
  canvas.drawBarcode(BarcodeFormat::code128, "other words", 850, 50, 300, 200);
  const struct {
    BarcodeFormats requested;
    std::vector<BarcodeFormat> found;
  } cases[] = {
      {{BarcodeFormat::qrCode}, {BarcodeFormat::qrCode}},
      {kDocumentFormats, {BarcodeFormat::qrCode, BarcodeFormat::aztec}},
      {allBarcodeFormats(), {BarcodeFormat::code128, BarcodeFormat::qrCode, BarcodeFormat::aztec}},
      {{}, {}},
  };
  for (const auto& c : cases) {
    const Answer answer = scan(canvas, c.requested);
    ASSERT_TRUE(answer.value);
    auto expected = c.found;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(formatsOf(*answer.value), expected);
    for (const Barcode& b : *answer.value) {
      // "plain words" is not a web address, so a QR code found here is typed as text.
      if (b.format == BarcodeFormat::qrCode) {
        EXPECT_EQ(b.valueType, BarcodeValueType::text);
      }
    }
  }
}

// The picture turned about its centre by `degrees` (nearest pixel), on white.
std::shared_ptr<const platform::gfx::Bitmap> turned(const kd_test::Canvas& canvas, double degrees) {
  // Maps each output pixel back to its source by turning the offset from the centre the other way
  // and rounding. Every output pixel is then either copied from one source pixel or left white,
  // with no gaps. Pixels are 4 bytes each, addressed through `bytesPerRow`.
  const auto view = canvas.view();
  const double radians = degrees * 3.14159265358979 / 180;
  const double cx = view.width / 2.0, cy = view.height / 2.0;
  // All bytes start at 255, so corners that turn in from outside the source stay white.
  std::vector<std::uint8_t> out(view.bytesPerRow * static_cast<std::size_t>(view.height), 255);
  for (int y = 0; y < view.height; ++y) {
    for (int x = 0; x < view.width; ++x) {
      const double dx = x - cx, dy = y - cy;
      const int sx =
          static_cast<int>(std::lround(cx + std::cos(radians) * dx + std::sin(radians) * dy));
      const int sy =
          static_cast<int>(std::lround(cy - std::sin(radians) * dx + std::cos(radians) * dy));
      if (sx >= 0 && sy >= 0 && sx < view.width && sy < view.height)
        std::copy_n(view.pixels + sy * view.bytesPerRow + sx * 4, 4,
                    &out[static_cast<std::size_t>(y) * view.bytesPerRow + x * 4]);
    }
  }
  return platform::gfx::Bitmap::make(view.width, view.height, std::move(out));
}

TEST(BarcodeScanner, ALicenceLyingAskewIsReadWithItsCornersInTheImage) {
  const std::string text = kd_test::aamvaText(10, "DL", kd_test::sampleLicenceElements(10));
  const kd_test::Canvas back = kd_test::cardBack(text);
  // Both directions of turn are tried. The corners must stay within the card-back image, widened
  // by the 4-pixel margin, since a turned code no longer fills a known rectangle.
  for (const double degrees : {-7.0, 5.0, 10.0}) {
    SCOPED_TRACE(degrees);
    const Answer answer = scan(InputImage(Image::make(turned(back, degrees))));
    ASSERT_TRUE(answer.value);
    ASSERT_EQ(answer.value->size(), 1u);
    EXPECT_EQ(answer.value->front().driverLicense, kd_test::sampleLicence());
    expectCornersWithin(answer.value->front(), 0, 0, back.width(), back.height());
  }
}

TEST(BarcodeScanner, CornersAreInTheImageAsItsOrientationShowsIt) {
  // Shown upright, the code is at the top left; the bitmap holds it turned a quarter to the left,
  // which the orientation "right" turns back.
  kd_test::Canvas upright(600, 400);
  upright.drawBarcode(BarcodeFormat::qrCode, "turned", 20, 20, 200, 200);
  const auto view = upright.view();
  // The bitmap is 400 wide and 600 tall, each row 400 × 4 bytes, so every shown pixel has exactly
  // one place in the buffer.
  std::vector<std::uint8_t> turned(view.bytesPerRow * 400);
  for (int y = 0; y < 400; ++y) {
    for (int x = 0; x < 600; ++x) {
      // Shown (x, y) comes from bitmap column y, row 599 - x of a 400 × 600 bitmap.
      std::copy_n(view.pixels + y * view.bytesPerRow + x * 4, 4,
                  &turned[(static_cast<std::size_t>(599 - x) * 400 + y) * 4]);
    }
  }
  auto image =
      Image::make(platform::gfx::Bitmap::make(400, 600, turned), 1, ImageOrientation::right);
  const Answer answer = scan(InputImage(image));
  ASSERT_TRUE(answer.value);
  ASSERT_EQ(answer.value->size(), 1u);
  expectCornersWithin(answer.value->front(), 20, 20, 220, 220);
}

TEST(BarcodeScanner, EmptyInputIsAnError) {
  // A null image yields an `invalidImage` error and no list, through the same single-answer path
  // as a successful scan.
  const Answer answer = scan(InputImage(nullptr));
  EXPECT_FALSE(answer.value);
  ASSERT_TRUE(answer.error);
  EXPECT_EQ(answer.error->code, static_cast<int>(ScanningErrorCode::invalidImage));

  // The synchronous reader returns the error alternative of its variant for an empty view instead
  // of throwing.
  const auto direct = readBarcodes(BgraView{}, ImageOrientation::up, kDocumentFormats);
  EXPECT_TRUE(std::holds_alternative<platform::foundation::Error>(direct));
}

TEST(BarcodeScanner, VeryLargeImageIsShrunkByAWholeFactor) {
  // 4,300 pixels on each side makes the reader shrink the image. The corners must still come out
  // in the original pixel coordinates, 3000..3800 by 2000..2800.
  kd_test::Canvas huge(4300, 4300);
  huge.drawBarcode(BarcodeFormat::qrCode, "https://example.com/big", 3000, 2000, 800, 800);
  const auto result = readBarcodes(huge.view(), ImageOrientation::up, kDocumentFormats);
  const auto* barcodes = std::get_if<std::vector<Barcode>>(&result);
  ASSERT_TRUE(barcodes);
  ASSERT_EQ(barcodes->size(), 1u);
  EXPECT_EQ(barcodes->front().displayValue, "https://example.com/big");
  expectCornersWithin(barcodes->front(), 3000, 2000, 3800, 2800);
}
