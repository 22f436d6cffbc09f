/*
 * Exercises translation into English through Translator, and the child-process runner it sits on.
 * Tests that fake a pair write a one-line .mode file into a temporary data folder and pass that
 * folder with a time limit as ApertiumSetup. A line that sleeps then runs into the limit, and a
 * line that exits with failure counts as a failed translation. runChildProcess takes the program
 * and its arguments, standard input, a time limit and an output byte limit, and returns
 * ChildOutput or an Error.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "platform/scanning/ChildProcess.h"
#include "platform/scanning/ScanningError.h"
#include "platform/scanning/Translator.h"
#include "tests/platform/scanning/AwaitAnswer.h"
#include "tests/support/TemporaryFolder.h"

using namespace platform::scanning;
using namespace std::chrono_literals;

namespace {

using Answer = kd_test::Answer<std::string>;

// Translates with a translator that nothing else holds while the work runs.
Answer translate(TranslatorOptions options, const std::string& text, ApertiumSetup setup = {}) {
  // awaitAnswer gathers whatever the completion delivers, value or error, into the returned
  // Answer.
  return kd_test::awaitAnswer<std::string>([&](auto completion) {
    Translator::translator(std::move(options), std::move(setup))
        ->translate(text, std::move(completion));
  });
}

}  // namespace

TEST(Translator, OffersEnglishAndTheInstalledPairsIntoEnglish) {
  // With no setup, allLanguages reads the installed pairs, so this test needs a Spanish pair into
  // English to be installed.
  const auto languages = Translator::allLanguages();
  EXPECT_TRUE(languages.contains(TranslateLanguage{"en"}));
  EXPECT_TRUE(languages.contains(TranslateLanguage{"es"}));
}

TEST(Translator, TranslatesSpanishIntoEnglish) {
  // Checks single words rather than the whole sentence, so small changes in the pair's wording do
  // not fail the test.
  const Answer answer = translate({TranslateLanguage{"es"}}, "El perro come pan en la casa.");
  ASSERT_FALSE(answer.error) << answer.error->description();
  ASSERT_TRUE(answer.value);
  EXPECT_NE(answer.value->find("dog"), std::string::npos) << *answer.value;
  EXPECT_NE(answer.value->find("house"), std::string::npos) << *answer.value;
}

TEST(Translator, MissingPairIsAnError) {
  // French has no pair here, and Spanish into German is not a pair into English; both must fail
  // with the same code.
  for (const TranslatorOptions& options :
       {TranslatorOptions{TranslateLanguage{"fr"}},
        TranslatorOptions{TranslateLanguage{"es"}, TranslateLanguage{"de"}}}) {
    const Answer answer = translate(options, "Bonjour tout le monde.");
    EXPECT_FALSE(answer.value);
    ASSERT_TRUE(answer.error);
    EXPECT_EQ(answer.error->code, static_cast<int>(ScanningErrorCode::unsupportedLanguage));
  }
}

TEST(Translator, HangingPairIsEndedAtTheTimeLimit) {
  kd_test::TemporaryFolder data;
  // A mode named hang-eng makes "hang" a source language. Its line sleeps 60 s, far past the 0.5 s
  // limit set next.
  data.write("modes/hang-eng.mode", "sleep 60\n");
  const ApertiumSetup setup{data.path(), 0.5s};
  EXPECT_TRUE(Translator::allLanguages(setup).contains(TranslateLanguage{"hang"}));

  // Finishing in under 20 s shows the child was ended near the limit instead of running its full
  // 60 s.
  const auto started = std::chrono::steady_clock::now();
  const Answer answer = translate({TranslateLanguage{"hang"}}, "texto", setup);
  EXPECT_LT(std::chrono::steady_clock::now() - started, 20s);
  EXPECT_FALSE(answer.value);
  ASSERT_TRUE(answer.error);
  EXPECT_EQ(answer.error->code, static_cast<int>(ScanningErrorCode::timedOut));
}

TEST(Translator, FailingPairIsAnError) {
  kd_test::TemporaryFolder data;
  data.write("modes/fail-eng.mode", "false\n");
  // The 20 s limit is generous, so timedOut is not expected; the error comes from the command's
  // failing exit.
  const Answer answer = translate({TranslateLanguage{"fail"}}, "texto", {data.path(), 20s});
  EXPECT_FALSE(answer.value);
  ASSERT_TRUE(answer.error);
  EXPECT_EQ(answer.error->code, static_cast<int>(ScanningErrorCode::translationFailed));
}

TEST(ChildProcess, ProgramThatCannotStartIsAnError) {
  // The 5 s and 1024-byte limits play no part when the program cannot be started.
  const auto run = runChildProcess({"kd-no-such-program"}, "input", 5s, 1024);
  ASSERT_TRUE(std::holds_alternative<platform::foundation::Error>(run));
}

TEST(ChildProcess, OutputBeyondTheLimitIsAnError) {
  // head writes 100,000 bytes against a 1,000-byte limit, so that run is an error. cat then echoes
  // 200,000 bytes under a 1 << 20 = 1,048,576-byte limit and must return them unchanged.
  const auto run = runChildProcess({"head", "-c", "100000", "/dev/zero"}, "", 10s, 1000);
  ASSERT_TRUE(std::holds_alternative<platform::foundation::Error>(run));
  const auto echoed = runChildProcess({"cat"}, std::string(200000, 'x'), 10s, 1 << 20);
  ASSERT_TRUE(std::holds_alternative<ChildOutput>(echoed));
  EXPECT_EQ(std::get<ChildOutput>(echoed).standardOutput, std::string(200000, 'x'));
}
