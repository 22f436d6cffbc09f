/*
 * Tests that loadStoryboard and loadNib find a document by name in a bundle folder, adding the
 * .storyboard or .nib extension themselves. Each failure comes back as a DocumentError whose
 * integer code tells its kind and whose description starts with the file name. Every test writes
 * its files into the fixture's temporary folder and points a bundle at it, except the last, which
 * passes a null bundle and so uses the main bundle.
 */
#include "platform/ui/storyboard/ResourceLoader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/ui/storyboard/DocumentError.h"
#include "platform/ui/storyboard/DocumentParser.h"
#include "tests/support/TemporaryFolder.h"

namespace platform::ui::storyboard {
namespace {

using foundation::Bundle;

class ResourceLoaderTest : public testing::Test {
 protected:
  // Builds a new Bundle on every call, rooted at the fixture's temporary folder.
  std::shared_ptr<Bundle> bundle() const {
    return std::make_shared<Bundle>("test.bundle", folder.path());
  }
  // error().code is compared as an int, so the enum value is cast to match it.
  static int code(DocumentErrorCode c) { return static_cast<int>(c); }

  kd_test::TemporaryFolder folder;
};

TEST_F(ResourceLoaderTest, LoadsStoryboardsAndNibsByName) {
  folder.write("Main.storyboard",
               "<storyboard><scene id=\"entry\" controller=\"C\"><view/></scene></storyboard>");
  folder.write("Cell.nib", "<nib><tableViewCell class=\"Cell\"/></nib>");
  const auto storyboard = loadStoryboard("Main", bundle());
  ASSERT_TRUE(storyboard.ok()) << storyboard.error().localizedDescription;
  EXPECT_EQ(storyboard->fileName, "Main.storyboard");
  EXPECT_TRUE(storyboard->scene("entry").ok());
  const auto nib = loadNib("Cell", bundle());
  ASSERT_TRUE(nib.ok()) << nib.error().localizedDescription;
  EXPECT_EQ(nib->objects.at(0).className, "Cell");
}

TEST_F(ResourceLoaderTest, ParseErrorsNameTheFileAndLine) {
  folder.write("Broken.storyboard", "<storyboard>\n<scene id=\"a\" controller=\"C\">\n<view>\n");
  const auto result = loadStoryboard("Broken", bundle());
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error().code, code(DocumentErrorCode::malformed));
  EXPECT_TRUE(result.error().localizedDescription.starts_with("Broken.storyboard:3: malformed XML"))
      << result.error().localizedDescription;
}

TEST_F(ResourceLoaderTest, AMissingFileOrBundleFolderIsAnError) {
  const auto missingFile = loadNib("DropDownCell", bundle());
  ASSERT_FALSE(missingFile.ok());
  EXPECT_EQ(missingFile.error().code, code(DocumentErrorCode::missingFile));
  EXPECT_EQ(missingFile.error().localizedDescription,
            "DropDownCell.nib: no such file in the bundle " + folder.path());

  // A bundle whose folder does not exist gives missingBundle rather than missingFile, and the
  // description names the absent folder.
  const auto gone = std::make_shared<Bundle>("gone", folder.path() + "/gone");
  const auto missingBundle = loadStoryboard("Main", gone);
  ASSERT_FALSE(missingBundle.ok());
  EXPECT_EQ(missingBundle.error().code, code(DocumentErrorCode::missingBundle));
  EXPECT_EQ(missingBundle.error().localizedDescription,
            "Main.storyboard: the bundle folder " + folder.path() + "/gone does not exist");

  // A name that steps up to the parent folder still yields missingFile.
  EXPECT_EQ(loadStoryboard("../Main", bundle()).error().code, code(DocumentErrorCode::missingFile));
}

TEST_F(ResourceLoaderTest, RefusesOversizedAndUnreadableFiles) {
  // One byte over maximumDocumentSize is enough to be refused as tooLarge.
  folder.write("Huge.storyboard", std::string(maximumDocumentSize + 1, ' '));
  EXPECT_EQ(loadStoryboard("Huge", bundle()).error().code, code(DocumentErrorCode::tooLarge));
  // Content that cannot be read as text gives unreadable, not malformed.
  folder.write("Binary.nib", "<nib>\xc3\x28</nib>");
  EXPECT_EQ(loadNib("Binary", bundle()).error().code, code(DocumentErrorCode::unreadable));
}

TEST_F(ResourceLoaderTest, WithoutABundleTheMainBundleIsUsed) {
  // With nullptr the main bundle is searched, which shows in its path appearing in the
  // description.
  const auto result = loadStoryboard("NoSuchStoryboardAnywhere", nullptr);
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error().code, code(DocumentErrorCode::missingFile));
  EXPECT_NE(result.error().localizedDescription.find(Bundle::main()->bundlePath()),
            std::string::npos);
}

}  // namespace
}  // namespace platform::ui::storyboard
