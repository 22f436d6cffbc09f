/*
 * Decides whether document crops hold a known keyword by running accurate text recognition over
 * each crop into one shared string, then searching that string case-insensitively. Beside the
 * check, the same string goes to language identification; a non-English result with a matching
 * translation language sends it to a translator, whose output overwrites the string and is
 * printed. The shared pointer keeps the string alive for those callbacks after isDocumentText has
 * returned.
 */
#include "flow/capture/DocumentTextCheck.h"

#include <algorithm>

#include "core/DocumentKeywords.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/TextOperations.h"
#include "platform/scanning/LanguageIdentifier.h"
#include "platform/scanning/Translator.h"
#include "platform/vision/ImageRequestHandler.h"
#include "platform/vision/RecognizeTextRequest.h"
#include "platform/vision/RecognizedTextObservation.h"

namespace kandorell {

using platform::foundation::print;
using platform::scanning::TranslateLanguage;

bool DocumentTextCheck::isDocumentText(
    const std::vector<std::shared_ptr<const platform::gfx::Bitmap>>& images) {
  const auto text = std::make_shared<std::string>();
  // One request is reused for every image, so each image's lines append to the same text in image
  // order.
  auto request = std::make_shared<platform::vision::RecognizeTextRequest>(
      [text](platform::vision::Request& done,
             const std::optional<platform::foundation::Error>& error) {
        collectRecognizedText(text, done, error);
      });
  request->recognitionLevel = platform::vision::RequestTextRecognitionLevel::accurate;
  for (const auto& image : images) {
    // A failed reading adds no text.
    platform::vision::ImageRequestHandler(image).perform({request});
  }
  print(*text);
  platform::scanning::LanguageIdentifier().identifyLanguage(
      *text,
      [text](std::optional<std::string> code, std::optional<platform::foundation::Error> error) {
        handleLanguage(text, code, error);
      });
  const auto& keywords = documentKeywords();
  // A single keyword found anywhere is enough; an empty keyword list yields false.
  return std::any_of(keywords.begin(), keywords.end(), [&](const std::string& keyword) {
    return platform::foundation::localizedCaseInsensitiveContains(*text, keyword);
  });
}

void DocumentTextCheck::collectRecognizedText(
    const SharedText& text, const platform::vision::Request& request,
    const std::optional<platform::foundation::Error>& error) {
  // A failed request, or one with no results, leaves the text as it was.
  if (error || !request.results())
    return;
  for (const auto& result : *request.results()) {
    const auto* observation = result->as<platform::vision::RecognizedTextObservation>();
    if (!observation)
      continue;
    // Only the best candidate of each observation counts, and an observation with none adds
    // nothing. Each line is wrapped in newlines, so lines "ID" and "NAME" give "\nID\n\nNAME\n",
    // and a phrase split over two lines does not match a keyword written with a space.
    const auto candidates = observation->topCandidates(1);
    if (!candidates.empty())
      *text += "\n" + candidates.front().string + "\n";
  }
}

void DocumentTextCheck::handleLanguage(const SharedText& text,
                                       const std::optional<std::string>& code,
                                       const std::optional<platform::foundation::Error>& error) {
  // An error is only printed; a code that still arrives is handled below.
  if (error)
    print("Failed with error: " + error->description());
  if (!code || *code == platform::scanning::kUndeterminedLanguage) {
    print("No language was identified");
    return;
  }
  // English text needs no translation.
  if (*code == platform::scanning::englishLanguage().code)
    return;
  std::optional<TranslateLanguage> source;
  // Every translator language whose code matches is considered and the last one wins; with no
  // match nothing is translated.
  for (auto& match :
       matchTranslateLanguages(platform::scanning::Translator::allLanguages(), *code)) {
    if (match)
      source = std::move(match);
  }
  if (!source)
    return;
  platform::scanning::Translator::translator({*source})->translate(
      *text, [text](std::optional<std::string> translated,
                    std::optional<platform::foundation::Error> failure) {
        storeTranslation(text, translated, failure);
      });
}

// One entry per language of the set, so the result is as long as the set and keeps its order.
std::vector<std::optional<TranslateLanguage>> DocumentTextCheck::matchTranslateLanguages(
    const std::set<TranslateLanguage>& languages, const std::string& code) {
  std::vector<std::optional<TranslateLanguage>> matches;
  for (const auto& language : languages) {
    matches.push_back(language.code == code ? std::optional(language) : std::nullopt);
  }
  return matches;
}

void DocumentTextCheck::storeTranslation(const SharedText& text,
                                         const std::optional<std::string>& translated,
                                         const std::optional<platform::foundation::Error>& error) {
  // A failed translation keeps the recognised text in place.
  if (error || !translated)
    return;
  *text = *translated;
  print(*text);
}

}  // namespace kandorell
