/*
 * Checks language identification in two forms: the asynchronous identifyLanguage, whose answer is
 * gathered by awaitAnswer, and the synchronous LanguageIdentifier::identify, which returns either
 * a code string or an Error in a variant. Text too short or empty to judge comes back as "und"
 * rather than as an error, while bytes that are not UTF-8 are an error.
 */
#include <gtest/gtest.h>

#include "platform/scanning/LanguageIdentifier.h"
#include "platform/scanning/ScanningError.h"
#include "tests/platform/scanning/AwaitAnswer.h"

using namespace platform::scanning;

TEST(LanguageIdentifier, AnswersWithACodeOnTheMainQueue) {
  const struct {
    std::string text;
    std::string code;
  } cases[] = {
      {"El titular de este permiso de conducir debe presentar el documento a la autoridad "
       "cuando se le solicite, junto con una identificación oficial vigente.",
       "es"},
      {"The holder of this driving licence must show it to an officer when asked, together "
       "with a valid proof of identity issued by the state.",
       "en"},
      {"licence card number", "und"},
      {"", "und"},
  };
  // Each case uses a fresh identifier, so no case relies on state left by another.
  for (const auto& c : cases) {
    const auto answer = kd_test::awaitAnswer<std::string>([&](auto completion) {
      LanguageIdentifier().identifyLanguage(c.text, std::move(completion));
    });
    EXPECT_FALSE(answer.error);
    EXPECT_EQ(answer.value, c.code) << c.text;
  }
}

// The two lone high bytes make the text invalid UTF-8, which must yield identificationFailed
// rather than a guessed code.
TEST(LanguageIdentifier, TextThatIsNotUtf8IsAnError) {
  const auto answer = LanguageIdentifier::identify(
      "caf\xe9 con leche y az\xfa"
      "car para todos");
  ASSERT_TRUE(std::holds_alternative<platform::foundation::Error>(answer));
  EXPECT_EQ(std::get<platform::foundation::Error>(answer).code,
            static_cast<int>(ScanningErrorCode::identificationFailed));
}

TEST(LanguageIdentifier, HugeTextIsReadUpToACharacterBoundary) {
  // The loop stops at the first length of at least 3 << 20 = 3,145,728 bytes. A cut made by byte
  // count could land inside one of the sentence's two-byte characters, and the result must still
  // be "es".
  std::string text;
  while (text.size() < (3u << 20))
    text += "La educación pública es un derecho de todos. ";
  EXPECT_EQ(std::get<std::string>(LanguageIdentifier::identify(text)), "es");
}
