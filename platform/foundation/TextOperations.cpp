/*
 * Text helpers over UTF-8 strings. Case-insensitive search converts both sides to UTF-16, folds
 * case with the options the current locale's language selects, composes to NFC and searches the
 * result. Trimming walks whole code points inward from each end with ICU's UTF-8 macros. Splitting
 * and replacing work on raw bytes, and sorting relies on byte order.
 */
#include "platform/foundation/TextOperations.h"

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>

#include "platform/foundation/IcuText.h"
#include "platform/foundation/Locale.h"

namespace platform::foundation {

namespace {
icu::UnicodeString foldedForSearch(std::string_view text, uint32_t foldOptions) {
  icu::UnicodeString folded = toUnicode(text);
  folded.foldCase(foldOptions);
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  // If the NFC normalizer is unavailable or normalization fails, the case-folded text is used as
  // it is.
  if (U_FAILURE(status))
    return folded;
  icu::UnicodeString composed = nfc->normalize(folded, status);
  return U_SUCCESS(status) ? composed : folded;
}

// Turkic languages fold dotted and dotless i differently.
uint32_t foldOptionsForCurrentLocale() {
  const std::string language = icu::Locale(Locale::current().identifier.c_str()).getLanguage();
  // Only the language part counts, so "tr_TR" and "az" both select the Turkic option; any other
  // locale, including one ICU cannot parse, gets default folding.
  return language == "tr" || language == "az" ? U_FOLD_CASE_EXCLUDE_SPECIAL_I : U_FOLD_CASE_DEFAULT;
}

// Tab, the line breaks U+000A to U+000D and U+0085, and the separators of categories Zs, Zl, Zp.
bool isWhitespaceOrNewline(UChar32 c) {
  if (c == '\t' || (c >= 0x0A && c <= 0x0D) || c == 0x85)
    return true;
  const auto category = u_charType(c);
  return category == U_SPACE_SEPARATOR || category == U_LINE_SEPARATOR ||
         category == U_PARAGRAPH_SEPARATOR;
}
}  // namespace

bool localizedCaseInsensitiveContains(std::string_view text, std::string_view needle) {
  // Checked before folding, so an empty needle is false even when the text is empty.
  if (needle.empty())
    return false;
  const uint32_t options = foldOptionsForCurrentLocale();
  return foldedForSearch(text, options).indexOf(foldedForSearch(needle, options)) >= 0;
}

std::string trimmingWhitespaceAndNewlines(std::string_view text) {
  const auto* s = reinterpret_cast<const uint8_t*>(text.data());
  const auto length = static_cast<int32_t>(text.size());
  int32_t start = 0;
  while (start < length) {
    int32_t next = start;
    UChar32 c;
    // U8_NEXT moves `next` past one code point, so `start` advances only over whole characters
    // that are white space.
    U8_NEXT(s, next, length, c);
    if (!isWhitespaceOrNewline(c))
      break;
    start = next;
  }
  int32_t end = length;
  while (end > start) {
    int32_t previous = end;
    UChar32 c;
    // U8_PREV never steps before `start`, so the two scans cannot cross; e.g. "  a " gives start 2
    // and end 3, returning "a".
    U8_PREV(s, start, previous, c);
    if (!isWhitespaceOrNewline(c))
      break;
    end = previous;
  }
  return std::string(
      text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)));
}

std::vector<std::string> componentsSeparatedBy(std::string_view text, std::string_view separator) {
  if (separator.empty())
    return {std::string(text)};
  std::vector<std::string> pieces;
  std::size_t from = 0;
  for (auto at = text.find(separator); at != std::string_view::npos;
       at = text.find(separator, from)) {
    pieces.emplace_back(text.substr(from, at - from));
    from = at + separator.size();
  }
  pieces.emplace_back(text.substr(from));
  return pieces;
}

std::string replacingOccurrences(std::string_view text, std::string_view of,
                                 std::string_view with) {
  if (of.empty())
    return std::string(text);
  const auto pieces = componentsSeparatedBy(text, of);
  // componentsSeparatedBy returns at least one piece here, so front() is valid; e.g. "a-b" with
  // "-" replaced by "+" joins ["a", "b"] as "a+b".
  std::string out = pieces.front();
  for (std::size_t i = 1; i < pieces.size(); ++i)
    out.append(with).append(pieces[i]);
  return out;
}

std::vector<std::string> sortedByCodePoints(std::vector<std::string> texts) {
  // std::string compares bytes as unsigned char, which orders UTF-8 by code point.
  std::sort(texts.begin(), texts.end());
  return texts;
}

}  // namespace platform::foundation
