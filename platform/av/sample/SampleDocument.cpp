/*
 * Paints the sample documents as flat BGR pictures and builds the texts their machine-readable
 * parts carry. Each painter (ID front, ID back, passport page) draws a tinted background with wavy
 * guilloche lines, prints text through a FreeType lettering object and pastes the face photograph
 * or a PDF417 barcode, returning the picture with the rectangles the checks read. The licence text
 * and the passport MRZ are built once in function-local statics, and the back and passport
 * painters read them. printed() caches one picture per kind behind a mutex, and documentImage and
 * checkedAreas both hand out references into that cache.
 */
#include "platform/av/sample/SampleDocument.h"

#include <array>
#include <mutex>

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>
#include <opencv2/freetype.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "platform/gfx/TextEngine.h"

namespace platform::av::sample {

namespace {

const cv::Scalar kInk(40, 30, 25);
const cv::Scalar kWhite(255, 255, 255);

// A document's picture and the areas the flow's checks read on it.
struct Printed {
  cv::Mat image;
  // Rectangles in the picture's own pixels; the scene passes them to its light so shadow and glare
  // keep off them.
  std::vector<cv::Rect> checked;
};

// Text in a real typeface, so recognition sees print rather than stroke fonts.
class Lettering {
 public:
  // Each instance loads both typefaces from the build-configured paths; printed() makes one for
  // each first render of a kind, not one per frame.
  Lettering() : sans_(cv::freetype::createFreeType2()), mono_(cv::freetype::createFreeType2()) {
    sans_->loadFontData(KD_SAMPLE_FONT_SANS, 0);
    mono_->loadFontData(KD_SAMPLE_FONT_MONO, 0);
  }
  // Shapes with the same HarfBuzz as text layout does, so under the same lock: the camera's
  // thread letters documents while the main thread lays out labels.
  void text(cv::Mat& image, const std::string& text, cv::Point origin, int height,
            const cv::Scalar& colour, bool mono = false) {
    const auto lock = gfx::TextEngine::shared().lock();
    (mono ? mono_ : sans_)
        ->putText(image, text, origin, height, colour, cv::FILLED, cv::LINE_AA, false);
  }

 private:
  cv::Ptr<cv::freetype::FreeType2> sans_;
  cv::Ptr<cv::freetype::FreeType2> mono_;
};

// Reads the face photograph from disk on every call and fills `where` with it, framed by a 2-pixel
// ink border; when it cannot be read, `where` becomes flat grey with no border. `where` must lie
// inside `card`.
void pasteFace(cv::Mat& card, cv::Rect where) {
  cv::Mat face = cv::imread(KD_SAMPLE_FACE_PATH, cv::IMREAD_COLOR);
  if (face.empty()) {
    cv::rectangle(card, where, cv::Scalar(150, 150, 150), cv::FILLED);
    return;
  }
  // card(where) already has the target size and type, so resize writes straight into the card's
  // pixels rather than into a new matrix.
  cv::resize(face, card(where), where.size(), 0, 0, cv::INTER_AREA);
  cv::rectangle(card, where, kInk, 2);
}

// Fourteen sine waves, each swinging 18 pixels either way with a period of about 232 pixels (2π ·
// 37) and phase-shifted by k; wave k centres at 15% + 6k% of the height, so the last, k = 13, sits
// at 93%.
void guilloche(cv::Mat& image, const cv::Scalar& colour) {
  for (int k = 0; k < 14; ++k) {
    std::vector<cv::Point> curve;
    for (int x = 0; x <= image.cols; x += 8) {
      curve.emplace_back(
          x, static_cast<int>(image.rows * (0.15 + k * 0.06) + 18 * std::sin(x / 37.0 + k)));
    }
    cv::polylines(image, curve, false, colour, 1, cv::LINE_AA);
  }
}

Printed idFront(Lettering& letters) {
  // 856 × 540 is the 85.6 × 54 mm card at 10 pixels per millimetre, the same outline outlineOf
  // gives the scene.
  cv::Mat card(540, 856, CV_8UC3, cv::Scalar(238, 226, 214));
  guilloche(card, cv::Scalar(225, 205, 190));
  cv::rectangle(card, cv::Rect(0, 0, 856, 96), cv::Scalar(120, 60, 20), cv::FILLED);
  letters.text(card, "DRIVER LICENSE", {250, 22}, 50, kWhite);
  letters.text(card, "KANDORELL", {28, 30}, 34, kWhite);
  const cv::Rect face(36, 130, 192, 240);
  pasteFace(card, face);
  const std::array<std::pair<const char*, const char*>, 5> rows{{{"Name", "JANE SAMPLE"},
                                                                 {"DOB", "01/02/1985"},
                                                                 {"No.", "D1234567"},
                                                                 {"Expires", "01/02/2030"},
                                                                 {"Sex", "F"}}};
  // Rows start at y = 126 and step by 64, so the fifth label sits at 382; each value is printed 4
  // pixels higher and 10 pixels taller than its label.
  int y = 126;
  for (const auto& [label, value] : rows) {
    letters.text(card, label, {270, y}, 26, cv::Scalar(90, 80, 70));
    letters.text(card, value, {420, y - 4}, 36, kInk);
    y += 64;
  }
  letters.text(card, "Jane Sample", {40, 460}, 40, cv::Scalar(110, 50, 20));
  // Only the face photo is checked on the front.
  return {card, {face}};
}

Printed idBack(Lettering& letters) {
  cv::Mat card(540, 856, CV_8UC3, cv::Scalar(232, 236, 240));
  guilloche(card, cv::Scalar(215, 222, 228));
  ZXing::MultiFormatWriter writer(ZXing::BarcodeFormat::PDF417);
  writer.setMargin(0);
  const ZXing::BitMatrix bits = writer.encode(sampleLicenceText(), 0, 0);
  cv::Mat code(bits.height(), bits.width(), CV_8UC1);
  for (int r = 0; r < bits.height(); ++r) {
    for (int c = 0; c < bits.width(); ++c)
      code.at<std::uint8_t>(r, c) = bits.get(c, r) ? 0 : 255;
  }
  // Whole-number scaling keeps every module the same width.
  const int scale = std::max(1, 760 / std::max(1, code.cols));
  // Rows are stretched further so the symbol is about 240 pixels tall. For a 200 × 30 matrix:
  // scale = 760 / 200 = 3, rowScale = max(3, 240 / 30) = 8, giving 600 × 240 pixels.
  const int rowScale = std::max(scale, 240 / std::max(1, code.rows));
  cv::Mat scaled;
  cv::resize(code, scaled, {code.cols * scale, code.rows * rowScale}, 0, 0, cv::INTER_NEAREST);
  cv::Mat colour;
  cv::cvtColor(scaled, colour, cv::COLOR_GRAY2BGR);
  // Centred horizontally from row 150; the height is capped at 340 so the barcode ends by row 490
  // of the 540-row card.
  const cv::Rect area((856 - colour.cols) / 2, 150, colour.cols, std::min(colour.rows, 340));
  // Grows the rectangle by 24 and moves it back by 12, leaving a 12-pixel white margin on every
  // side of the barcode.
  const cv::Rect quietZone = area + cv::Size(24, 24) - cv::Point(12, 12);
  cv::rectangle(card, quietZone, kWhite, cv::FILLED);
  // Copies only the rows that fit the capped area.
  colour(cv::Rect(0, 0, area.width, area.height)).copyTo(card(area));
  letters.text(card, "This card is the property of Kandorell State.", {48, 40}, 26, kInk);
  letters.text(card, "Class C  Restrictions NONE  Endorsements NONE", {48, 84}, 26, kInk);
  return {card, {quietZone}};
}

Printed passport(Lettering& letters) {
  // 1000 × 704 is the 125 × 88 mm page at 8 pixels per millimetre.
  cv::Mat page(704, 1000, CV_8UC3, cv::Scalar(215, 232, 236));
  guilloche(page, cv::Scalar(200, 220, 226));
  letters.text(page, "PASSPORT", {360, 24}, 52, cv::Scalar(90, 40, 110));
  letters.text(page, "KANDORELL", {40, 36}, 30, cv::Scalar(90, 40, 110));
  const cv::Rect face(50, 120, 220, 275);
  pasteFace(page, face);
  const std::array<std::pair<const char*, const char*>, 5> rows{{{"Surname", "SAMPLE"},
                                                                 {"Given names", "JANE"},
                                                                 {"Nationality", "KANDORELLIAN"},
                                                                 {"Date of birth", "02 JAN 1985"},
                                                                 {"Passport No.", "L898902C3"}}};
  int y = 116;
  for (const auto& [label, value] : rows) {
    letters.text(page, label, {310, y}, 24, cv::Scalar(90, 80, 70));
    letters.text(page, value, {310, y + 28}, 34, kInk);
    y += 80;
  }
  // A lighter band over the bottom 164 rows holds the two MRZ lines in the monospaced face, 68
  // pixels apart.
  cv::rectangle(page, cv::Rect(0, 540, 1000, 164), cv::Scalar(235, 244, 246), cv::FILLED);
  const std::string& mrz = samplePassportMrz();
  const auto split = mrz.find('\n');
  letters.text(page, mrz.substr(0, split), {30, 560}, 38, kInk, true);
  letters.text(page, mrz.substr(split + 1), {30, 628}, 38, kInk, true);
  return {page, {face}};
}

// Weights repeat 7, 3, 1; digits count as themselves, A–Z as 10–35 and anything else, such as the
// filler '<', as 0. Example: "850102" gives 8·7 + 5·3 + 0·1 + 1·7 + 0·3 + 2·1 = 80, so the digit
// is 0.
int checkDigit(const std::string& field) {
  static constexpr std::array<int, 3> weights{7, 3, 1};
  int sum = 0;
  for (std::size_t i = 0; i < field.size(); ++i) {
    const char c = field[i];
    const int value = c >= '0' && c <= '9' ? c - '0' : (c >= 'A' && c <= 'Z' ? c - 'A' + 10 : 0);
    sum += value * weights[i % 3];
  }
  return sum % 10;
}

}  // namespace

const std::string& sampleLicenceText() {
  // Built once, on the first call; later calls return the same string.
  static const std::string text = [] {
    const std::string subfile =
        "DL"
        "DAQD1234567\nDCSSAMPLE\nDACJANE\nDADNONE\nDBB01021985\nDBA01022030\nDBD01022022\n"
        "DBC2\nDAYBRO\nDAU065 IN\nDAG1 MAIN STREET\nDAIKANDORELL CITY\nDAJKD\nDAK123450000\n"
        "DCGUSA\nDCFKD0123456789\r";
    const std::string header = "@\n\x1e\rANSI 636000100001DL";
    // The header is followed by two 4-digit numbers, the subfile's offset and its length; the
    // offset counts the header plus these 8 digits, so it points at the subfile's first character.
    const std::size_t offset = header.size() + 8;
    char numbers[9];
    // numbers holds the 8 digits and the terminating null.
    std::snprintf(numbers, sizeof numbers, "%04zu%04zu", offset, subfile.size());
    return header + numbers + subfile;
  }();
  return text;
}

const std::string& samplePassportMrz() {
  static const std::string mrz = [] {
    const std::string number = "L898902C3";
    const std::string birth = "850102";
    const std::string expiry = "300102";
    std::string line1 = "P<KDRSAMPLE<<JANE";
    line1.resize(44, '<');
    // Number, birth date and expiry each carry their own check digit; with the nationality and sex
    // this makes 28 characters, padded to 42 and closed by a '0' at index 42.
    std::string line2 = number + std::to_string(checkDigit(number)) + "KDR" + birth +
                        std::to_string(checkDigit(birth)) + "F" + expiry +
                        std::to_string(checkDigit(expiry));
    line2.resize(42, '<');
    line2 += "0";
    const std::string composite = line2.substr(0, 10) + line2.substr(13, 7) + line2.substr(21, 22);
    line2 += std::to_string(checkDigit(composite));
    return line1 + "\n" + line2;
  }();
  return mrz;
}

namespace {

// Rendered once per kind and shared.
const Printed& printed(DocumentKind kind) {
  // Indexed by the enum's value, so the four entries match none, idFront, idBack and passport. The
  // lock is held through rendering, so threads asking for a new kind at once render it only once,
  // and returned references stay valid because an entry is assigned only while empty.
  static std::mutex mutex;
  static std::array<Printed, 4> cache;
  std::lock_guard lock(mutex);
  Printed& document = cache[static_cast<std::size_t>(kind)];
  // none is never rendered, so it keeps an empty image and an empty list.
  if (document.image.empty() && kind != DocumentKind::none) {
    Lettering letters;
    switch (kind) {
      case DocumentKind::idFront:
        document = idFront(letters);
        break;
      case DocumentKind::idBack:
        document = idBack(letters);
        break;
      case DocumentKind::passport:
        document = passport(letters);
        break;
      case DocumentKind::none:
        break;
    }
  }
  return document;
}

}  // namespace

const cv::Mat& documentImage(DocumentKind kind) {
  return printed(kind).image;
}

const std::vector<cv::Rect>& checkedAreas(DocumentKind kind) {
  return printed(kind).checked;
}

}  // namespace platform::av::sample
