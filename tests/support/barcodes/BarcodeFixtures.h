#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/Bitmap.h"
#include "platform/scanning/BarcodeFormat.h"
#include "platform/scanning/BgraView.h"
#include "platform/scanning/DriverLicense.h"

namespace kd_test {

struct AamvaElement {
  std::string id;
  std::string value;
};

// AAMVA licence text of the given version with one subfile ("DL" or "ID") of these elements,
// with a correct header, offsets and lengths.
std::string aamvaText(int version, std::string_view subfileType,
                      const std::vector<AamvaElement>& elements);

// The elements of one sample licence as a card of that version carries them: versions 2 and 3
// name the holder with DCS and DCT ("first,middle"), version 1 with DAB, DAC and DAD.
std::vector<AamvaElement> sampleLicenceElements(int version);
// What the sample licence holds.
platform::scanning::DriverLicense sampleLicence();

// An opaque BGRA picture, white unless painted.
class Canvas {
 public:
  Canvas(int width, int height, std::uint8_t grey = 255);

  int width() const { return width_; }
  int height() const { return height_; }
  platform::scanning::BgraView view() const;
  std::shared_ptr<const platform::gfx::Bitmap> bitmap() const;

  void fill(int x, int y, int width, int height, std::uint8_t grey);
  // Draws the barcode of the text made by ZXing's writer for about width × height pixels, its
  // top left at (x, y).
  void drawBarcode(platform::scanning::BarcodeFormat format, const std::string& text, int x, int y,
                   int width, int height);

 private:
  int width_;
  int height_;
  std::vector<std::uint8_t> bgra_;
};

// The back of a 1000 × 630 card: a tinted background, a few printed bands and the PDF417 of
// the text.
Canvas cardBack(const std::string& barcodeText);

}  // namespace kd_test
