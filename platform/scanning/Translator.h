#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/foundation/Error.h"
#include "platform/scanning/ApertiumPairs.h"
#include "platform/scanning/TranslateLanguage.h"

namespace platform::scanning {

struct TranslatorOptions {
  TranslateLanguage sourceLanguage;
  TranslateLanguage targetLanguage = englishLanguage();
};

// Either the translated text or an error, never both.
using TranslationCompletion =
    std::function<void(std::optional<std::string>, std::optional<foundation::Error>)>;

// Translates into English with an installed Apertium pair, off the main thread. Each call runs
// the pair's command once; the pair is the unit a longer-lived pipeline would replace.
class Translator : public std::enable_shared_from_this<Translator> {
 public:
  // English and every language with an installed pair into English.
  static std::set<TranslateLanguage> allLanguages(const ApertiumSetup& setup = {});

  static std::shared_ptr<Translator> translator(TranslatorOptions options,
                                                ApertiumSetup setup = {});

  // The completion runs once, on the main queue, after this call has returned; an error when no
  // pair from the source language into the target is installed or the run fails or overruns
  // the time limit. The translator stays alive until its completion has run.
  void translate(std::string text, TranslationCompletion completion);

 private:
  Translator(TranslatorOptions options, ApertiumSetup setup)
      : options_(std::move(options)), setup_(std::move(setup)) {}

  TranslatorOptions options_;
  ApertiumSetup setup_;
};

}  // namespace platform::scanning
