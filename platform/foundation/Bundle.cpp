/*
 * Keeps one registry for the whole process that maps identifiers to bundles, and resolves resource
 * paths inside a bundle's folder. A lookup by identifier tries explicit registrations first, then
 * the main bundle, then a cache of bundles found by scanning search folders for "*.bundle"
 * directories whose identifier file matches. All registry state sits behind a single mutex. The
 * main bundle is built lazily from the executable's folder, and replacing it empties the discovery
 * cache, because the first search folder is the main bundle's. Each bundle parses its strings
 * table once, on its first lookup.
 */
#include "platform/foundation/Bundle.h"

#include <dlfcn.h>

#include <filesystem>
#include <map>
#include <system_error>
#include <vector>

#include "platform/foundation/TextFile.h"
#include "platform/foundation/TextOperations.h"

namespace platform::foundation {

namespace fs = std::filesystem;

namespace {
// Registrations take precedence over discovery and survive setMain; only the discovered map is
// cleared there.
struct Registry {
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<Bundle>, std::less<>> registered;
  // Found without registration; forgotten when the main bundle changes.
  std::map<std::string, std::shared_ptr<Bundle>, std::less<>> discovered;
  std::shared_ptr<Bundle> main;
};
Registry& registry() {
  static Registry instance;
  return instance;
}

// weakly_canonical resolves symlinks in the part of the path that exists and tolerates a missing
// tail; on error the folder is kept as given, so a bundle can still be made for it.
std::string canonicalFolder(std::string_view folder) {
  std::error_code error;
  const fs::path resolved = fs::weakly_canonical(fs::path(folder), error);
  return error ? std::string(folder) : resolved.string();
}

// The identifier written in the folder's identifier file; empty when it has none.
std::string identifierOfFolder(const fs::path& folder) {
  // Only the first line counts, trimmed, so a file reading "  abc  " followed by more lines gives
  // "abc".
  const auto text = readTextFile((folder / Bundle::identifierFileName).string());
  if (!text)
    return {};
  return trimmingWhitespaceAndNewlines(componentsSeparatedBy(*text, "\n").front());
}

std::string executableFolder() {
  std::error_code error;
  // On Linux this link names the running program; if it cannot be read, the working directory is
  // used instead.
  const fs::path executable = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::current_path(error).string() : executable.parent_path().string();
}

// The folder of the shared library (or the program) that holds this code.
std::optional<fs::path> loadedLibraryFolder() {
  // Any object in this code serves; dladdr maps its address to the shared object that holds it,
  // and its value is never read.
  static const char anchor = 0;
  Dl_info info{};
  if (dladdr(&anchor, &info) == 0 || info.dli_fname == nullptr || *info.dli_fname == '\0')
    return std::nullopt;
  std::error_code error;
  const fs::path library = fs::canonical(info.dli_fname, error);
  if (error)
    return std::nullopt;
  return library.parent_path();
}

// Where bundles are found by identifier: beside the main bundle, then beside the library that
// holds this code and in that library's installed data folder, so that an installed SDK finds
// its own bundle whatever folder the host's program lies in.
std::vector<std::string> discoveryFolders(const std::string& mainFolder) {
  // The main folder comes first, so a match beside the main bundle wins over one beside the
  // library.
  std::vector<std::string> folders{mainFolder};
  if (const auto library = loadedLibraryFolder()) {
    folders.push_back(library->string());
    // lexically_normal collapses "." and ".." in the joined path without touching the filesystem.
    folders.push_back((*library / KD_BUNDLES_FROM_LIBRARY).lexically_normal().string());
  }
  return folders;
}

std::shared_ptr<Bundle> makeBundleOfFolder(std::string_view folder) {
  const std::string resolved = canonicalFolder(folder);
  return std::make_shared<Bundle>(identifierOfFolder(resolved), resolved);
}

// Callers hold reg.mutex; the main bundle is created on first need.
std::shared_ptr<Bundle> mainLocked(Registry& reg) {
  if (!reg.main)
    reg.main = makeBundleOfFolder(executableFolder());
  return reg.main;
}

// The first match in directory order wins. An error opening or advancing the iterator ends the
// scan and gives null.
std::shared_ptr<Bundle> discover(std::string_view identifier, const std::string& searchFolder) {
  std::error_code error;
  for (fs::directory_iterator it(searchFolder, error), end; !error && it != end;
       it.increment(error)) {
    const fs::path& candidate = it->path();
    std::error_code unreadable;  // an entry that cannot be examined is skipped, not the rest
    // is_directory follows symlinks, so a linked "*.bundle" folder also qualifies.
    if (candidate.extension() != ".bundle" || !it->is_directory(unreadable))
      continue;
    if (identifierOfFolder(candidate) == identifier) {
      return std::make_shared<Bundle>(std::string(identifier), canonicalFolder(candidate.string()));
    }
  }
  return nullptr;
}

// ".." is rejected anywhere in the part, so "a..b" is refused as well as "../x".
bool isPlainName(std::string_view part) {
  return part.find('/') == std::string_view::npos && part.find("..") == std::string_view::npos &&
         part.find('\0') == std::string_view::npos;
}

// "." means the file is the folder itself. A result that starts with ".." lies outside: "/b/z"
// against "/b/x" gives "../z". An empty result means no relative path could be formed.
bool isInside(const fs::path& file, const fs::path& folder) {
  const fs::path relative = file.lexically_relative(folder);
  return !relative.empty() && relative != "." && *relative.begin() != "..";
}
}  // namespace

Bundle::Bundle(std::string identifier, std::string folder)
    : identifier_(std::move(identifier)), folder_(std::move(folder)) {}

// A bundle already returned for the old registration stays valid for its holders; only the map
// entry changes.
std::shared_ptr<Bundle> Bundle::registerBundle(std::string identifier, std::string_view folder) {
  auto bundle = std::make_shared<Bundle>(identifier, canonicalFolder(folder));
  auto& reg = registry();
  std::lock_guard lock(reg.mutex);
  reg.registered[std::move(identifier)] = bundle;
  return bundle;
}

std::shared_ptr<Bundle> Bundle::withIdentifier(std::string_view identifier) {
  // This keeps an empty query from matching a main bundle that has no identifier file.
  if (identifier.empty())
    return nullptr;
  auto& reg = registry();
  std::lock_guard lock(reg.mutex);
  if (auto it = reg.registered.find(identifier); it != reg.registered.end())
    return it->second;
  const auto mainBundle = mainLocked(reg);
  if (mainBundle->bundleIdentifier() == identifier)
    return mainBundle;
  if (auto it = reg.discovered.find(identifier); it != reg.discovered.end())
    return it->second;
  // The scan runs under the registry mutex, so other lookups wait meanwhile. Only hits are cached,
  // so a missing identifier is searched for again on every call.
  for (const auto& folder : discoveryFolders(mainBundle->bundlePath())) {
    if (auto found = discover(identifier, folder)) {
      reg.discovered.emplace(std::string(identifier), found);
      return found;
    }
  }
  return nullptr;
}

std::shared_ptr<Bundle> Bundle::main() {
  auto& reg = registry();
  std::lock_guard lock(reg.mutex);
  return mainLocked(reg);
}

void Bundle::setMain(std::string_view folder) {
  // Built before the lock is taken, so the identifier file is read outside the mutex.
  auto bundle = makeBundleOfFolder(folder);
  auto& reg = registry();
  std::lock_guard lock(reg.mutex);
  reg.main = std::move(bundle);
  reg.discovered.clear();
}

std::optional<std::string> Bundle::path(std::string_view forResource,
                                        std::string_view ofType) const {
  if (forResource.empty() || !isPlainName(forResource) || !isPlainName(ofType)) {
    return std::nullopt;
  }
  std::string fileName(forResource);
  if (!ofType.empty()) {
    fileName += '.';
    fileName += ofType;
  }
  std::error_code error;
  // Both sides are resolved, so isInside compares like with like, even when folder_ was stored
  // unresolved.
  const fs::path folder = fs::canonical(folder_, error);
  if (error)
    return std::nullopt;
  // canonical fails for a missing file, giving absent. A resource that is a symlink to a file
  // outside the folder resolves there, and isInside rejects it.
  const fs::path file = fs::canonical(folder / fileName, error);
  if (error || !isInside(file, folder))
    return std::nullopt;
  return file.string();
}

std::optional<URL> Bundle::url(std::string_view forResource, std::string_view withExtension) const {
  const auto found = path(forResource, withExtension);
  if (!found)
    return std::nullopt;
  return URL::fileURL(*found);
}

std::string Bundle::localizedString(std::string_view key) const {
  const auto& table = strings();
  if (auto it = table.find(std::string(key)); it != table.end())
    return it->second;
  return std::string(key);
}

const std::unordered_map<std::string, std::string>& Bundle::strings() const {
  // call_once builds the table once per bundle, even with concurrent callers. A missing or
  // unreadable file leaves it empty for good, and later edits to the file are never seen.
  std::call_once(stringsOnce_, [this] {
    const auto file = path(stringsFileName, "");
    const auto text = file ? readTextFile(*file) : std::nullopt;
    if (!text)
      return;
    for (const auto& line : componentsSeparatedBy(*text, "\n")) {
      if (line.empty() || line.front() == '#')
        continue;
      const auto tab = line.find('\t');
      if (tab == std::string::npos)
        continue;
      // Only the first tab separates key from value, and later tabs stay in the value. A trailing
      // "\r" is dropped from the value but the key is kept as it is, so "Hello\tBonjour\r" maps
      // "Hello" to "Bonjour".
      std::string value = line.substr(tab + 1);
      if (!value.empty() && value.back() == '\r')
        value.pop_back();
      // emplace keeps the first entry when a key is repeated.
      strings_.emplace(line.substr(0, tab), std::move(value));
    }
  });
  return strings_;
}

}  // namespace platform::foundation
