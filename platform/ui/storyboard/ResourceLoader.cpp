#include "platform/ui/storyboard/ResourceLoader.h"

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "platform/foundation/TextFile.h"
#include "platform/ui/storyboard/DocumentError.h"
#include "platform/ui/storyboard/DocumentParser.h"

namespace platform::ui::storyboard {

namespace {
using Code = DocumentErrorCode;
namespace fs = std::filesystem;

struct ResourceText {
  std::string fileName;
  std::string text;
};

Result<ResourceText> readResource(std::string_view name, std::string_view extension,
                                  const std::shared_ptr<foundation::Bundle>& given) {
  // A null bundle falls back to the main bundle.
  const auto bundle = given ? given : foundation::Bundle::main();
  const std::string fileName = std::string(name) + "." + std::string(extension);
  std::error_code error;
  // An error from the query also counts as a missing folder.
  if (!fs::is_directory(bundle->bundlePath(), error)) {
    return documentError(Code::missingBundle, fileName, 0,
                         "the bundle folder " + bundle->bundlePath() + " does not exist");
  }
  const auto path = bundle->path(name, extension);
  if (!path) {
    return documentError(Code::missingFile, fileName, 0,
                         "no such file in the bundle " + bundle->bundlePath());
  }
  // If the size cannot be found, the limit check is skipped and the read decides.
  const auto size = fs::file_size(*path, error);
  if (!error && size > maximumDocumentSize) {
    return documentError(Code::tooLarge, fileName, 0,
                         "file of " + std::to_string(size) + " bytes is larger than " +
                             std::to_string(maximumDocumentSize));
  }
  auto text = foundation::readTextFile(*path);
  if (!text)
    return documentError(Code::unreadable, fileName, 0, "cannot be read as UTF-8 text: " + *path);
  return ResourceText{fileName, std::move(*text)};
}
}  // namespace

Result<StoryboardDocument> loadStoryboard(std::string_view name,
                                          const std::shared_ptr<foundation::Bundle>& bundle) {
  // A read error is passed on unchanged, so the parser runs only on text that was read.
  const auto resource = readResource(name, storyboardExtension, bundle);
  if (!resource)
    return resource.error();
  return parseStoryboard(resource->text, resource->fileName);
}

Result<NibDocument> loadNib(std::string_view name,
                            const std::shared_ptr<foundation::Bundle>& bundle) {
  const auto resource = readResource(name, nibExtension, bundle);
  if (!resource)
    return resource.error();
  return parseNib(resource->text, resource->fileName);
}

}  // namespace platform::ui::storyboard
