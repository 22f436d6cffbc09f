/*
 * Checks resource bundles. A registered folder finds its files by name and type. Any lookup that
 * would leave the folder is refused. Bundle folders are found by the identifier in their bundle.id
 * file, beside the main bundle or beside the code. Localized strings fall back to the key. A
 * leading byte order mark hides neither strings nor identifiers.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/foundation/Bundle.h"
#include "tests/support/TemporaryFolder.h"

using platform::foundation::Bundle;

namespace {
// Resolves symlinks and relative parts, so the expected path compares equal to the resolved path
// the bundle returns.
std::string canonical(const std::string& path) {
  return std::filesystem::canonical(path).string();
}
}  // namespace

TEST(Bundle, RegisteredBundleFindsItsResources) {
  kd_test::TemporaryFolder folder;
  const auto file = folder.write("idsCSV.csv", "a;b\n");
  Bundle::registerBundle("com.example.registered", folder.path());

  const auto bundle = Bundle::withIdentifier("com.example.registered");
  ASSERT_NE(bundle, nullptr);
  EXPECT_EQ(bundle->path("idsCSV", "csv"), canonical(file));
  EXPECT_EQ(bundle->url("idsCSV", "csv")->path(), canonical(file));
  // With an empty type, the name may carry the extension itself.
  EXPECT_EQ(bundle->path("idsCSV.csv", ""), canonical(file));
  // A missing file gives an empty result from both path and url, not a made-up path.
  EXPECT_FALSE(bundle->path("missing", "csv"));
  EXPECT_FALSE(bundle->url("missing", "csv"));
  EXPECT_EQ(Bundle::withIdentifier("com.example.nobody"), nullptr);
  EXPECT_EQ(Bundle::withIdentifier(""), nullptr);
}

TEST(Bundle, PathNeverLeavesTheBundleFolder) {
  kd_test::TemporaryFolder outside;
  outside.write("secret.txt", "x");
  kd_test::TemporaryFolder folder;
  folder.write("sub/inner.txt", "x");
  std::filesystem::create_symlink(outside.path() + "/secret.txt", folder.path() + "/link.txt");
  const Bundle bundle("com.example.safe", folder.path());

  // Each case is refused: a parent reference, a slash in the name or type even when it points to a
  // real file inside, a symlink pointing outside, an empty name, and a name that merely contains
  // two dots.
  const std::pair<const char*, const char*> refused[] = {
      {"../secret", "txt"}, {"sub/inner", "txt"}, {"..", ""},      {"inner", "../txt"},
      {"link", "txt"},      {"", "txt"},          {"sub", "/txt"}, {"x..", "txt"}};
  for (const auto& [name, type] : refused) {
    EXPECT_FALSE(bundle.path(name, type)) << name << " . " << type;
  }
  // A subfolder named on its own with an empty type is still found.
  EXPECT_TRUE(bundle.path("sub", ""));
}

TEST(Bundle, FindsBundleFoldersBesideTheMainBundleByIdentifier) {
  const std::string previousMain = Bundle::main()->bundlePath();
  kd_test::TemporaryFolder app;
  app.write("bundle.id", "com.example.app\n");
  app.write("Resources.bundle/bundle.id", "com.example.resources\n");
  app.write("Resources.bundle/font.otf", "font");
  app.write("Other.bundle/bundle.id", "com.example.other");
  app.write("Plain/bundle.id", "com.example.plain");
  // setMain changes the main bundle for the whole process, so the test puts back the previous path
  // at its end.
  Bundle::setMain(app.path());

  EXPECT_EQ(Bundle::main()->bundleIdentifier(), "com.example.app");
  EXPECT_EQ(Bundle::withIdentifier("com.example.app"), Bundle::main());
  const auto resources = Bundle::withIdentifier("com.example.resources");
  ASSERT_NE(resources, nullptr);
  EXPECT_EQ(resources->bundleIdentifier(), "com.example.resources");
  EXPECT_TRUE(resources->path("font", "otf"));
  EXPECT_NE(Bundle::withIdentifier("com.example.other"), nullptr);
  // This folder has a bundle.id file, but its name lacks the .bundle suffix, so it is never
  // searched.
  EXPECT_EQ(Bundle::withIdentifier("com.example.plain"), nullptr);  // not a *.bundle folder
  EXPECT_EQ(Bundle::withIdentifier("com.example.missing"), nullptr);

  Bundle::setMain(previousMain);
}

// The program's code here is what an installed SDK's library is to a host: its bundle lies beside
// the code (build/<preset>/bin/KandorellSDK.bundle), not in the host's main bundle.
TEST(Bundle, FindsBundlesBesideTheCodeWhereverTheMainBundleLies) {
  const std::string previousMain = Bundle::main()->bundlePath();
  kd_test::TemporaryFolder app;
  app.write("bundle.id", "com.example.elsewhere\n");
  Bundle::setMain(app.path());

  // Found although the main bundle now points at an unrelated temporary folder.
  const auto sdk = Bundle::withIdentifier(KD_SDK_BUNDLE_IDENTIFIER);
  ASSERT_NE(sdk, nullptr);
  EXPECT_EQ(std::filesystem::path(sdk->bundlePath()).filename(), "KandorellSDK.bundle");
  EXPECT_TRUE(sdk->path("Main", "storyboard"));
  EXPECT_EQ(Bundle::withIdentifier("com.example.missing"), nullptr);

  Bundle::setMain(previousMain);
}

TEST(Bundle, LocalizedStringFallsBackToTheKey) {
  kd_test::TemporaryFolder folder;
  // Each line is key, tab, value. A # line is skipped, CRLF endings are accepted, and a line
  // without a tab is ignored.
  folder.write("Localizable.strings", "# greetings\nHello\tHallo\r\nBye\tTschüss\nbroken line\n");
  const Bundle bundle("com.example.strings", folder.path());
  EXPECT_EQ(bundle.localizedString("Hello"), "Hallo");
  EXPECT_EQ(bundle.localizedString("Bye"), "Tschüss");
  EXPECT_EQ(bundle.localizedString("Untranslated"), "Untranslated");
  EXPECT_EQ(bundle.localizedString("broken line"), "broken line");

  kd_test::TemporaryFolder empty;
  // A folder with no strings file answers with the key.
  EXPECT_EQ(Bundle("com.example.none", empty.path()).localizedString("Key"), "Key");
}

TEST(Bundle, AByteOrderMarkHidesNeitherTheFirstStringNorTheIdentifier) {
  const std::string bom = "\xEF\xBB\xBF";
  kd_test::TemporaryFolder folder;
  folder.write("Localizable.strings", bom + "Hello\tHallo\nBye\tTschüss\n");
  const Bundle bundle("com.example.strings", folder.path());
  EXPECT_EQ(bundle.localizedString("Hello"), "Hallo");
  EXPECT_EQ(bundle.localizedString("Bye"), "Tschüss");

  const std::string previousMain = Bundle::main()->bundlePath();
  kd_test::TemporaryFolder app;
  // The marked identifier must still match its plain text, both for the main bundle and for a
  // bundle beside it.
  app.write("bundle.id", bom + "com.example.marked-app\n");
  app.write("Marked.bundle/bundle.id", bom + "com.example.marked\n");
  Bundle::setMain(app.path());
  EXPECT_EQ(Bundle::main()->bundleIdentifier(), "com.example.marked-app");
  EXPECT_NE(Bundle::withIdentifier("com.example.marked"), nullptr);
  Bundle::setMain(previousMain);
}
