/*
 * Lists and runs translations into English through installed Apertium pairs. allLanguages and
 * translate both read the same installedPairsIntoEnglish map. translate does its lookup and
 * runApertium call on a global queue, then passes the result and the translator itself to
 * answerOnMain.
 */
#include "platform/scanning/Translator.h"

#include <utility>
#include <variant>

#include "platform/dispatch/DispatchQueue.h"
#include "platform/scanning/MainQueueAnswer.h"
#include "platform/scanning/ScanningError.h"

namespace platform::scanning {

// English is always in the set even with no pair installed, and each installed source code adds
// one entry.
std::set<TranslateLanguage> Translator::allLanguages(const ApertiumSetup& setup) {
  std::set<TranslateLanguage> languages = {englishLanguage()};
  for (const auto& [code, mode] : installedPairsIntoEnglish(setup))
    languages.insert({code});
  return languages;
}

std::shared_ptr<Translator> Translator::translator(TranslatorOptions options, ApertiumSetup setup) {
  return std::shared_ptr<Translator>(new Translator(std::move(options), std::move(setup)));
}

void Translator::translate(std::string text, TranslationCompletion completion) {
  using dispatch::DispatchQueue;
  // shared_from_this needs an owning shared_ptr, which the private constructor and translator()
  // guarantee.
  DispatchQueue::global().async([self = shared_from_this(), text = std::move(text),
                                 completion = std::move(completion)]() mutable {
    // Starts as the unsupported-language error, so a non-English target or an uninstalled source
    // answers with it unchanged.
    std::variant<std::string, foundation::Error> result =
        scanningError(ScanningErrorCode::unsupportedLanguage,
                      "No translation from " + self->options_.sourceLanguage.code + " to " +
                          self->options_.targetLanguage.code + " is installed.");
    if (self->options_.targetLanguage == englishLanguage()) {
      const auto pairs = installedPairsIntoEnglish(self->setup_);
      const auto pair = pairs.find(self->options_.sourceLanguage.code);
      if (pair != pairs.end())
        result = runApertium(self->setup_, pair->second, text);
    }
    answerOnMain(std::move(completion), std::move(result), std::move(self));
  });
}

}  // namespace platform::scanning
