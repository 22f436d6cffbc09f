/*
 * Compiles a pattern once with ICU and keeps it behind a const shared_ptr, so copies of a
 * RegularExpression reuse one compiled pattern. Each replacement creates its own matcher over a
 * UTF-16 copy of the input, so concurrent calls share no matcher state.
 */
#include "platform/foundation/RegularExpression.h"

#include <unicode/regex.h>

#include "platform/foundation/IcuText.h"

namespace platform::foundation {

struct RegularExpression::Compiled {
  std::unique_ptr<icu::RegexPattern> pattern;
};

RegularExpression::RegularExpression(std::shared_ptr<const Compiled> compiled)
    : compiled_(std::move(compiled)) {}

std::optional<RegularExpression> RegularExpression::make(std::string_view pattern) {
  UErrorCode status = U_ZERO_ERROR;
  UParseError where;
  std::unique_ptr<icu::RegexPattern> compiled(
      icu::RegexPattern::compile(toUnicode(pattern), 0, where, status));
  if (U_FAILURE(status) || !compiled)
    return std::nullopt;
  return RegularExpression(std::make_shared<const Compiled>(Compiled{std::move(compiled)}));
}

std::string RegularExpression::stringByReplacingMatches(std::string_view in,
                                                        std::string_view withTemplate) const {
  UErrorCode status = U_ZERO_ERROR;
  const icu::UnicodeString text = toUnicode(in);
  std::unique_ptr<icu::RegexMatcher> matcher(compiled_->pattern->matcher(text, status));
  // Any ICU failure, whether creating the matcher or replacing, returns the input unchanged rather
  // than a partial result.
  if (U_FAILURE(status))
    return std::string(in);
  const icu::UnicodeString replaced = matcher->replaceAll(toUnicode(withTemplate), status);
  if (U_FAILURE(status))
    return std::string(in);
  return toUTF8(replaced);
}

}  // namespace platform::foundation
