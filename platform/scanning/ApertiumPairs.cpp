/*
 * Finds the installed Apertium pairs that translate into English by reading mode file names, and
 * runs one such mode as a child process. installedPairsIntoEnglish yields the mode names that
 * runApertium takes, keyed by the two-letter codes from languageCodeOf.
 */
#include "platform/scanning/ApertiumPairs.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/scanning/ChildProcess.h"
#include "platform/scanning/ScanningError.h"

namespace platform::scanning {
namespace {

constexpr std::string_view kIntoEnglish = "-eng";
constexpr std::string_view kModeSuffix = ".mode";
// The byte limit handed to runChildProcess: 16 << 20, that is 16,777,216.
constexpr std::size_t kMaxTranslationBytes = 16 << 20;

// Mode names become an argument of the apertium command, so only plain language names pass
// (nothing that could read as an option).
bool isLanguageName(std::string_view name) {
  // Only lowercase ASCII letters: "spa" passes, while "", "sr_Latn" and "-x" do not.
  return !name.empty() &&
         std::all_of(name.begin(), name.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

}  // namespace

std::string languageCodeOf(std::string_view apertiumLanguage) {
  static const std::pair<std::string_view, std::string_view> codes[] = {
      {"afr", "af"}, {"ara", "ar"}, {"bel", "be"}, {"bul", "bg"}, {"cat", "ca"}, {"ces", "cs"},
      {"cym", "cy"}, {"dan", "da"}, {"deu", "de"}, {"ell", "el"}, {"eng", "en"}, {"epo", "eo"},
      {"est", "et"}, {"eus", "eu"}, {"fin", "fi"}, {"fra", "fr"}, {"gle", "ga"}, {"glg", "gl"},
      {"heb", "he"}, {"hin", "hi"}, {"hrv", "hr"}, {"hun", "hu"}, {"isl", "is"}, {"ita", "it"},
      {"kaz", "kk"}, {"lav", "lv"}, {"lit", "lt"}, {"mkd", "mk"}, {"mlt", "mt"}, {"nld", "nl"},
      {"nno", "nn"}, {"nob", "nb"}, {"oci", "oc"}, {"pol", "pl"}, {"por", "pt"}, {"ron", "ro"},
      {"rus", "ru"}, {"slk", "sk"}, {"slv", "sl"}, {"spa", "es"}, {"sqi", "sq"}, {"srp", "sr"},
      {"swe", "sv"}, {"tat", "tt"}, {"tur", "tr"}, {"ukr", "uk"}, {"urd", "ur"},
  };
  // A linear search of the table; an unknown name such as "xyz" comes back unchanged.
  for (const auto& [three, two] : codes) {
    if (three == apertiumLanguage)
      return std::string(two);
  }
  return std::string(apertiumLanguage);
}

std::map<std::string, std::string> installedPairsIntoEnglish(const ApertiumSetup& setup) {
  std::map<std::string, std::string> pairs;
  std::error_code error;
  // With an error_code, a modes directory that cannot be opened gives an empty map instead of an
  // exception.
  for (const auto& entry :
       std::filesystem::directory_iterator(setup.dataDirectory + "/modes", error)) {
    const std::string file = entry.path().filename().string();
    if (!file.ends_with(kModeSuffix))
      continue;
    const std::string mode = file.substr(0, file.size() - kModeSuffix.size());
    if (!mode.ends_with(kIntoEnglish))
      continue;
    // Example: "spa-eng.mode" gives the mode "spa-eng" and the source "spa", stored as "es" →
    // "spa-eng"; "eng-spa.mode" is skipped.
    const std::string source = mode.substr(0, mode.size() - kIntoEnglish.size());
    if (isLanguageName(source))
      pairs.emplace(languageCodeOf(source), mode);
  }
  return pairs;
}

std::variant<std::string, foundation::Error> runApertium(const ApertiumSetup& setup,
                                                         const std::string& mode,
                                                         std::string_view text) {
  const std::vector<std::string> argv = {"apertium", "-d", setup.dataDirectory, "-u", mode};
  auto run = runChildProcess(argv, text, setup.timeLimit, kMaxTranslationBytes);
  if (auto* error = std::get_if<foundation::Error>(&run))
    return *error;
  ChildOutput& output = std::get<ChildOutput>(run);
  // A process that ran but exited non-zero becomes a translationFailed error naming the mode and
  // status; errors from runChildProcess itself are returned unchanged above.
  if (output.exitStatus != 0) {
    return scanningError(
        ScanningErrorCode::translationFailed,
        "Apertium " + mode + " ended with status " + std::to_string(output.exitStatus) + ".");
  }
  return std::move(output.standardOutput);
}

}  // namespace platform::scanning
