/*
 * Builds inputs for the barcode scanner tests: AAMVA licence text with a derived header, the
 * licence record that text should yield, and BGRA pictures with barcodes painted by ZXing.
 * aamvaText joins the elements into one subfile and puts a header before it, whose offset and
 * length fields are computed from that subfile. sampleLicenceElements and sampleLicence describe
 * the same holder, so text built from the one can be checked against the other. Canvas owns an
 * opaque pixel buffer: fill paints it with clipping, drawBarcode rasterises a ZXing bit matrix
 * into it, and cardBack composes a card back from both.
 */
#include "tests/support/barcodes/BarcodeFixtures.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <algorithm>
#include <cstdio>

namespace kd_test {
namespace {

ZXing::BarcodeFormat toZXing(platform::scanning::BarcodeFormat format) {
  using platform::scanning::BarcodeFormat;
  switch (format) {
    case BarcodeFormat::qrCode:
      return ZXing::BarcodeFormat::QRCode;
    case BarcodeFormat::pdf417:
      return ZXing::BarcodeFormat::PDF417;
    case BarcodeFormat::aztec:
      return ZXing::BarcodeFormat::Aztec;
    case BarcodeFormat::code128:
      return ZXing::BarcodeFormat::Code128;
    // Formats with no case here map to ZXing's None.
    default:
      return ZXing::BarcodeFormat::None;
  }
}

std::string digits(std::size_t value, int width) {
  char buffer[16];
  // The value is zero-padded to the width, e.g. digits(31, 4) is "0031"; a value with more digits
  // keeps all of them.
  std::snprintf(buffer, sizeof buffer, "%0*zu", width, value);
  return buffer;
}

}  // namespace

std::string aamvaText(int version, std::string_view subfileType,
                      const std::vector<AamvaElement>& elements) {
  std::string subfile(subfileType);
  for (std::size_t i = 0; i < elements.size(); ++i) {
    subfile += elements[i].id + elements[i].value;
    // Elements are separated by line feeds, and the last one ends with a carriage return.
    subfile += i + 1 == elements.size() ? '\r' : '\n';
  }
  std::string header = "@\n\x1e\rANSI 636014" + digits(static_cast<std::size_t>(version), 2);
  if (version >= 2)
    header += "00";
  header += "01";
  // The 10 counts a two-character subfile type and the two four-digit fields written after it, so
  // the offset lands on the subfile's first byte. For version 8 the header up to here is 21
  // characters, which gives an offset of 31.
  const std::size_t offset = header.size() + 10;
  header += std::string(subfileType) + digits(offset, 4) + digits(subfile.size(), 4);
  return header + subfile;
}

std::vector<AamvaElement> sampleLicenceElements(int version) {
  std::vector<AamvaElement> names;
  if (version == 1) {
    names = {{"DAB", "DOE"}, {"DAC", "JOHN"}, {"DAD", "QUINCY"}};
  } else if (version <= 3) {
    names = {{"DCS", "DOE"}, {"DCT", "JOHN,QUINCY"}};
  } else {
    names = {{"DCS", "DOE"}, {"DAC", "JOHN"}, {"DAD", "QUINCY"}};
  }
  std::vector<AamvaElement> elements = {{"DCA", "C"}, {"DBA", "01152030"}};
  elements.insert(elements.end(), names.begin(), names.end());
  elements.insert(elements.end(), {{"DBD", "01152020"},
                                   {"DBB", "01151990"},
                                   {"DBC", "1"},
                                   {"DAG", "123 MAIN STREET"},
                                   {"DAI", "SPRINGFIELD"},
                                   {"DAJ", "IL"},
                                   {"DAK", "627010000  "},
                                   {"DAQ", "D123-456 789"},
                                   {"DCG", "USA"}});
  return elements;
}

platform::scanning::DriverLicense sampleLicence() {
  platform::scanning::DriverLicense licence;
  licence.firstName = "JOHN";
  licence.middleName = "QUINCY";
  licence.lastName = "DOE";
  licence.addressCity = "SPRINGFIELD";
  licence.addressState = "IL";
  licence.addressZip = "627010000";
  licence.addressStreet = "123 MAIN STREET";
  licence.birthDate = "01151990";
  licence.issuingCountry = "USA";
  licence.documentType = "DL";
  licence.expiryDate = "01152030";
  licence.gender = "1";
  licence.issueDate = "01152020";
  licence.licenseNumber = "D123-456 789";
  return licence;
}

Canvas::Canvas(int width, int height, std::uint8_t grey)
    : width_(width), height_(height), bgra_(static_cast<std::size_t>(width) * height * 4, grey) {
  // Every fourth byte from index 3 is alpha, so the picture is opaque whatever grey is given.
  for (std::size_t i = 3; i < bgra_.size(); i += 4)
    bgra_[i] = 255;
}

platform::scanning::BgraView Canvas::view() const {
  return {bgra_.data(), width_, height_, static_cast<std::size_t>(width_) * 4};
}

std::shared_ptr<const platform::gfx::Bitmap> Canvas::bitmap() const {
  return platform::gfx::Bitmap::make(width_, height_, bgra_);
}

void Canvas::fill(int x, int y, int width, int height, std::uint8_t grey) {
  // Rows and columns are clipped to the canvas, so the parts of a rectangle outside it paint
  // nothing.
  for (int row = std::max(0, y); row < std::min(height_, y + height); ++row) {
    for (int col = std::max(0, x); col < std::min(width_, x + width); ++col) {
      std::uint8_t* p = &bgra_[(static_cast<std::size_t>(row) * width_ + col) * 4];
      p[0] = p[1] = p[2] = grey;
    }
  }
}

void Canvas::drawBarcode(platform::scanning::BarcodeFormat format, const std::string& text, int x,
                         int y, int width, int height) {
  // The writer may return a matrix of a size other than the one asked for, with the margin set to
  // 10. Each cell becomes one black or white pixel, clipped the same way as fill.
  const ZXing::BitMatrix matrix =
      ZXing::MultiFormatWriter(toZXing(format)).setMargin(10).encode(text, width, height);
  for (int row = 0; row < matrix.height(); ++row) {
    for (int col = 0; col < matrix.width(); ++col) {
      fill(x + col, y + row, 1, 1, matrix.get(col, row) ? 0 : 255);
    }
  }
}

Canvas cardBack(const std::string& barcodeText) {
  Canvas card(1000, 630, 225);
  card.fill(0, 0, 1000, 60, 120);
  for (int line = 0; line < 4; ++line)
    card.fill(60, 80 + line * 28, 520 - line * 90, 14, 70);
  card.drawBarcode(platform::scanning::BarcodeFormat::pdf417, barcodeText, 50, 220, 900, 360);
  return card;
}

}  // namespace kd_test
