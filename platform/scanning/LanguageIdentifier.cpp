#include "platform/scanning/LanguageIdentifier.h"

// CLD2's header uses FILE without including its declaration.
#include <cstdio>

#include <cld2/public/compact_lang_det.h>

#include <algorithm>
#include <utility>

#include "platform/dispatch/DispatchQueue.h"
#include "platform/scanning/MainQueueAnswer.h"
#include "platform/scanning/ScanningError.h"

namespace platform::scanning {
namespace {

// More text does not change the answer, and CLD2 takes an int length.
constexpr std::size_t kMaxScannedBytes = 1 << 20;

// The length of at most `limit` bytes of the text that ends on a whole UTF-8 character.
std::size_t wholeCharacters(const std::string& text, std::size_t limit) {
  std::size_t length = std::min(text.size(), limit);
  while (length > 0 && length < text.size() &&
         (static_cast<unsigned char>(text[length]) & 0xc0) == 0x80) {
    --length;
  }
  return length;
}

}  // namespace

std::variant<std::string, foundation::Error> LanguageIdentifier::identify(const std::string& text) {
  const int length = static_cast<int>(wholeCharacters(text, kMaxScannedBytes));
  bool reliable = false;
  int validPrefix = 0;
  const CLD2::Language language =
      CLD2::DetectLanguageCheckUTF8(text.data(), length, true, &reliable, &validPrefix);
  if (validPrefix < length) {
    return scanningError(ScanningErrorCode::identificationFailed, "The text is not valid UTF-8.");
  }
  if (!reliable || language == CLD2::UNKNOWN_LANGUAGE)
    return std::string(kUndeterminedLanguage);
  return std::string(CLD2::LanguageCode(language));
}

void LanguageIdentifier::identifyLanguage(std::string text, LanguageCompletion completion) const {
  dispatch::DispatchQueue::global().async(
      [text = std::move(text), completion = std::move(completion)]() mutable {
        answerOnMain(std::move(completion), identify(text));
      });
}

}  // namespace platform::scanning
