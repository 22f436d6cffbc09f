/*
 * Reads text resources from the SDK bundle and splits semicolon-separated text into rows and
 * cells. Reading yields nothing when the bundle, the resource or its text is missing.
 */
#include "core/ResourceText.h"

#include "core/SdkBundle.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/TextFile.h"
#include "platform/foundation/TextOperations.h"

namespace kandorell {

namespace foundation = platform::foundation;

std::optional<std::string> readResourceText(std::string_view name, std::string_view type) {
  const auto& bundle = sdkBundle();
  if (!bundle)
    return std::nullopt;
  const auto path = bundle->path(name, type);
  if (!path)
    return std::nullopt;
  const auto text = foundation::readTextFile(*path);
  if (!text) {
    foundation::print("File Read Error for file " + *path);
    return std::nullopt;
  }
  // Carriage returns are replaced first, so a CRLF becomes two line feeds that the second pass
  // joins. The second pass replaces non-overlapping pairs once, so four line feeds in a row become
  // two.
  return foundation::replacingOccurrences(foundation::replacingOccurrences(*text, "\r", "\n"),
                                          "\n\n", "\n");
}

std::vector<std::vector<std::string>> splitCSV(std::string_view text) {
  std::vector<std::vector<std::string>> rows;
  for (const auto& line : foundation::componentsSeparatedBy(text, "\n")) {
    // A trailing line feed produces a final row holding one empty cell.
    rows.push_back(foundation::componentsSeparatedBy(line, ";"));
  }
  return rows;
}

}  // namespace kandorell
