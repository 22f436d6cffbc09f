/*
 * Keeps a single Tesseract engine behind a mutex. recognise takes the lock, has useLanguage load a
 * model only when the language changes, and reads a grey image. It then gathers every non-blank
 * text line with its confidence and box, and sorts them into reading order. The engine is never
 * destroyed; an exit handler, registered on the first successful load, ends it.
 */
#include "platform/vision/TextRecognizer.h"

#include <leptonica/allheaders.h>
#include <tesseract/baseapi.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace platform::vision {

namespace {

std::string dataPath() {
  // An environment override wins; otherwise a fixed install path is used.
  if (const char* prefix = std::getenv("TESSDATA_PREFIX"))
    return prefix;
  return "/usr/share/tesseract-ocr/5/tessdata";
}

foundation::Error recognitionError(std::string what) {
  return foundation::Error{"VisionErrorDomain", 9, std::move(what)};
}

bool isBlank(const std::string& text) {
  // An empty string also counts as blank, since all_of holds when there are no characters.
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

std::string trimmed(std::string text) {
  // Trailing whitespace of any kind is removed, but at the front only spaces and tabs.
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    text.pop_back();
  const auto start = text.find_first_not_of(" \t");
  return start == std::string::npos ? std::string() : text.substr(start);
}

// Top to bottom; lines whose middles share a row run left to right.
void sortInReadingOrder(std::vector<TextRecognizer::Line>& lines) {
  std::sort(lines.begin(), lines.end(),
            [](const auto& a, const auto& b) { return a.box.y < b.box.y; });
  for (std::size_t start = 0; start < lines.size();) {
    std::size_t end = start + 1;
    const cv::Rect& first = lines[start].box;
    // A line joins the row of the group's first line when its middle lies above that line's
    // bottom. Example: the first line is at y 10 with height 20, so its bottom is 30. A box at y
    // 15 with height 20 has its middle at 25 and joins. One at y 25 has its middle at 35 and
    // starts the next row.
    while (end < lines.size() &&
           lines[end].box.y + lines[end].box.height / 2 < first.y + first.height) {
      ++end;
    }
    std::sort(lines.begin() + static_cast<std::ptrdiff_t>(start),
              lines.begin() + static_cast<std::ptrdiff_t>(end),
              [](const auto& a, const auto& b) { return a.box.x < b.box.x; });
    start = end;
  }
}

}  // namespace

TextRecognizer& TextRecognizer::shared() {
  // Ended by an exit handler instead of a destructor: Tesseract's own caches must outlive it.
  static TextRecognizer* recognizer = new TextRecognizer();
  return *recognizer;
}

TextRecognizer::TextRecognizer() {
  setMsgSeverity(L_SEVERITY_NONE);
}

std::optional<foundation::Error> TextRecognizer::useLanguage(const std::string& language) {
  // If the same language is already loaded, the engine is reused and the costly start is skipped.
  if (engine_ && language_ == language)
    return std::nullopt;
  const std::string path = dataPath();
  std::error_code error;
  if (!std::filesystem::exists(std::filesystem::path(path) / (language + ".traineddata"), error)) {
    return recognitionError("No text recognition model for the language \"" + language +
                            "\" is installed in " + path + ".");
  }
  // The new engine is initialised before the old one is ended, so a failed load leaves the
  // previous language in use.
  auto engine = std::make_unique<tesseract::TessBaseAPI>();
  if (engine->Init(path.c_str(), language.c_str(), tesseract::OEM_LSTM_ONLY) != 0) {
    return recognitionError("The text recognition model for \"" + language +
                            "\" cannot be loaded.");
  }
  if (engine_)
    engine_->End();
  engine_ = std::move(engine);
  language_ = language;
  // Registered after Tesseract's first caches were made, so it runs before they are torn down.
  static const bool endsAtExit = std::atexit([] {
                                   TextRecognizer& recognizer = shared();
                                   std::lock_guard lock(recognizer.mutex_);
                                   if (recognizer.engine_)
                                     recognizer.engine_->End();
                                   recognizer.engine_.reset();
                                 }) == 0;
  (void)endsAtExit;
  return std::nullopt;
}

std::optional<foundation::Error> TextRecognizer::recognise(const cv::Mat& grey,
                                                           const std::string& language,
                                                           std::vector<Line>& lines) {
  std::lock_guard lock(mutex_);
  if (auto failure = useLanguage(language))
    return failure;
  // The vector is cleared only after the model has loaded, so a language error leaves the caller's
  // vector untouched.
  lines.clear();
  // Images under 8 pixels on a side give no lines and never reach the engine.
  if (grey.cols < 8 || grey.rows < 8)
    return std::nullopt;
  engine_->SetPageSegMode(tesseract::PSM_AUTO);
  // This reads one byte per pixel, so `grey` must be 8-bit single channel; its step allows for
  // padded rows.
  engine_->SetImage(grey.data, grey.cols, grey.rows, 1, static_cast<int>(grey.step));
  engine_->SetSourceResolution(300);
  if (engine_->Recognize(nullptr) != 0) {
    engine_->Clear();
    return recognitionError("Text recognition failed on the image.");
  }
  std::unique_ptr<tesseract::ResultIterator> it(engine_->GetIterator());
  if (it) {
    do {
      std::unique_ptr<char[]> text(it->GetUTF8Text(tesseract::RIL_TEXTLINE));
      if (!text || isBlank(text.get()))
        continue;
      int left = 0, top = 0, right = 0, bottom = 0;
      if (!it->BoundingBox(tesseract::RIL_TEXTLINE, &left, &top, &right, &bottom))
        continue;
      // Confidence goes from 0–100 to 0–1, and the box's corners become a position and a size.
      lines.push_back({trimmed(text.get()), it->Confidence(tesseract::RIL_TEXTLINE) / 100.0f,
                       cv::Rect(left, top, right - left, bottom - top)});
    } while (it->Next(tesseract::RIL_TEXTLINE));
  }
  engine_->Clear();
  sortInReadingOrder(lines);
  return std::nullopt;
}

}  // namespace platform::vision
