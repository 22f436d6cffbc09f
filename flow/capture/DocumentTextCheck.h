#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/foundation/Error.h"
#include "platform/gfx/Bitmap.h"
#include "platform/scanning/TranslateLanguage.h"
#include "platform/vision/Request.h"

namespace kandorell {

// Whether crops show a document: the text recognised in them must hold a document keyword. The
// language of the text is identified beside the check and, when it is not English, the text is
// translated; both only print, and the check waits for neither.
class DocumentTextCheck {
 public:
  // Recognises the text of each image in order, on the caller's thread (it blocks).
  static bool isDocumentText(
      const std::vector<std::shared_ptr<const platform::gfx::Bitmap>>& images);

  // For each language of the set, in order, that language when its code is `code`, else an
  // empty entry.
  static std::vector<std::optional<platform::scanning::TranslateLanguage>> matchTranslateLanguages(
      const std::set<platform::scanning::TranslateLanguage>& languages, const std::string& code);

 private:
  // What recognition collected; a later translation replaces it.
  using SharedText = std::shared_ptr<std::string>;

  static void collectRecognizedText(const SharedText& text,
                                    const platform::vision::Request& request,
                                    const std::optional<platform::foundation::Error>& error);
  static void handleLanguage(const SharedText& text, const std::optional<std::string>& code,
                             const std::optional<platform::foundation::Error>& error);
  static void storeTranslation(const SharedText& text, const std::optional<std::string>& translated,
                               const std::optional<platform::foundation::Error>& error);
};

}  // namespace kandorell
