#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/foundation/URL.h"

namespace platform::foundation {

// A folder of resources with an identifier. A folder is a bundle when it holds the identifier
// file "bundle.id" (the identifier on its first line); folders named "*.bundle" inside the main
// bundle's folder, or beside the library that holds this code or in its installed data folder,
// are found by identifier without registration.
class Bundle {
 public:
  static constexpr std::string_view identifierFileName = "bundle.id";
  static constexpr std::string_view stringsFileName = "Localizable.strings";

  Bundle(std::string identifier, std::string folder);

  // Makes the folder reachable under the identifier, replacing an earlier registration.
  static std::shared_ptr<Bundle> registerBundle(std::string identifier, std::string_view folder);
  // The registered or discovered bundle with that identifier; null when there is none.
  static std::shared_ptr<Bundle> withIdentifier(std::string_view identifier);

  // The application's bundle: by default the executable's folder. Hosts and tests may replace it.
  static std::shared_ptr<Bundle> main();
  static void setMain(std::string_view folder);

  const std::string& bundleIdentifier() const { return identifier_; }
  const std::string& bundlePath() const { return folder_; }

  // The path of the existing resource "name.type" (just "name" when the type is empty), never
  // outside the bundle's folder: a name or type holding "/" or "..", or a resource that resolves
  // to a place outside the folder, gives absent.
  std::optional<std::string> path(std::string_view forResource, std::string_view ofType) const;
  std::optional<URL> url(std::string_view forResource, std::string_view withExtension) const;

  // The translation of the key in the bundle's strings file; the key itself when there is none.
  // The file holds one entry a line: the key, a tab, the translation; "#" starts a comment line.
  std::string localizedString(std::string_view key) const;

 private:
  const std::unordered_map<std::string, std::string>& strings() const;

  std::string identifier_;
  std::string folder_;
  mutable std::once_flag stringsOnce_;
  mutable std::unordered_map<std::string, std::string> strings_;
};

}  // namespace platform::foundation
